#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/SeenPath.h"

namespace
{
// A challenge reached from the city on fresh data: the empty forward place filled first, the stadium's challenges,
// an episode's challenges, the first one played to its result and finished; then the duel page, empty offline.
const std::vector<std::string> kChallengePath =
    SeenPath::Join({{
                        "1 wait CCityLayer",
                    },
                    SeenPath::kFillForward,
                    {
                        "+10 tap ligue_btn",
                        "+1 wait CBuildingLayer",
                        "+60 tap list#1/playbtn",
                        "+1 wait CMainChallenge",
                        "+60 wait CMainChallenge",
                        "+10 tap containerList#2",
                        "+60 wait CMainChallenge",
                        "+10 tap containerList#2/playbtn",
                        "+60 wait CMatchStatistics",
                    },
                    // The match's preparation, then the match simulated.
                    SeenPath::kToPreMatch,
                    SeenPath::kSimulateToFinish,
                    {
                        "+60 wait CChallengeFinsihInfo",
                        // The banner, the reward rows and the stars revealed.
                        "+300 wait CChallengeFinsihInfo",
                        "+10 tap btn_finish",
                        "+60 wait CMainChallenge",
                        "+10 open CDuelMainLayer",
                        "+120 wait CDuelMainLayer",
                    }});

struct Case
{
    const char* name;
    size_t nSteps;
    std::vector<std::string> lines; // in this order in the log
};

const Case kCases[] = {
    {"TheStadiumOpensTheEpisodes",
     15,
     {"INFO: screen: pop CTeamLayer", "INFO: screen: push CBuildingLayer", "INFO: screen: push CMainChallenge"}},
    {"AnEpisodeOpensItsChallenges", 17, {"INFO: screen: push CMainChallenge", "INFO: screen: push CMainChallenge"}},
    {"TheFirstChallengeIsPlayedToItsResult",
     30,
     {"INFO: screen: push CMainChallenge", "INFO: screen: push CMatchStatistics",
      "INFO: screen: push CMatchPreviousInfo", "INFO: screen: pop CMatchStatistics", "INFO: screen: push CMatchFinish",
      "INFO: screen: pop CMatchFinish", "INFO: screen: push CChallengeFinsihInfo"}},
    {"FinishLeavesTheResultAndTheDuelPageOpensEmpty",
     kChallengePath.size(),
     {"INFO: screen: push CChallengeFinsihInfo", "INFO: screen: pop CChallengeFinsihInfo",
      "INFO: screen: push CDuelMainLayer", "INFO: screen: push CWaitPopup", "INFO: screen: pop CWaitPopup"}},
};

class ChallengeSeenPathTest : public testing::TestWithParam<Case>
{
};

// The exit summary's coins line, or -1.
int Coins(const std::string& out, const char* szSummary)
{
    const size_t nAt = out.find(szSummary);
    const size_t nCoins = nAt == std::string::npos ? nAt : out.find("\n  coins: ", nAt);
    return nCoins == std::string::npos ? -1 : std::atoi(out.c_str() + nCoins + 10);
}

TEST_P(ChallengeSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    const Case& c = GetParam();
    const SeenPath::SShot shot = SeenPath::Run(kChallengePath, c.nSteps);
    SeenPath::ExpectShot(shot, c.lines);
    // The result's coins row was paid once the result was finished.
    if (c.nSteps == kChallengePath.size())
    {
        EXPECT_GT(Coins(shot.run.strOutput, "game saved:"), Coins(shot.run.strOutput, "game loaded:"))
            << shot.run.strOutput;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ChallengeSeenPathTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
