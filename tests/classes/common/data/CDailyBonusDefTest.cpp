/*
 * Checks how a daily bonus definition loads, saves and reports a bad gift, and how CGameContentMgr
 * turns a zero-based day index into a definition. The index tests load their JSON texts through
 * LoadFiles() and then query m_content. Within the list an index gives its own slot; beyond it,
 * the last five days per bucket repeat in a cycle, with the bucket count taken from
 * PlayerDefs.json. An index that cannot be placed gives null.
 */
#include "classes/common/data/CDailyBonusDef.h"

#include "classes/common/data/CItemDef.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/ContentFixture.h"
#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
// A field missing from the JSON reads as -1, and -1 is still written on saving, so even a bonus
// with nothing but an ID saves three more keys.
TEST(CDailyBonusDefTest, SavesAllThreeKeysAlways)
{
    auto pBonus = Load<CDailyBonusDef>(R"({"ID":9900})");
    EXPECT_EQ(pBonus->GetDay(), -1);
    EXPECT_EQ(pBonus->GetGift(), -1);
    EXPECT_EQ(pBonus->GetAmount(), -1);
    EXPECT_EQ(SaveText(*pBonus), R"({"ID":9900,"day":-1,"gift":-1,"amount":-1})");
    auto pLoaded = ReloadSaved(*Load<CDailyBonusDef>(R"({"ID":9901,"day":1,"gift":100,"amount":300})"));
    EXPECT_EQ(pLoaded->GetDay(), 1);
    EXPECT_EQ(pLoaded->GetGift(), 100);
    EXPECT_EQ(pLoaded->GetAmount(), 300);
}

TEST(CDailyBonusDefTest, CheckReportsAGiftThatIsNoItem)
{
    CGameContentMgr content;
    AddDef<CItemDef>(content, R"({"ID":100})");
    // ID 101 exists but is a daily bonus, so the check must ask for an item and not just for a
    // known ID.
    AddDef<CDailyBonusDef>(content, R"({"ID":101})");
    EXPECT_EQ(CheckText(*Load<CDailyBonusDef>(R"({"ID":9901,"gift":100,"amount":-1})")), "");
    EXPECT_EQ(CheckText(*Load<CDailyBonusDef>(R"({"ID":9902,"gift":101})")),
              "Daily Bonus 9902: La id de Regalo es incorrecta\n");
    // A missing gift reads as -1 and is reported like a wrong one, while the amount of -1 above
    // passes unreported.
    EXPECT_EQ(CheckText(*Load<CDailyBonusDef>(R"({"ID":9903})")), "Daily Bonus 9903: La id de Regalo es incorrecta\n");
}

// Days 1 to count in file order, with IDs 9901 onwards.
std::string Days(int nCount)
{
    std::string strJson = "[";
    for (int nDay = 1; nDay <= nCount; ++nDay)
        strJson += (nDay > 1 ? "," : "") + std::string(R"({"ID":)") + std::to_string(9900 + nDay) + R"(,"day":)" +
                   std::to_string(nDay) + "}";
    return strJson + "]";
}

struct SIndexCase
{
    const char* name;
    int nCount;
    int nBuckets;
    std::vector<std::pair<int, int>> dayOfIndex;
};

class GetDailyBonusDefTest : public CContentTest, public testing::WithParamInterface<SIndexCase>
{
};

TEST_P(GetDailyBonusDefTest, RepeatsTheLastBucketsBeyondTheList)
{
    LoadFiles({{"DailyBonus.json", Days(GetParam().nCount)},
               {"PlayerDefs.json", PlayerDefsWithBuckets(GetParam().nBuckets)}});
    for (const auto& [nIndex, nDay] : GetParam().dayOfIndex)
    {
        CDailyBonusDef* pBonus = m_content.GetDailyBonusDef(nIndex);
        ASSERT_NE(pBonus, nullptr) << nIndex;
        EXPECT_EQ(pBonus->GetDay(), nDay) << nIndex;
    }
}

// Thirty days with two buckets repeat the last 10, days 21 to 30: index 40 is 10 past the end, 10
// % 10 = 0, so day 21 again. The largest int over five days gives (2147483647 - 5) % 5 = 2, the
// third day.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetDailyBonusDefTest,
    testing::Values(SIndexCase{"ThirtyDaysTwoBuckets", 30, 2, {{0, 1}, {29, 30}, {30, 21}, {39, 30}, {40, 21}}},
                    SIndexCase{"SixtyDaysTenBuckets", 60, 10, {{0, 1}, {59, 60}, {60, 11}, {109, 60}, {110, 11}}},
                    SIndexCase{"WholeListRepeats", 5, 1, {{5, 1}, {9, 5}, {2147483647, 3}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(GetDailyBonusDefTest, RefusesIndicesItCannotPlace)
{
    // Seven buckets ask for 35 repeated days out of 30, so index 30 is refused while index 29,
    // inside the list, still works.
    LoadFiles({{"DailyBonus.json", Days(30)}, {"PlayerDefs.json", PlayerDefsWithBuckets(7)}});
    CLogCapture log;
    EXPECT_NE(m_content.GetDailyBonusDef(29), nullptr);
    EXPECT_EQ(m_content.GetDailyBonusDef(30), nullptr);
    EXPECT_EQ(m_content.GetDailyBonusDef(-1), nullptr);
    EXPECT_TRUE(log.Contains("ERROR: CGameContentMgr::GetDailyBonusDef(): cannot repeat 35 of 30 daily bonuses"));
    EXPECT_TRUE(log.Contains("ERROR: CGameContentMgr::GetDailyBonusDef(): negative day index: -1"));
}

TEST_F(GetDailyBonusDefTest, ZeroBucketsRepeatNothing)
{
    LoadFiles({{"DailyBonus.json", Days(10)}, {"PlayerDefs.json", PlayerDefsWithBuckets(0)}});
    CLogCapture log;
    EXPECT_EQ(m_content.GetDailyBonusDef(10), nullptr);
    EXPECT_TRUE(log.Contains("ERROR: CGameContentMgr::GetDailyBonusDef(): cannot repeat 0 of 10 daily bonuses"));
}

TEST_F(GetDailyBonusDefTest, WithoutBalanceOrListThereIsNoRepeat)
{
    LoadFiles({{"DailyBonus.json", Days(3)}});
    EXPECT_EQ(m_content.GetDailyBonusDef(3), nullptr);
    EXPECT_EQ(m_content.GetDailyBonusDef(2)->GetDay(), 3);
}

TEST_F(GetDailyBonusDefTest, DaysOutsideTheListStayOutOfIt)
{
    // The capture starts before LoadFiles() because the day errors are logged while loading.
    CLogCapture log;
    LoadFiles(
        {{"DailyBonus.json", R"([{"ID":1,"day":2},{"ID":2,"day":2},{"ID":3,"day":0},{"ID":4,"day":6},{"ID":5}])"}});
    // The list has one slot per definition, here five, and day N sits in slot N - 1. Days 0, 6 and
    // the default -1 fit no slot, yet those definitions stay reachable by ID. Of the two with day
    // 2, ID 2 holds the slot.
    const CGameContentMgr::TDefList<CDailyBonusDef>& days = m_content.GetDailyBonusDefs();
    ASSERT_EQ(days.size(), 5u);
    EXPECT_EQ(days[0], nullptr);
    EXPECT_EQ(days[1], m_content.GetDef<CDailyBonusDef>(2));
    for (size_t i = 2; i < days.size(); ++i)
        EXPECT_EQ(days[i], nullptr) << i;
    for (int nId = 1; nId <= 5; ++nId)
        EXPECT_NE(m_content.GetDef<CDailyBonusDef>(nId), nullptr) << nId;
    EXPECT_TRUE(log.Contains("ERROR: CGameContentMgr::LoadAll(): daily bonus 3 has day 0 outside 1 to 5"));
    EXPECT_TRUE(log.Contains("ERROR: CGameContentMgr::LoadAll(): daily bonus 4 has day 6 outside 1 to 5"));
    EXPECT_TRUE(log.Contains("ERROR: CGameContentMgr::LoadAll(): daily bonus 5 has day -1 outside 1 to 5"));
    EXPECT_EQ(m_content.GetDailyBonusDef(0), nullptr);
}
} // namespace
