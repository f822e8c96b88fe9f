/*
 * Walks one scripted trip through the league screens, cut off at a different point for each test.
 * Every case pairs a length of the shared path with the log lines that stretch must and must not
 * produce, and the single parameterised test hands both to SeenPath.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/linux/SeenPath.h"

namespace
{
// The league's path through the running game on fresh data, offline: the stadium page, the league's sign-in, the
// table and the matchday page, back to the stadium and home.
const std::vector<std::string> kLeaguePath = {
    "1 wait CCityLayer",
    "+30 tap ligue_btn",
    "+1 wait CBuildingLayer",
    "+60 tap list#3/playLeagueButton",
    "+1 wait CLeagueMainLayer",
    "+90 tap cabeceraTabs/tab2Btn",
    "+60 tap cabeceraTabs/backBtn",
    "+1 wait CBuildingLayer",
    "+60 tap homeBtn",
    "+1 wait CCityLayer",
    "+30 wait CCityLayer",
};

// The number counts path lines: 3 stops at the first wait for CBuildingLayer, 8 at the second, so
// a line inserted earlier shifts these counts. The second list holds lines that must be absent: at
// 8 the league has closed but the stadium page has not.
const SeenPath::SStep kSteps[] = {
    {"TheStadiumPage", 3, {"INFO: screen: push CCityLayer", "INFO: screen: push CBuildingLayer"}, {}},
    {"SigningInOpensTheTable",
     5,
     {"INFO: screen: push CBuildingLayer", "INFO: screen: push CWaitPopup", "INFO: screen: pop CWaitPopup",
      "INFO: screen: push CLeagueMainLayer"},
     {}},
    {"TheMatchdayPage", 6, {"INFO: screen: push CLeagueMainLayer"}, {"INFO: screen: pop CLeagueMainLayer"}},
    {"BackToTheStadium", 8, {"INFO: screen: pop CLeagueMainLayer"}, {"INFO: screen: pop CBuildingLayer"}},
    {"HomeShowsTheBadge",
     kLeaguePath.size(),
     {"INFO: screen: pop CLeagueMainLayer", "INFO: screen: pop CBuildingLayer"},
     {}},
};

class LeagueSeenPathTest : public testing::TestWithParam<SeenPath::SStep>
{
};

TEST_P(LeagueSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    SeenPath::Expect(kLeaguePath, GetParam());
}

// GoogleTest needs these names unique, with only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Paths, LeagueSeenPathTest, testing::ValuesIn(kSteps),
                         [](const testing::TestParamInfo<SeenPath::SStep>& info)
                         { return std::string(info.param.name); });
} // namespace
