/*
 * Checks that a server time is shown as local hours and minutes, padded to two digits.
 */
#include "classes/client/view/gui/kit/ScreenTimes.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/RecordTestSupport.h"

namespace
{
struct SClockCase
{
    const char* name;
    int hours;
    int minutes;
    const char* text;
};

class ScreenTimesTest : public ::testing::TestWithParam<SClockCase>
{
};

TEST_P(ScreenTimesTest, TimesAreLocalTwoDigitHoursAndMinutes)
{
    RecordTest::CFakeServerInfo server;
    // Taking the offset off here lets ClockText put it back, so the case's own clock must show;
    // the 59 seconds must be dropped, not rounded: 09:05:59 stays "09:05".
    const int32_t nTime =
        20000 * 86400 + (GetParam().hours - server.GetLocalHourOffset()) * 3600 + GetParam().minutes * 60 + 59;
    EXPECT_EQ(GetParam().text, ScreenTimes::ClockText(nTime));
}

const SClockCase kClockCases[] = {
    {"FivePastNine", 9, 5, "09:05"},
    {"OneMinuteToMidnight", 23, 59, "23:59"},
    {"Midnight", 0, 0, "00:00"},
    {"Noon", 12, 30, "12:30"},
};
INSTANTIATE_TEST_SUITE_P(Times, ScreenTimesTest, ::testing::ValuesIn(kClockCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
