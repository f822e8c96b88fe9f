#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/city/CPremiumShopPopUp.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/rewards/CSafetyBoxInfoPopup.h"
#include "classes/client/view/gui/rewards/CSafetyBoxInfoPopupSlot.h"
#include "classes/client/view/gui/rewards/CSafetyBoxInfoPopupTitleSlot.h"
#include "classes/client/view/gui/shop/CSafetyBoxSlot.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CSafetyBoxDef.h"
#include "classes/common/data/GameUtils.h"
#include "extensions/GUI/SGControlButton.h"

#include <string>
#include <vector>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
class CSafetyBoxGLTest : public shop_test::ShopGLTest
{
protected:
    void SetUp() override
    {
        ShopGLTest::SetUp();
        Main().SetBoolProp("nonBuyersPopupShown", true);
    }
    static const CSafetyBoxDef* Box(int32_t nBox) { return CGameContentMgr::FindDef<CSafetyBoxDef>(nBox); }
    CSafetyBoxInfoPopup* OpenPopup(int32_t nBox, bool bInfoOnly)
    {
        CSafetyBoxInfoPopup::SSBIPInitInfo info;
        info.safetyBox = Box(nBox);
        info.infoOnly = bInfoOnly;
        return Open<CSafetyBoxInfoPopup>(TLayoutClassName<CSafetyBoxInfoPopup>::kName, info);
    }
    static CSafetyBoxSlot* Row(int32_t nBox, bool bLocker) { return PackRow<CSafetyBoxSlot>(nBox, bLocker); }
    // The popup's rows from the top down: a heading as "# title", a gift as "name|amount".
    static std::vector<std::string> Rows(CSafetyBoxInfoPopup* pPopup)
    {
        std::vector<std::string> rows;
        CScrollList* pList = pPopup->GetList()->GetList();
        for (int i = pList->GetSlotCount() - 1; i >= 0; --i)
        {
            CBaseSGBSlot* pRow = pList->GetSlot(i);
            if (auto* pHeading = dynamic_cast<CSafetyBoxInfoPopupTitleSlot*>(pRow))
                rows.push_back("# " + Text(pHeading->GetTitle()));
            else if (auto* pGift = dynamic_cast<CSafetyBoxInfoPopupSlot*>(pRow))
                rows.push_back(Text(pGift->GetName()) + "|" + Text(pGift->GetAmount()));
        }
        return rows;
    }
    static std::string Gift(int32_t nItem, int32_t nAmount)
    {
        return L(CGameContentMgr::FindDef<CItemDef>(nItem)->GetName()) + "|" + GameUtils::FormatNumber(nAmount, 0);
    }
    static std::vector<std::string> Gifts(const std::vector<CSafetyBoxDef::SItemAmount>& gifts)
    {
        std::vector<std::string> rows;
        for (const CSafetyBoxDef::SItemAmount& gift : gifts)
            rows.push_back(Gift(gift.nId, gift.nAmount));
        return rows;
    }
    static bool Enabled(CSafetyBoxInfoPopup* pPopup)
    {
        return pPopup->GetButton()->GetButton()->GetControlButton()->isEnabled();
    }
};

struct SContentsCase
{
    const char* name;
    int32_t nBox;
};

class CSafetyBoxContentsTest : public CSafetyBoxGLTest, public testing::WithParamInterface<SContentsCase>
{
};

// From the shop: the guaranteed gifts under their heading in the definition's order, then, when the box raffles,
// the raffle list under a heading that names how many are drawn; the back button closes it.
TEST_P(CSafetyBoxContentsTest, TheContentsViewListsWhatTheBoxHolds)
{
    const CSafetyBoxDef* pBox = Box(GetParam().nBox);
    ASSERT_NE(pBox, nullptr);
    CSafetyBoxInfoPopup* pPopup = OpenPopup(GetParam().nBox, true);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Text(pPopup->GetName()), L(pBox->GetName()));
    std::vector<std::string> expected{"# " + L("##IDS_SB_TITLE_1##")};
    for (const std::string& strRow : Gifts(pBox->GetItems()))
        expected.push_back(strRow);
    if (!pBox->GetExtraItems().empty())
    {
        expected.push_back(
            "# " + IGameLocalization::Get().LocalizeParam("##IDS_SB_TITLE_2##", std::to_string(pBox->GetNExtra())));
        for (const std::string& strRow : Gifts(pBox->GetExtraItems()))
            expected.push_back(strRow);
    }
    EXPECT_EQ(Rows(pPopup), expected);
    EXPECT_TRUE(Enabled(pPopup));
    EXPECT_EQ(pPopup->GetButton()->GetButton()->GetTitle(), L("##IDS_BT_BACK##"));
    Tap(pPopup->GetButton()->GetButton());
    Settle();
    EXPECT_EQ(City()->GetStackSize(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Boxes, CSafetyBoxContentsTest,
                         testing::Values(SContentsCase{"NoRaffle", 1200}, SContentsCase{"TwoRaffled", 1202},
                                         SContentsCase{"StarterPack", 5450}),
                         [](const testing::TestParamInfo<SContentsCase>& info)
                         { return std::string(info.param.name); });

// From the locker: the box opened under an input block, then the guaranteed gifts row by row, then the raffled ones
// in increasing id order, the button enabled only at the end; the player holds the gifts and no box.
TEST_F(CSafetyBoxGLTest, TheOpeningRevealsTheGiftsRowByRow)
{
    Player().ChangeResource(1202, 1);
    const int32_t nCoins = Player().GetCoins();
    const int32_t nGems = Player().GetPremium();
    CSafetyBoxInfoPopup* pPopup = OpenPopup(1202, false);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetButton()->GetButton()->GetTitle(), L("##IDS_BT_STORE##"));
    size_t uRows = 0;
    for (int i = 0; i < 600 && !Enabled(pPopup); ++i)
    {
        const size_t uNow = Rows(pPopup).size();
        EXPECT_LE(uNow, uRows + 1) << "rows come one at a time";
        uRows = uNow;
        Step();
    }
    ASSERT_TRUE(Enabled(pPopup));
    EXPECT_EQ(Blocks(), 0);
    std::vector<std::string> expected{"# " + L("##IDS_SB_TITLE_1_1##")};
    for (const std::string& strRow : Gifts(Box(1202)->GetItems()))
        expected.push_back(strRow);
    expected.push_back("# " + L("##IDS_SB_TITLE_1_2##"));
    expected.push_back(Gift(101, 10));
    expected.push_back(Gift(110, 2));
    EXPECT_EQ(Rows(pPopup), expected);
    EXPECT_EQ(pPopup->GetRaffled().size(), 2u);
    EXPECT_EQ(Player().GetItemCountById(1202), 0);
    EXPECT_EQ(Player().GetCoins(), nCoins + 6000);
    EXPECT_EQ(Player().GetPremium(), nGems + 10);
    Tap(pPopup->GetButton()->GetButton());
    Settle();
    EXPECT_EQ(City()->GetStackSize(), 1u);
}

// A box without a raffle ends after its guaranteed gifts.
TEST_F(CSafetyBoxGLTest, ABoxWithoutARaffleEndsAfterItsGifts)
{
    Player().ChangeResource(1200, 1);
    CSafetyBoxInfoPopup* pPopup = OpenPopup(1200, false);
    ASSERT_TRUE(StepUntil([&] { return Enabled(pPopup); }));
    EXPECT_EQ(Rows(pPopup),
              (std::vector<std::string>{"# " + L("##IDS_SB_TITLE_1_1##"), Gift(100, 2000), Gift(102, 2)}));
    EXPECT_TRUE(pPopup->GetRaffled().empty());
}

// A box no longer held is not opened: the error, nothing shown as received, the button enabled, input given back.
TEST_F(CSafetyBoxGLTest, ABoxThatCannotBeOpenedRevealsNothing)
{
    CLogCapture log;
    CSafetyBoxInfoPopup* pPopup = OpenPopup(1200, false);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(log.Contains("WARN: CSafetyBoxInfoPopup: safety box 1200 was not opened"));
    Step();
    Settle();
    auto* pError = TopAs<CBasicPopup>();
    ASSERT_NE(pError, nullptr);
    EXPECT_EQ(pError->GetTitle()->GetText(), L("##IDS_GEN_ERROR##"));
    EXPECT_TRUE(Rows(pPopup).empty());
    EXPECT_TRUE(Enabled(pPopup));
    EXPECT_EQ(Blocks(), 0);
}

// An opening the command manager drops reveals nothing either, and the button is enabled.
TEST_F(CSafetyBoxGLTest, ADroppedOpeningRevealsNothing)
{
    Player().ChangeResource(1200, 1);
    CSafetyBoxInfoPopup::SSBIPInitInfo info;
    info.safetyBox = Box(1200);
    info.infoOnly = false;
    CSafetyBoxInfoPopup* pPopup = ScreenKit::Open<CSafetyBoxInfoPopup>(info);
    ASSERT_NE(pPopup, nullptr);
    ASSERT_TRUE(pPopup->IsOpening());
    EXPECT_FALSE(Enabled(pPopup));
    DropCommands();
    Step();
    Settle();
    EXPECT_TRUE(Enabled(pPopup));
    EXPECT_EQ(Blocks(), 0);
    EXPECT_TRUE(Rows(pPopup).empty());
    EXPECT_TRUE(StepUntil([] { return TopAs<CBasicPopup>() != nullptr; }, 30));
}

struct SRowCase
{
    const char* name;
    bool bLocker;
};

class CSafetyBoxRowTest : public CSafetyBoxGLTest, public testing::WithParamInterface<SRowCase>
{
};

// In the shop a box row has its information and buy buttons; in the locker its open button and new-item badge.
TEST_P(CSafetyBoxRowTest, TheRowShowsTheButtonsOfItsPlace)
{
    const bool bLocker = GetParam().bLocker;
    Player().ChangeResource(1202, 1);
    CSafetyBoxSlot* pRow = Row(1202, bLocker);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(pRow->GetSafetyBox(), Box(1202));
    EXPECT_EQ(pRow->GetInfoButton()->isVisible(), !bLocker);
    EXPECT_EQ(pRow->GetBuyButton()->isVisible(), !bLocker);
    EXPECT_EQ(pRow->GetUseButton()->isVisible(), bLocker);
    EXPECT_EQ(pRow->GetNotifier()->isVisible(), bLocker);
    if (bLocker)
        pRow->OnUse();
    else
        pRow->OnInfo();
    Settle();
    auto* pPopup = TopAs<CSafetyBoxInfoPopup>();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->IsInfoOnly(), !bLocker);
}

INSTANTIATE_TEST_SUITE_P(Places, CSafetyBoxRowTest, testing::Values(SRowCase{"Shop", false}, SRowCase{"Locker", true}),
                         [](const testing::TestParamInfo<SRowCase>& info) { return std::string(info.param.name); });

// Buying a box: the gems paid and the row tells how many are held once done; a dropped purchase changes nothing on
// the row; without the gems the premium shop opens.
TEST_F(CSafetyBoxGLTest, BuyingABoxTellsHowManyAreHeld)
{
    CSafetyBoxSlot* pRow = Row(1200, false);
    ASSERT_NE(pRow, nullptr);
    const std::string strBefore = Text(pRow->GetHeldLabel());
    pRow->OnBuy();
    ASSERT_TRUE(pRow->IsBuying());
    DropCommands();
    Settle();
    EXPECT_FALSE(pRow->IsBuying());
    EXPECT_EQ(Text(pRow->GetHeldLabel()), strBefore);
    const int32_t nHeld = Player().GetItemCountById(1200);
    Player().AddPremium(50 - Player().GetPremium());
    pRow->OnBuy();
    ASSERT_TRUE(StepUntil([&] { return !pRow->IsBuying(); }));
    EXPECT_EQ(Player().GetPremium(), 0);
    EXPECT_EQ(Text(pRow->GetHeldLabel()), L("##IDS_REQ_HAVE##") + ": " + std::to_string(nHeld + 1));
    pRow->OnBuy();
    Settle();
    EXPECT_NE(TopAs<CPremiumShopPopUp>(), nullptr);
    EXPECT_EQ(Player().GetItemCountById(1200), nHeld + 1);
}
} // namespace
