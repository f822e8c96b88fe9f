#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/SeenPath.h"

namespace
{
using GameRun::Has;

// The squad screen on fresh data: the empty last forward place filled from the card picker, the bench page, the
// 4-3-3 chosen from the formation list, the squad's cards, then the level-up popup over the first three cards.
const std::vector<std::string> kTeamPath = {
    "1 wait CCityLayer",
    "+30 open CTeamLayer",
    "+60 wait CTeamLayer",
    // Place 10, the second forward, made in code: tapped by its point (window pixels).
    "+10 down 472 237",
    "+3 up 472 237",
    "+60 wait CPlayerCardsLayer",
    "+10 drag cardFlow 0 -160",
    "+90 wait CTeamLayer",
    "+10 tap benchBtn",
    "+60 wait CTeamLayer",
    "+10 tap tacticBtn",
    "+60 wait CTeamLayer",
    "+10 tap listSelector#1/alineacion_btn",
    "+30 wait CStrategyFormationPopup",
    "+20 tap list#2",
    "+60 wait CTeamLayer",
    "+10 tap showCardsBtn",
    "+60 wait CTeamCardsLayer",
    "+10 tap headerBack/m_backBtn",
    "+60 wait CTeamLayer",
    "+10 open CCardsLevelUpPopup",
    "+30 wait CCardsLevelUpPopup",
    "+200 tap btn",
    "+60 wait CTeamLayer",
};

struct Case
{
    const char* name;
    size_t nSteps;
    std::vector<std::string> lines; // in this order in the log
};

const Case kCases[] = {
    {"TheEmptyForwardPlaceIsFilled",
     8,
     {"INFO: screen: push CCityLayer", "INFO: screen: push CTeamLayer", "INFO: screen: push CPlayerCardsLayer",
      "INFO: screen: pop CPlayerCardsLayer"}},
    {"TheFourThreeThreeIsChosen",
     16,
     {"INFO: screen: push CStrategyFormationPopup", "INFO: screen: pop CStrategyFormationPopup", "  formation: 4-3-3"}},
    {"TheLevelUpPopupOpensAndCloses",
     kTeamPath.size(),
     {"INFO: screen: push CTeamCardsLayer", "INFO: screen: pop CTeamCardsLayer",
      "INFO: screen: push CCardsLevelUpPopup", "INFO: screen: pop CCardsLevelUpPopup", "  formation: 4-3-3",
      "  lineup: 0=20000 1=20001 2=20002 3=20003 4=20004 5=20005 6=20006 7=20007 9=20009 10=20010"}},
};

class TeamSeenPathTest : public testing::TestWithParam<Case>
{
};

TEST_P(TeamSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    const Case& c = GetParam();
    const SeenPath::SShot shot = SeenPath::Run(kTeamPath, c.nSteps);
    SeenPath::ExpectShot(shot, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Paths, TeamSeenPathTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
