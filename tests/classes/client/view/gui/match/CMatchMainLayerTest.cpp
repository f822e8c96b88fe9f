/*
 * Checks the static CMatchMainLayer::FormatMatchTime, which turns a half, a minute of that half
 * and a mode into the clock's text, against one table of cases.
 */
#include "classes/client/view/gui/match/CMatchMainLayer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct TimeCase
{
    const char* name;
    int half;
    int minute;
    int mode;
    const char* expected;
};

class CMatchTimeTest : public ::testing::TestWithParam<TimeCase>
{
};

TEST_P(CMatchTimeTest, TheMinuteReadsAsTheMatchClockShowsIt)
{
    const TimeCase& c = GetParam();
    EXPECT_EQ(CMatchMainLayer::FormatMatchTime({c.half, c.minute}, c.mode), c.expected);
}

// Minutes count from the start of their half, so {2, 3} reads 48'. Past 45, mode 0 splits off
// added time, {2, 47} giving 90'+2, while mode 1 counts on to 92'.
const TimeCase kTimeCases[] = {
    {"BeforeTheKickOff", 0, 12, 0, ""},
    {"BeforeTheKickOffRunning", 0, 12, 1, ""},
    {"FirstHalf", 1, 12, 0, "12'"},
    {"EndOfTheFirstHalf", 1, 45, 0, "45'"},
    {"AddedTimeOfTheFirstHalf", 1, 47, 0, "45'+2"},
    {"SecondHalf", 2, 3, 0, "48'"},
    {"AddedTimeOfTheSecondHalf", 2, 47, 0, "90'+2"},
    {"RunningMinuteHasNoAddedTime", 2, 47, 1, "92'"},
    {"RunningMinuteOfTheFirstHalf", 1, 47, 1, "47'"},
};
INSTANTIATE_TEST_SUITE_P(Clock, CMatchTimeTest, ::testing::ValuesIn(kTimeCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
