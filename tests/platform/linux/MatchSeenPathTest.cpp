#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/SeenPath.h"

namespace
{
using GameRun::Has;

// A challenge played on fresh data: the empty forward place filled first, the statistics screen, the pre-match
// screen with both line-ups, the simulated match to its finish screen, the hand-over to the challenge's result and
// its finish, and the statistics screen once more with a ticket fewer.
const std::vector<std::string> kMatchPath = SeenPath::Join({
    SeenPath::kChallengeToPreMatch,
    SeenPath::kSimulateToFinish,
    {
        "+60 wait CChallengeFinsihInfo",
        // The banner, the reward rows and the stars revealed.
        "+300 wait CChallengeFinsihInfo",
        "+10 tap btn_finish",
        "+60 wait CCityLayer",
        "+10 open CMatchStatistics challenge",
        "+60 wait CMatchStatistics",
        "+10 tap headerBack/m_backBtn",
        "+60 wait CCityLayer",
    },
});

struct Case
{
    const char* name;
    size_t nSteps;
    std::vector<std::string> lines; // in this order in the log
};

const Case kCases[] = {
    {"TheForwardPlaceIsFilledAndTheSquadLeft",
     10,
     {"INFO: screen: push CTeamLayer", "INFO: screen: push CPlayerCardsLayer", "INFO: screen: pop CPlayerCardsLayer",
      "INFO: screen: pop CTeamLayer"}},
    {"TheChallengeStatisticsOpen", 12, {"INFO: screen: pop CTeamLayer", "INFO: screen: push CMatchStatistics"}},
    {"PlayOpensThePreMatchScreen",
     15,
     {"INFO: screen: push CMatchStatistics", "INFO: screen: push CMatchPreviousInfo"}},
    {"TheSimulatedMatchEndsOnTheFinishScreen",
     20,
     {"INFO: screen: push CMatchPreviousInfo", "INFO: screen: push CConfirmationPopup",
      "INFO: screen: pop CConfirmationPopup", "INFO: screen: push CWaitPopup", "INFO: screen: pop CWaitPopup",
      "INFO: screen: pop CMatchPreviousInfo", "INFO: screen: pop CMatchStatistics", "INFO: screen: push CMatchFinish"}},
    {"ContinueHandsOverToTheChallengeResult",
     24,
     {"INFO: screen: push CMatchFinish", "INFO: screen: push CChallengeFinsihInfo"}},
    {"FinishLeavesTheChallengeResult",
     26,
     {"INFO: screen: pop CMatchFinish", "INFO: screen: pop CChallengeFinsihInfo"}},
    {"TheStatisticsOpenAgainAndGoBack",
     kMatchPath.size(),
     {"INFO: screen: pop CChallengeFinsihInfo", "INFO: screen: push CMatchStatistics",
      "INFO: screen: pop CMatchStatistics",
      "  lineup: 0=20000 1=20001 2=20002 3=20003 4=20004 5=20005 6=20006 7=20007 8=20008 9=20009 10=20010"}},
};

class MatchSeenPathTest : public testing::TestWithParam<Case>
{
};

TEST_P(MatchSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    const Case& c = GetParam();
    const SeenPath::SShot shot = SeenPath::Run(kMatchPath, c.nSteps);
    SeenPath::ExpectShot(shot, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Paths, MatchSeenPathTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
