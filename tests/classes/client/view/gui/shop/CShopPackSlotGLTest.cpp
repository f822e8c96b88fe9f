#include "classes/client/view/gui/city/CPremiumShopPopUp.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/shop/CListPopUp.h"
#include "classes/client/view/gui/shop/CShopPackSlot.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/GameUtils.h"

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
using shop_test::kNever;

class CShopPackSlotGLTest : public shop_test::ShopGLTest
{
protected:
    static CShopPackSlot* Row(int32_t nPack, bool bLocker = false) { return PackRow<CShopPackSlot>(nPack, bLocker); }
};

struct SPriceCase
{
    const char* name;
    int32_t nPack;
    bool bCoins;
    int nShownPrice;
};

class CShopPackSlotPriceTest : public CShopPackSlotGLTest, public testing::WithParamInterface<SPriceCase>
{
};

// A row shows its price in its currency's group: coins abbreviated, gems in full.
TEST_P(CShopPackSlotPriceTest, TheRowShowsThePriceInItsCurrency)
{
    CShopPackSlot* pRow = Row(GetParam().nPack);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(pRow->GetCoinBuyGroup()->isVisible(), GetParam().bCoins);
    EXPECT_EQ(pRow->GetPremiumBuyGroup()->isVisible(), !GetParam().bCoins);
    EXPECT_FALSE(pRow->GetUseButton()->isVisible());
    EXPECT_FALSE(pRow->GetOfferGroup()->isVisible());
    CShadowLabel* pPrice = GetParam().bCoins ? pRow->GetCoinPrice() : pRow->GetPremiumPrice();
    EXPECT_EQ(Text(pPrice), GameUtils::FormatNumber(GetParam().nShownPrice, GetParam().bCoins ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Currencies, CShopPackSlotPriceTest,
                         testing::Values(SPriceCase{"Gems", 1011, false, 50}, SPriceCase{"Coins", 1050, true, 2500}),
                         [](const testing::TestParamInfo<SPriceCase>& info) { return std::string(info.param.name); });

// An offer that never ends: the offer price, the price before it, no countdown; ticks change nothing.
TEST_F(CShopPackSlotGLTest, AnOfferThatNeverEndsShowsNoCountdown)
{
    AddOffer(1011, 30, kNever);
    CShopPackSlot* pRow = Row(1011);
    ASSERT_NE(pRow, nullptr);
    EXPECT_TRUE(pRow->GetOfferGroup()->isVisible());
    EXPECT_EQ(Text(pRow->GetPremiumPrice()), "30");
    EXPECT_EQ(Text(pRow->GetOldPrice()), "50");
    EXPECT_FALSE(pRow->GetTimer()->isVisible());
    Advance(100000);
    EXPECT_TRUE(pRow->GetOfferGroup()->isVisible());
    EXPECT_EQ(pRow->GetOfferPrice(), 30);
}

// An offer that ends while the row is shown: at the first tick after its end the row goes back to the pack's own
// price, and a purchase then charges that, never more than it showed.
TEST_F(CShopPackSlotGLTest, AnOfferEndingWhileShownReturnsTheRowToItsPrice)
{
    Player().AddPremium(100);
    AddOffer(1011, 30, Clock() + 3);
    CShopPackSlot* pRow = Row(1011);
    ASSERT_NE(pRow, nullptr);
    EXPECT_TRUE(pRow->GetTimer()->isVisible());
    EXPECT_EQ(pRow->GetTimer()->GetRemainingSeconds(), 3);
    Advance(1);
    EXPECT_EQ(pRow->GetTimer()->GetRemainingSeconds(), 2);
    const int32_t nGems = Player().GetPremium();
    pRow->OnBuy();
    EXPECT_EQ(Player().GetPremium(), nGems - 30);
    Advance(5);
    EXPECT_FALSE(pRow->HasOffer());
    EXPECT_FALSE(pRow->GetOfferGroup()->isVisible());
    EXPECT_EQ(Text(pRow->GetPremiumPrice()), "50");
    pRow->OnBuy();
    EXPECT_EQ(Player().GetPremium(), nGems - 80);
}

// A purchase for gems or coins takes the price and adds what the pack holds; one the player cannot pay opens the
// premium shop (gems) or names the coin packs' list of the building screens (coins), and changes nothing.
TEST_F(CShopPackSlotGLTest, PaidPathsChargeOrOfferTheCurrency)
{
    CLogCapture log;
    CShopPackSlot* pGems = Row(1021);
    CShopPackSlot* pCoins = Row(1050);
    const int32_t nTickets = Player().GetTickets();
    const int32_t nGems = Player().GetPremium();
    pGems->OnBuy();
    EXPECT_EQ(Player().GetPremium(), nGems - 15);
    EXPECT_EQ(Player().GetTickets(), nTickets + 10);
    const int32_t nCoins = Player().GetCoins();
    pCoins->OnBuy();
    EXPECT_EQ(Player().GetCoins(), nCoins - 2500);
    EXPECT_EQ(Player().GetItemCountById(110), 1);
    EXPECT_EQ(Blocks(), 2);
    Frames(2);
    EXPECT_EQ(Blocks(), 0);

    Main().SetBoolProp("nonBuyersPopupShown", true);
    Player().AddPremium(-Player().GetPremium());
    Player().AddCoins(-Player().GetCoins());
    pGems->OnBuy();
    Settle();
    EXPECT_NE(TopAs<CPremiumShopPopUp>(), nullptr);
    EXPECT_EQ(Player().GetTickets(), nTickets + 10);
    City()->PopTopLayer();
    Settle();
    // Coins short: the coin packs' list.
    pCoins->OnBuy();
    Settle();
    ASSERT_NE(TopAs<CListPopUp>(), nullptr);
    EXPECT_TRUE(log.Contains("INFO: screen: push CListPopUp"));
    EXPECT_EQ(Player().GetItemCountById(110), 1);
    TopAs<CListPopUp>()->OnClose();
    Settle();
    EXPECT_EQ(TopAs<CListPopUp>(), nullptr);
}

// In the locker: a card pack opens on the card screens' own layer, another pack through the use-pack command, a
// pack no longer held shows the error.
TEST_F(CShopPackSlotGLTest, LockerRowsOpenWhatIsHeld)
{
    CLogCapture log;
    Player().ChangeResource(1060, 1);
    CShopPackSlot* pCards = Row(1060, true);
    ASSERT_NE(pCards, nullptr);
    EXPECT_TRUE(pCards->GetUseButton()->isVisible());
    EXPECT_FALSE(pCards->GetPremiumBuyGroup()->isVisible());
    EXPECT_EQ(pCards->GetNotifier()->GetCount(), 1);
    pCards->OnUse();
    Frames(2);
    EXPECT_TRUE(log.Contains("INFO: screen: push COpenCardPackLayer"));
    EXPECT_EQ(Player().GetItemCountById(1060), 1);

    Player().ChangeResource(1200, 1);
    CShopPackSlot* pBox = Row(1200, true);
    const int32_t nCoins = Player().GetCoins();
    pBox->OnUse();
    EXPECT_EQ(Player().GetItemCountById(1200), 0);
    EXPECT_EQ(Player().GetCoins(), nCoins + 2000);
    pBox->OnUse();
    Settle();
    auto* pError = TopAs<CBasicPopup>();
    ASSERT_NE(pError, nullptr);
    EXPECT_EQ(pError->GetTitle()->GetText(), L("##IDS_GEN_ERROR##"));
}

// The locker's badge follows the player's new-item count of the row's pack.
TEST_F(CShopPackSlotGLTest, TheLockerBadgeCountsNewItems)
{
    Player().ChangeResource(300, 2);
    CShopPackSlot* pRow = Row(300, true);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(pRow->GetNotifier()->GetCount(), 2);
    PlayerObject().ResetLockerItemCount(300);
    pRow->RefreshNewCount();
    EXPECT_EQ(pRow->GetNotifier()->GetCount(), 0);
    EXPECT_FALSE(Row(1011)->GetNotifier()->isVisible());
}
} // namespace
