#include "BrevCore/paymentsnative/CStandInStore.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/city/CNonBuyersOfferPopup.h"
#include "classes/client/view/gui/city/COfferPopupPrize.h"
#include "classes/client/view/gui/city/CPremiumShopPopUp.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CCustomLabelTTF.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"

#include <fstream>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
using BrevCoreLib::CStandInStore;

class CPremiumShopPopUpGLTest : public shop_test::ShopGLTest
{
protected:
    CPremiumShopPopUp* OpenPremiumShop(bool bOfferShown = true)
    {
        Main().SetBoolProp("nonBuyersPopupShown", bOfferShown);
        CPremiumShopPopUp* pShop = CPremiumShopPopUp::Show();
        Settle();
        return pShop;
    }
    static std::string Gems(int nGems)
    {
        return IGameLocalization::Get().LocalizeParam("##IDS_DIAMONDS_NOW##", GameUtils::FormatNumber(nGems, 0));
    }
    static CStandInStore& Store() { return BrevCoreLib::PaymentsNative::getSingleton()->getStore(); }
    // The row's purchase to its end: the wait popup up while the store works, then the celebration if any.
    void Buy(CPremiumShopPopUp* pShop, int nRow)
    {
        pShop->OnBuyPressed(pShop->GetBuyButton(nRow));
        Settle();
        EXPECT_TRUE(pShop->IsPurchaseInProgress());
        EXPECT_NE(TopAs<CWaitPopup>(), nullptr);
        ASSERT_TRUE(StepUntil([&] { return !pShop->IsPurchaseInProgress(); }));
        Settle();
    }
};

// A player who never bought sees the first-purchase offer: its title, banner and extra gems on every row.
TEST_F(CPremiumShopPopUpGLTest, ANonBuyerSeesTheFirstPurchaseOffer)
{
    CPremiumShopPopUp* pShop = OpenPremiumShop();
    ASSERT_NE(pShop, nullptr);
    EXPECT_EQ(Top(), pShop);
    EXPECT_EQ(pShop->GetTitle()->GetText(), L("##IDS_PREMIUM_TITLE_FIRST_PURCHASE##"));
    EXPECT_TRUE(pShop->GetFreeGemsBanner()->isVisible());
    EXPECT_EQ(pShop->GetOfferGems(), (std::vector<int>{40, 100, 200, 400, 900, 2000}));
    const char* const kPrices[] = {"0.99", "4.99", "9.99", "19.99", "39.99", "79.99"};
    const int kGems[] = {60, 330, 700, 1500, 3200, 7000};
    for (int i = 0; i < CPremiumShopPopUp::kRows; ++i)
    {
        EXPECT_TRUE(pShop->GetOfferBadge(i)->isVisible()) << i;
        EXPECT_EQ(Text(pShop->GetOfferBadge(i)->GetAmountLabel()), "+" + std::to_string(pShop->GetOfferGems()[i]));
        EXPECT_EQ(std::string(pShop->GetPriceLabel(i)->getString()),
                  GameUtils::FormatDecimal(std::stof(kPrices[i])) + " \xE2\x82\xAC")
            << i;
        EXPECT_EQ(Text(pShop->GetAmountLabel(i)), GameUtils::FormatNumber(kGems[i], 0)) << i;
    }
    EXPECT_FALSE(pShop->GetDiscountBadge(0)->isVisible());
    EXPECT_EQ(Text(pShop->GetGemsLabel()), Gems(50));
}

// A verified purchase: the wait popup while the store works, then the row's celebration and the gems counted up to
// the new total (the pack and its first-purchase gems); the first-purchase offer is gone.
TEST_F(CPremiumShopPopUpGLTest, AVerifiedPurchaseIsCelebratedAndCounted)
{
    CPremiumShopPopUp* pShop = OpenPremiumShop();
    Buy(pShop, 1);
    EXPECT_EQ(Top(), pShop);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(Player().GetPremium(), 50 + 330 + 100);
    EXPECT_EQ(pShop->GetCurrentTimeline(), "timeline2");
    for (int i = 0; i < CPremiumShopPopUp::kRows; ++i)
        EXPECT_FALSE(pShop->GetOfferBadge(i)->isVisible()) << i;
    EXPECT_FALSE(pShop->GetFreeGemsBanner()->isVisible());
    EXPECT_TRUE(pShop->GetDiscountBadge(1)->isVisible());
    ASSERT_TRUE(StepUntil([&] { return pShop->IsCounting(); }));
    Frames(30);
    const std::string strHalfway = Text(pShop->GetGemsLabel());
    EXPECT_NE(strHalfway, Gems(50));
    EXPECT_NE(strHalfway, Gems(480));
    ASSERT_TRUE(StepUntil([&] { return !pShop->IsCounting(); }));
    EXPECT_EQ(pShop->GetShownGems(), 480);
    EXPECT_EQ(Text(pShop->GetGemsLabel()), Gems(480));
    EXPECT_TRUE(Main().GetBoolProp("somePurchaseDone"));
}

struct SStoreCase
{
    const char* name;
    CStandInStore::EOutcome outcome;
    int nVerification;
};

class CPremiumShopOutcomeTest : public CPremiumShopPopUpGLTest, public testing::WithParamInterface<SStoreCase>
{
};

// A purchase that fails, is cancelled or is not verified shows nothing and changes no gems; the input and the wait
// popup are given back all the same.
TEST_P(CPremiumShopOutcomeTest, APurchaseThatDidNotGoThroughShowsNothing)
{
    m_controller.GetStandInConfig().txVerification = GetParam().nVerification;
    CPremiumShopPopUp* pShop = OpenPremiumShop();
    Store().ScriptOutcome("com.kelofootball.gems.large", GetParam().outcome);
    Buy(pShop, 2);
    Frames(90);
    EXPECT_EQ(Top(), pShop);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(Player().GetPremium(), 50);
    EXPECT_EQ(pShop->GetCurrentTimeline(), "");
    EXPECT_FALSE(pShop->IsCounting());
    EXPECT_EQ(Text(pShop->GetGemsLabel()), Gems(50));
    EXPECT_TRUE(pShop->GetOfferBadge(2)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Store, CPremiumShopOutcomeTest,
                         testing::Values(SStoreCase{"Failed", CStandInStore::EOutcome::Failed, 1},
                                         SStoreCase{"Cancelled", CStandInStore::EOutcome::Cancelled, 1},
                                         SStoreCase{"Unverified", CStandInStore::EOutcome::Purchased, 0}),
                         [](const testing::TestParamInfo<SStoreCase>& info) { return std::string(info.param.name); });

// A new player: the city starts the first tutorial.
class CPremiumShopTutorialTest : public CPremiumShopPopUpGLTest
{
protected:
    bool SkipsFirstRun() const override { return false; }
};

// While the tutorial plays with saving off, nothing can be bought: only the information popup.
TEST_F(CPremiumShopTutorialTest, NoPurchaseDuringTheTutorial)
{
    CPremiumShopPopUp* pShop = OpenPremiumShop();
    ASSERT_TRUE(CGameWorld::GetTutorialMgr()->IsSequenceRunning());
    ASSERT_FALSE(CGameWorld::IsSavingAllowed());
    pShop->OnBuyPressed(pShop->GetBuyButton(0));
    Settle();
    auto* pInfo = TopAs<CBasicPopup>();
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->GetTitle()->GetText(), L("##IDS_WTT_INFO##"));
    EXPECT_FALSE(pShop->IsPurchaseInProgress());
    EXPECT_EQ(Store().Requests().size(), 1u);
}

// A fresh non-buyer opening the shop gets the gems offer on top; accepting it returns to the shop, no second one.
TEST_F(CPremiumShopPopUpGLTest, TheGemsOfferOpensOverTheShopOnce)
{
    CPremiumShopPopUp* pShop = OpenPremiumShop(false);
    auto* pOffer = TopAs<CNonBuyersOfferPopup>();
    ASSERT_NE(pOffer, nullptr);
    EXPECT_FALSE(pOffer->OpensShopOnAccept());
    Frames(2);
    EXPECT_TRUE(Main().GetBoolProp("nonBuyersPopupShown"));
    pOffer->OnAccept();
    Settle();
    EXPECT_EQ(Top(), pShop);
    EXPECT_EQ(City()->GetStackSize(), 2u);
    pShop->OnClose();
    Settle();
    EXPECT_EQ(City()->GetStackSize(), 1u);
    // Neither the shop again nor the city opens the offer a second time.
    EXPECT_FALSE(CNonBuyersOfferPopup::ShouldShow());
}

struct SShowCase
{
    const char* name;
    bool bPurchase;
    bool bShown;
    bool bShould;
};

class CNonBuyersShouldShowTest : public CPremiumShopPopUpGLTest, public testing::WithParamInterface<SShowCase>
{
};

TEST_P(CNonBuyersShouldShowTest, OnlyANonBuyerWhoNeverSawItGetsTheOffer)
{
    Main().SetBoolProp("somePurchaseDone", GetParam().bPurchase);
    Main().SetBoolProp("nonBuyersPopupShown", GetParam().bShown);
    EXPECT_EQ(CNonBuyersOfferPopup::ShouldShow(), GetParam().bShould);
}

INSTANTIATE_TEST_SUITE_P(Props, CNonBuyersShouldShowTest,
                         testing::Values(SShowCase{"Fresh", false, false, true}, SShowCase{"Shown", false, true, false},
                                         SShowCase{"Bought", true, false, false},
                                         SShowCase{"BoughtAndShown", true, true, false}),
                         [](const testing::TestParamInfo<SShowCase>& info) { return std::string(info.param.name); });

// From the city the offer's accept opens the premium shop; its close only closes it.
TEST_F(CPremiumShopPopUpGLTest, FromTheCityTheOffersAcceptOpensTheShop)
{
    for (bool bAccept : {false, true})
    {
        CNonBuyersOfferPopup::TNPInitInfo info;
        info.openShopOnAccept = true;
        auto* pOffer = Open<CNonBuyersOfferPopup>(TLayoutClassName<CNonBuyersOfferPopup>::kName, info);
        ASSERT_NE(pOffer, nullptr);
        if (bAccept)
            pOffer->OnAccept();
        else
            pOffer->OnClose();
        Settle();
        EXPECT_EQ(TopAs<CPremiumShopPopUp>() != nullptr, bAccept);
        EXPECT_EQ(City()->GetStackSize(), bAccept ? 2u : 1u);
    }
}

TEST(CPremiumShopCurrencyTest, KnownCodesShowTheirSigns)
{
    EXPECT_EQ(CPremiumShopPopUp::GetCurrencySymbol("USD"), "$");
    EXPECT_EQ(CPremiumShopPopUp::GetCurrencySymbol("GBP"), "\xC2\xA3");
    EXPECT_EQ(CPremiumShopPopUp::GetCurrencySymbol("JPY"), "\xC2\xA5");
    EXPECT_EQ(CPremiumShopPopUp::GetCurrencySymbol("EUR"), "\xE2\x82\xAC");
    EXPECT_EQ(CPremiumShopPopUp::GetCurrencySymbol("CHF"), "CHF");
}

// A store whose price is not a price leaves the row at its design price.
class CPremiumShopStorePriceTest : public CPremiumShopPopUpGLTest
{
protected:
    void SetUp() override
    {
        const std::filesystem::path dir = TestSupport::MakeTempDir("shopstore");
        std::ofstream(dir / "products.json") << R"({"canMakePayments":true,"products":[
                {"productId":"com.kelofootball.gems.small","price":-3.5,"currency":"USD","outcome":"purchased"},
                {"productId":"com.kelofootball.gems.medium","price":3.5,"currency":"USD","outcome":"purchased"}]})";
        BrevCoreLib::PaymentsNative::setStoreFiles(dir / "products.json", dir / "state.json");
        CPremiumShopPopUpGLTest::SetUp();
    }
    void TearDown() override
    {
        CPremiumShopPopUpGLTest::TearDown();
        BrevCoreLib::PaymentsNative::setStoreFiles({}, {});
    }
};

TEST_F(CPremiumShopStorePriceTest, ANegativeStorePriceLeavesTheDesignPrice)
{
    CPremiumShopPopUp* pShop = OpenPremiumShop();
    ASSERT_NE(pShop, nullptr);
    EXPECT_EQ(std::string(pShop->GetPriceLabel(0)->getString()),
              GameUtils::FormatDecimal(0.99f) + " " + L("##IDS_MONEY_LABEL##"));
    EXPECT_EQ(std::string(pShop->GetPriceLabel(1)->getString()), GameUtils::FormatDecimal(3.5f) + " $");
    // The rows after a matched product take its currency, with their design price.
    EXPECT_EQ(std::string(pShop->GetPriceLabel(2)->getString()), GameUtils::FormatDecimal(9.99f) + " $");
}

// Fewer gem packs than rows: the rows without a pack are hidden, and why is logged.
TEST_F(CPremiumShopPopUpGLTest, MissingGemPacksHideTheirRows)
{
    CLogCapture log;
    auto& gems = const_cast<std::vector<CShopPackDef*>&>(CGameContentMgr::GetInstance()->GetShopPacksByCategory(0));
    ASSERT_GE(gems.size(), 6u);
    gems.resize(4);
    CPremiumShopPopUp* pShop = OpenPremiumShop();
    ASSERT_NE(pShop, nullptr);
    EXPECT_TRUE(log.Contains("WARN: CPremiumShopPopUp::Init(): 4 gem packs for 6 rows: the rest are hidden"));
    for (int i = 0; i < CPremiumShopPopUp::kRows; ++i)
    {
        EXPECT_EQ(pShop->GetBuyButton(i)->isVisible(), i < 4) << i;
        EXPECT_EQ(pShop->GetOfferBadge(i)->isVisible(), i < 4) << i;
    }
}
} // namespace
