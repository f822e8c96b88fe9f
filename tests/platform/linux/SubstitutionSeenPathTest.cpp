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
// screen left; the match plays on to its next clash, then the rest is skipped to the finish screen.
const std::vector<std::string> kSubstitutionPath = SeenPath::Join({
    SeenPath::kChallengeToPreMatch,
    {
        "+10 tap playbtn",
        "+60 wait CMatchMainLayer",
    },
    // The first clash offers its cards once play has begun.
    SeenPath::kFirstClashPulled,
    {
        "+900 wait CMatchMainLayer",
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
        // Play goes on (no pause is left held) past the break to the next clash, whose card is pulled up too.
        "+1500 wait CPlayerCardsPopup",
        "+30 drag cardFlow 0 -160",
        "+60 wait CMatchMainLayer",
        "+60 wait CMatchMainLayer",
        // Once that clash has settled and play runs again, the skip: the rest simulated on screen, then continue.
        "+450 tap skipBtn",
    },
    SeenPath::kLiveSkipToFinish,
});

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
     {"INFO: screen: push CMatchTeamLayer", "INFO: screen: push CMatchCardsLayer",
      "INFO: screen: pop CMatchCardsLayer"}},
    {"TheChangeIsMadeAndTheMatchPlaysOn",
     39,
     {"INFO: screen: pop CMatchCardsLayer", "INFO: screen: pop CMatchTeamLayer", "INFO: screen: push CPlayerCardsPopup",
      "INFO: screen: pop CPlayerCardsPopup"}},
    // No pause left held by the substitutions or the clashes stops the simulation short of the end.
    {"TheSkipThenPlaysTheRestToTheFinishScreen",
     kSubstitutionPath.size(),
     {"INFO: screen: pop CMatchTeamLayer", "INFO: screen: pop CPlayerCardsPopup", "INFO: screen: push CMatchPausePopup",
      "INFO: screen: push CConfirmationPopup", "INFO: screen: pop CConfirmationPopup",
      "INFO: screen: pop CMatchPausePopup", "INFO: screen: pop CMatchMainLayer", "INFO: screen: push CMatchFinish"}},
};

class SubstitutionSeenPathTest : public testing::TestWithParam<Case>
{
};

TEST_P(SubstitutionSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    const Case& c = GetParam();
    const SeenPath::SShot shot = SeenPath::Run(kSubstitutionPath, c.nSteps);
    SeenPath::ExpectShot(shot, c.lines);
    // No warning while the substitution screen is open (the skip's confirmation comes later).
    const std::string& out = shot.run.strOutput;
    const size_t nOpen = out.find("screen: push CMatchTeamLayer");
    const size_t nClosed = out.find("screen: pop CMatchTeamLayer");
    const std::string strOpen = nOpen == std::string::npos ? std::string() : out.substr(nOpen, nClosed - nOpen);
    EXPECT_FALSE(Has(strOpen, "screen: push CConfirmationPopup")) << "the bench card plays the place's position";
}

INSTANTIATE_TEST_SUITE_P(Paths, SubstitutionSeenPathTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
