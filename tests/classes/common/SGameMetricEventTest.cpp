/*
 * Checks how a metric event builds its parameter and variables and how it is sent. Price ranks run
 * as a table against an event that already holds a parameter, so an untouched one can be
 * recognised. Sending is watched through a fake metrics receiver, and metric text through a
 * language that is registered for the length of one test.
 */
#include "classes/common/SGameMetricEvent.h"

#include "classes/common/IGameLocalization.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/RecordTestSupport.h"

namespace
{
struct RankCase
{
    const char* name;
    int nCategory;
    int32_t nValue;
    const char* szParamName;
    const char* szExpectedName;
    const char* szExpectedValue;
};

// Both ends of a range belong to it: in category 1, 15 falls in 1 to 15 and 16 in 16 to 50. An
// empty parameter name becomes "Price Rank". A value outside the ranges or an unknown category
// leaves "old" and "text" as they were.
const RankCase kRankCases[] = {
    {"middle_of_range", 0, 120, "", "Price Rank", "[ 101 - 150 ]"},
    {"upper_bound", 1, 15, "Gems", "Gems", "[ 1 - 15 ]"},
    {"lower_bound_of_next", 1, 16, "", "Price Rank", "[ 16 - 50 ]"},
    {"last_range", 3, 32, "", "Price Rank", "[ 30 - 32 ]"},
    {"above_last_range_untouched", 0, 451, "", "old", "text"},
    {"below_first_range_untouched", 0, 2, "", "old", "text"},
    {"unknown_category_untouched", 6, 10, "", "old", "text"},
};

class PriceRankTest : public ::testing::TestWithParam<RankCase>
{
};

TEST_P(PriceRankTest, SetsTheRangeTextOrLeavesTheParameter)
{
    const RankCase& c = GetParam();
    SGameMetricEvent event("E", "old", "text");
    event.SetPriceRankParam(c.nCategory, c.nValue, c.szParamName);
    EXPECT_EQ(event.m_strParamName, c.szExpectedName);
    EXPECT_EQ(event.m_strParamValue, c.szExpectedValue);
}

INSTANTIATE_TEST_SUITE_P(Ranks, PriceRankTest, ::testing::ValuesIn(kRankCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SGameMetricEventTest, SendsOnceWithVariablesOnlyWhenAdded)
{
    RecordTest::CFakeMetrics metrics;
    SGameMetricEvent plain("Do Task", SGameMetricParam::InitInt("Level", 3));
    plain.Send();
    // The second call sends nothing, so the total below is 2 events and not 3.
    plain.Send();

    SGameMetricEvent withVariables("Upgrade");
    withVariables.AddIntParam("Days Since Install", 1);
    withVariables.AddIntParam("Days Since Install", 4);
    // Counts the additions and not the names: the same name twice makes 2, yet the sent map has
    // one entry with the later value 4.
    EXPECT_EQ(withVariables.m_nVariableCount, 2);
    withVariables.Send();

    ASSERT_EQ(metrics.events.size(), 2u);
    EXPECT_EQ(metrics.events[0].strName, "Do Task");
    EXPECT_EQ(metrics.events[0].strParamName, "Level");
    EXPECT_EQ(metrics.events[0].strParamValue, "3");
    EXPECT_FALSE(metrics.events[0].bHasVariables);
    EXPECT_TRUE(metrics.events[1].bHasVariables);
    EXPECT_EQ(metrics.events[1].variables, (std::map<std::string, int>{{"Days Since Install", 4}}));
}

TEST(SGameMetricEventTest, MetricTextIsTheEnglishText)
{
    struct CLocal : IGameLocalization
    {
        std::string Localize(const std::string&) override { return "local"; }
        std::string LocalizeParam(const std::string&, const std::string&) override { return "local"; }
        int GetLanguageType() override { return 1; }
        std::string LocalizeEnglish(const std::string& strId) override { return "en:" + strId; }
    } localization;
    // With no language registered the id itself comes back.
    EXPECT_EQ(GetMetricText("##IDS_X##"), "##IDS_X##");
    IGameLocalization::Register(&localization);
    EXPECT_EQ(GetMetricText("##IDS_X##"), "en:##IDS_X##");
    // The language is a local object, so it must be unregistered before it goes out of scope.
    IGameLocalization::Register(nullptr);
}
} // namespace
