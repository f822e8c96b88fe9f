#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/SeenPath.h"

namespace
{
using GameRun::Has;

// A challenge played live on fresh data: the empty forward place filled first, the match started from the
// pre-match screen, the first clash's card pulled up, then the change button: the second forward's place tapped
// by its point (window pixels), the bench forward (the second bench card) pulled up, the change confirmed and the
// screen left; the match plays on to its next clash.
const std::vector<std::string> kSubstitutionPath = {
    "1 wait CCityLayer",
    "+30 open CTeamLayer",
    "+60 wait CTeamLayer",
    "+10 down 472 237",
    "+3 up 472 237",
    "+60 wait CPlayerCardsLayer",
    "+10 drag cardFlow 0 -160",
    "+90 wait CTeamLayer",
    "+10 tap header/m_backBtn",
    "+60 wait CCityLayer",
    "+10 open CMatchStatistics challenge",
    "+60 wait CMatchStatistics",
    "+10 tap playButton",
    "+60 wait CMatchPreviousInfo",
    "+120 wait CMatchPreviousInfo",
    "+10 tap playbtn",
    "+60 wait CMatchMainLayer",
    // The first clash offers its cards once play has begun.
    "+700 wait CPlayerCardsPopup",
    "+30 drag cardFlow 0 -160",
    "+60 wait CMatchMainLayer",
    "+720 wait CMatchMainLayer",
    "+10 tap changeBtn",
    "+60 wait CMatchTeamLayer",
    "+30 wait CMatchTeamLayer",
    // The second forward's place, as on the squad screen: the pitch opens on its attacking end.
    "+10 down 472 237",
    "+3 up 472 237",
    "+60 wait CMatchCardsLayer",
    "+10 drag cardFlow -40 0",
    "+60 wait CMatchCardsLayer",
    "+10 drag cardFlow 0 -160",
    "+90 wait CMatchTeamLayer",
    "+10 tap changeBtn",
    "+30 wait CMatchTeamLayer",
    "+10 tap headerBack/m_backBtn",
    "+60 wait CMatchMainLayer",
    // Play goes on (no pause is left held) to the next clash, whose card is pulled up too.
    "+30 wait CPlayerCardsPopup",
    "+30 drag cardFlow 0 -160",
    "+60 wait CMatchMainLayer",
    "+60 wait CMatchMainLayer",
};

struct Case
{
    const char* name;
    size_t nSteps;
    std::vector<std::string> lines; // in this order in the log
};

const Case kCases[] = {
    {"TheChangeButtonOpensTheSubstitutions",
     24,
     {"INFO: screen: push CMatchMainLayer", "INFO: screen: push CPlayerCardsPopup",
      "INFO: screen: pop CPlayerCardsPopup", "INFO: screen: push CMatchTeamLayer"}},
    {"ABenchForwardPulledUpWaitsToComeOn",
     31,
     {"INFO: screen: push CMatchTeamLayer", "INFO: screen: push CMatchCardsLayer", "INFO: screen: pop CMatchCardsLayer"}},
    {"TheChangeIsMadeAndTheMatchPlaysOn",
     kSubstitutionPath.size(),
     {"INFO: screen: pop CMatchCardsLayer", "INFO: screen: pop CMatchTeamLayer", "INFO: screen: push CPlayerCardsPopup",
      "INFO: screen: pop CPlayerCardsPopup"}},
};

class SubstitutionSeenPathTest : public testing::TestWithParam<Case>
{
};

TEST_P(SubstitutionSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    const Case& c = GetParam();
    const SeenPath::SShot shot = SeenPath::Run(kSubstitutionPath, c.nSteps);
    SeenPath::ExpectShot(shot, c.lines);
    const std::string& out = shot.run.strOutput;
    EXPECT_FALSE(Has(out, "screen: push CConfirmationPopup")) << "the bench card plays the place's position";
}

INSTANTIATE_TEST_SUITE_P(Paths, SubstitutionSeenPathTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
