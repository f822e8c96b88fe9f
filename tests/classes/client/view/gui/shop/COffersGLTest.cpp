/*
 * Drives the offer badges and the card offer popup through the shop fixture. The badge test builds
 * widgets from init structs and reads their labels back. The purchase tests open an offer for a
 * card the player owns, set the gem balance, press buy, then let the screens settle before
 * checking balance, top screen and the logged offer metric.
 */
#include "classes/client/view/gui/buttons/CPremiumButton.h"
#include "classes/client/view/gui/city/COfferPopupPrize.h"
#include "classes/client/view/gui/city/CPremiumShopPopUp.h"
#include "classes/client/view/gui/components/CCustomLabelTTF.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/CCounterNotifierOffers.h"
#include "classes/client/view/gui/shop/CCardOfferPopup.h"
#include "classes/client/view/gui/shop/CPremiumShopButton.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CCard.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
class COffersGLTest : public shop_test::ShopGLTest
{
protected:
    // Offers the first card of the player's collection, so the collection must not be empty.
    CCardOfferPopup* OpenOffer()
    {
        CCardOfferPopup::InitInfo info;
        info.card = Player().GetCards().begin()->second;
        return Open<CCardOfferPopup>(TLayoutClassName<CCardOfferPopup>::kName, info);
    }
    static const CCardDef& Def(CCardOfferPopup* pPopup)
    {
        // The static_cast is unchecked: the popup's card must have a CCardDef as its definition.
        return *static_cast<const CCardDef*>(pPopup->GetCard()->GetDef());
    }
    // Counts matching log lines captured since the fixture was built, so each test starts from
    // zero.
    int OfferMetrics() const { return static_cast<int>(m_log.CountContaining("Spend Diamonds On Offer Card")); }
    CLogCapture m_log;
};

// The badges show what they are given: "0" too (hiding it is the caller's part), the prize "+" and its amount.
TEST_F(COffersGLTest, TheBadgesShowTheirFigures)
{
    CCounterNotifierOffers::TCNOInitInfo count;
    auto* pBadge = ScreenKit::Make<CCounterNotifierOffers>(count);
    ASSERT_NE(pBadge, nullptr);
    EXPECT_EQ(std::string(pBadge->GetCounter()->getString()), "0");
    count.count = 12;
    // The same badge is initialised again, so a reused badge must replace its old figure.
    ASSERT_TRUE(pBadge->Init(count));
    EXPECT_EQ(std::string(pBadge->GetCounter()->getString()), "12");
    COfferPopupPrize::TOPPInitInfo prize;
    prize.amount = 50;
    auto* pPrize = ScreenKit::Make<COfferPopupPrize>(prize);
    ASSERT_NE(pPrize, nullptr);
    EXPECT_EQ(Text(pPrize->GetAmountLabel()), "+50");
    EXPECT_EQ(Text(pPrize->GetCaption()), L("##IDS_FREE_TEXT##"));
    CPremiumShopButton::TPSBInitInfo price;
    price.price = 40;
    auto* pButton = ScreenKit::Make<CPremiumShopButton>(price);
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(Text(pButton->GetPriceLabel()), "40");
}

// The card offer shows the card's price and its offer price with the discount; a purchase for gems closes it once
// done and only then counts the gems spent on the offer.
TEST_F(COffersGLTest, TheCardOfferSellsTheCardAtTheOfferPrice)
{
    CCardOfferPopup* pPopup = OpenOffer();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Top(), pPopup);
    // The offered card itself, raised, with neither new nor copies mark.
    ASSERT_NE(pPopup->GetCardView(), nullptr);
    EXPECT_EQ(pPopup->GetCardView()->GetCard(), pPopup->GetCard());
    EXPECT_TRUE(pPopup->GetCardView()->IsRaised());
    EXPECT_FALSE(pPopup->GetCardView()->IsGreyed());
    EXPECT_EQ(pPopup->GetCardView()->GetCardDef(), &Def(pPopup));
    const CCardDef& def = Def(pPopup);
    EXPECT_EQ(Text(pPopup->GetOldPrice()), GameUtils::FormatNumber(def.GetPremium(), 1));
    EXPECT_EQ(Text(pPopup->GetBuyButton()->GetPriceLabel()), std::to_string(def.GetOfferPrice()));
    // AddPremium takes a difference, not a balance. With an offer price of 40 and 100 gems held,
    // it adds 40 + 5 - 100 = -55, leaving 45, and the purchase then leaves 5.
    Player().AddPremium(def.GetOfferPrice() + 5 - Player().GetPremium());
    pPopup->OnBuy();
    EXPECT_EQ(Player().GetPremium(), 5);
    // The popup does not have to close within OnBuy, so frames are stepped until it is no longer
    // on top.
    EXPECT_TRUE(StepUntil([&] { return Top() != pPopup; }));
    Settle();
    EXPECT_EQ(OfferMetrics(), 1);
    EXPECT_EQ(Blocks(), 0);
}

// The popup must survive both a dropped command and a shortage of gems, and stay usable for
// another press.
TEST_F(COffersGLTest, AFailedCardOfferPurchaseLeavesThePopupAndCountsNothing)
{
    Main().SetBoolProp("nonBuyersPopupShown", true);
    CCardOfferPopup* pPopup = OpenOffer();
    ASSERT_NE(pPopup, nullptr);
    // The balance equals the offer price exactly, so this first attempt fails because of the
    // dropped command, not for want of gems.
    Player().AddPremium(Def(pPopup).GetOfferPrice() - Player().GetPremium());
    pPopup->OnBuy();
    // Must come before Settle, which could otherwise let the purchase finish.
    DropCommands();
    Settle();
    EXPECT_EQ(Top(), pPopup);
    EXPECT_EQ(OfferMetrics(), 0);
    EXPECT_EQ(Blocks(), 0);
    // Short of gems: the premium shop over the offer, which stays.
    Player().AddPremium(-Player().GetPremium());
    pPopup->OnBuy();
    Settle();
    EXPECT_NE(TopAs<CPremiumShopPopUp>(), nullptr);
    // Three screens are stacked: the one beneath, the offer and the premium shop.
    EXPECT_EQ(City()->GetStackSize(), 3u);
}
} // namespace
