#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/rewards/CDailyBonusPopup.h"
#include "classes/client/view/gui/rewards/CPremiumBoxLayer.h"
#include "classes/client/view/gui/widgets/CRewardSlot.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/CDailyBonusDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <cjson/cJSON.h>

#include <string>
#include <vector>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
constexpr int kCoins = 100;
constexpr int kNormalKey = 127;

class CDailyBonusPopupGLTest : public shop_test::ShopGLTest
{
protected:
    CDailyBonusPopup* OpenBonus(int nDay)
    {
        CDailyBonusPopup::TDBUPInitInfo info;
        info.day = nDay;
        return Open<CDailyBonusPopup>(TLayoutClassName<CDailyBonusPopup>::kName, info);
    }
    // The reward rows from the top down, as their texts.
    static std::vector<std::string> Rows(CDailyBonusPopup* pPopup)
    {
        std::vector<std::string> rows;
        CScrollList* pList = pPopup->GetList()->GetList();
        for (int i = pList->GetSlotCount() - 1; i >= 0; --i)
            rows.push_back(Text(dynamic_cast<CRewardSlot*>(pList->GetSlot(i))->GetLabel()));
        return rows;
    }
    // The text of a reward row: its amount ("x" before a counted item's) and the item's name.
    static std::string Row(int nItem, int nAmount)
    {
        std::string strLine;
        sg2d::SGRef<sg2d::SGNode> pIcon;
        const CItemDef* pItem = CRewardSlot::FillRewardLine(nItem, nAmount, nullptr, pIcon, strLine);
        return strLine + L(pItem->GetName());
    }
    // Today's gift of the bonus day made to name another item.
    static void SetGift(int nDay, int nGift)
    {
        CDailyBonusDef* pBonus = CGameContentMgr::GetInstance()->GetDailyBonusDef(nDay);
        cJSON* pJson = pBonus->Save();
        cJSON_ReplaceItemInObject(pJson, "gift", cJSON_CreateNumber(nGift));
        ASSERT_TRUE(pBonus->Load(pJson));
        cJSON_Delete(pJson);
    }
};

struct SDayCase
{
    const char* name;
    int nDay;
    int nLastGiven;
    int nFirstCaption;
    int nMarked;
    bool bGold;
    // Today's gift (-1 for none) and its amount; coins merge with the fee.
    int nGift;
    int nAmount;
};

class CDailyBonusDayTest : public CDailyBonusPopupGLTest, public testing::WithParamInterface<SDayCase>
{
};

// The block of five days with today marked, the colour of the fifth day, the fifth day's prize, and today's rows:
// the gift when it is due (coins merged with the fee), the fee's coins, then the key.
TEST_P(CDailyBonusDayTest, TheCalendarAndTodaysRows)
{
    const SDayCase& c = GetParam();
    Player().SetLastDayRewardGiven(c.nLastGiven);
    CDailyBonusPopup* pPopup = OpenBonus(c.nDay);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Top(), pPopup);
    for (int i = 0; i < CDailyBonusPopup::kDays; ++i)
    {
        EXPECT_EQ(Text(pPopup->GetDayCaption(i)),
                  L("##IDS_DAILYBONUS_DAY##") + " " + std::to_string(c.nFirstCaption + i));
        EXPECT_EQ(pPopup->GetDayMarker(i)->isVisible(), i == c.nMarked) << i;
    }
    const sg2d::sgColor3B colour = pPopup->GetGlow()->getColor();
    EXPECT_EQ(colour.r, c.bGold ? 249 : 63);
    EXPECT_EQ(colour.b, c.bGold ? 94 : 254);
    EXPECT_EQ(pPopup->GetCurrentTimeline(), c.bGold ? "dia5" : "");
    const CDailyBonusDef* pFifth = CGameContentMgr::GetInstance()->GetDailyBonusDef(c.nFirstCaption + 3);
    EXPECT_EQ(Text(pPopup->GetPrizeName()), L(CGameContentMgr::FindDef<CItemDef>(pFifth->GetGift())->GetName()));
    EXPECT_EQ(pPopup->GetPrizeIcons()->getChildrenCount(), 1u);
    const int nFee = Player().GetSupportFee();
    std::vector<std::string> expected;
    if (c.nGift != -1)
        expected.push_back(Row(c.nGift, c.nAmount + (c.nGift == kCoins ? nFee : 0)));
    if (c.nGift != kCoins && nFee > 0)
        expected.push_back(Row(kCoins, nFee));
    expected.push_back(Row(kNormalKey, 1));
    EXPECT_EQ(Rows(pPopup), expected);
}

INSTANTIATE_TEST_SUITE_P(Days, CDailyBonusDayTest,
                         testing::Values(SDayCase{"TheVeryFirstDayGivesNoGift", 0, 0, 1, 0, false, -1, 0},
                                         SDayCase{"SecondDay", 1, 0, 1, 1, false, 102, 1},
                                         SDayCase{"FifthDayIsGold", 4, 0, 1, 4, true, 101, 5},
                                         SDayCase{"CoinsMergeWithTheFee", 7, 0, 6, 2, false, kCoins, 500},
                                         SDayCase{"AfterAFallBackTheGiftIsNotGivenAgain", 7, 7, 6, 2, false, -1, 0},
                                         SDayCase{"TenthDayIsGold", 9, 0, 6, 4, true, 101, 5}),
                         [](const testing::TestParamInfo<SDayCase>& info) { return std::string(info.param.name); });

// Accepting gives the day's bonus (the fee's coins and a key), and the briefcase game takes the popup's place;
// a second tap gives nothing more.
TEST_F(CDailyBonusPopupGLTest, AcceptingGivesTheBonusAndOpensTheBriefcases)
{
    // A day later the bonus is due.
    Clock() += 86401;
    Player().DailyRewardCheck();
    ASSERT_TRUE(Player().IsDailyRewardAvailable());
    const int nCoins = Player().GetCoins();
    const int nKeys = Player().GetItemCountById(kNormalKey);
    CDailyBonusPopup* pPopup = OpenBonus(0);
    Tap(pPopup->GetAcceptButton());
    pPopup->OnAccept();
    Settle();
    CPremiumBoxLayer* pGame = TopAs<CPremiumBoxLayer>();
    ASSERT_NE(pGame, nullptr);
    EXPECT_EQ(City()->GetStackSize(), 2u);
    EXPECT_EQ(Player().GetCoins(), nCoins + Player().GetSupportFee());
    EXPECT_EQ(Player().GetItemCountById(kNormalKey), nKeys + 1);
    EXPECT_EQ(Player().GetConsecutiveDays(), 1);
    EXPECT_EQ(Blocks(), 0);
}

// A gift that names no item is left out of the rows and of the prize, and said so in the log.
TEST_F(CDailyBonusPopupGLTest, AGiftThatNamesNoItemIsLeftOut)
{
    CLogCapture log;
    SetGift(1, 99999);
    SetGift(4, 99998);
    CDailyBonusPopup* pPopup = OpenBonus(1);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(
        log.Contains("WARN: CDailyBonusPopup::FillRewards(): the fifth day's gift 99998 names no item: not shown"));
    EXPECT_TRUE(log.Contains("WARN: CDailyBonusPopup::FillRewards(): today's gift 99999 names no item: not shown"));
    EXPECT_EQ(Text(pPopup->GetPrizeName()), "");
    EXPECT_EQ(pPopup->GetPrizeIcons()->getChildrenCount(), 0u);
    const std::vector<std::string> rows = Rows(pPopup);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), Row(kNormalKey, 1));
    EXPECT_EQ(rows.size(), Player().GetSupportFee() > 0 ? 2u : 1u);
}
} // namespace

namespace
{
// A run of days beyond the last day the popup shows (a record holds any int) shows that day: the calendar's day
// numbers and the fifth day's index stay within an int.
TEST_F(CDailyBonusPopupGLTest, ARunBeyondTheLastDayShowsTheLastDay)
{
    CDailyBonusPopup* pPopup = OpenBonus(2147483647);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetDay(), CDailyBonusPopup::kMaxDay);
    EXPECT_EQ(Text(pPopup->GetDayCaption(0)),
              L("##IDS_DAILYBONUS_DAY##") + " " + std::to_string(CDailyBonusPopup::kMaxDay + 1));
    EXPECT_TRUE(pPopup->GetDayMarker(0)->isVisible());
}
} // namespace
