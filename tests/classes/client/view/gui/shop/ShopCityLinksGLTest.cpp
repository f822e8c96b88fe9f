#include "classes/client/view/gui/city/CCityFooter.h"
#include "classes/client/view/gui/city/CCityFooterSlot.h"
#include "classes/client/view/gui/city/CCityLayer.h"
#include "classes/client/view/gui/city/CNonBuyersOfferPopup.h"
#include "classes/client/view/gui/city/CPremiumShopPopUp.h"
#include "classes/client/view/gui/components/CCustomLabelTTF.h"
#include "classes/client/view/gui/kit/CCounterNotifierOffers.h"
#include "classes/client/view/gui/rewards/CPremiumBoxLayer.h"
#include "classes/client/view/gui/scenes/CScriptTargets.h"
#include "classes/client/view/gui/shop/CShopLockerLayer.h"
#include "classes/client/view/gui/widgets/CHList.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
class CShopCityLinksGLTest : public shop_test::ShopGLTest
{
protected:
    // The city's button of the name, as a script finds it.
    static sg2d::SGNode* CityButton(const char* szName)
    {
        std::string strWhy;
        sg2d::SGNode* pButton = CScriptTargets::Find(City(), szName, strWhy);
        EXPECT_NE(pButton, nullptr) << strWhy;
        return pButton;
    }
    static std::vector<std::string> Pushes(const CLogCapture& log)
    {
        std::vector<std::string> pushes;
        for (const std::string& strLine : log.Lines())
            if (strLine.rfind("INFO: screen: push ", 0) == 0)
                pushes.push_back(strLine.substr(19));
        return pushes;
    }
};

struct SButtonCase
{
    const char* name;
    const char* button;
    std::vector<std::string> pushes;
    const std::type_info* top;
};

class CShopCityButtonTest : public CShopCityLinksGLTest, public testing::WithParamInterface<SButtonCase>
{
};

// The city's ways into the shop's screens: each button pushes its screen, as the player's tap does.
TEST_P(CShopCityButtonTest, TheButtonOpensItsScreen)
{
    CLogCapture log;
    Tap(CityButton(GetParam().button));
    Settle();
    EXPECT_EQ(Pushes(log), GetParam().pushes);
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(typeid(*Top()), *GetParam().top);
    EXPECT_TRUE(log.Lines().end() == std::find_if(log.Lines().begin(), log.Lines().end(),
                                                  [](const std::string& strLine)
                                                  { return strLine.find("stand-in") != std::string::npos; }));
}

const SButtonCase kButtonCases[] = {
    {"FooterShop", "shop_btn", {"CShopLockerLayer"}, &typeid(CShopLockerLayer)},
    {"FooterBonus", "bonus_btn", {"CPremiumBoxLayer"}, &typeid(CPremiumBoxLayer)},
    // A player who never bought is offered the first purchase's extra gems over the premium shop.
    {"HeaderPremium", "premiumBtn", {"CPremiumShopPopUp", "CNonBuyersOfferPopup"}, &typeid(CNonBuyersOfferPopup)},
};
INSTANTIATE_TEST_SUITE_P(Buttons, CShopCityButtonTest, testing::ValuesIn(kButtonCases),
                         [](const testing::TestParamInfo<SButtonCase>& info) { return std::string(info.param.name); });

// The footer's shop button counts the running offers on the offers' own badge; an offer of a pack the game does not
// know is not counted.
TEST_F(CShopCityLinksGLTest, TheFooterCountsTheRunningOffersOnTheOffersBadge)
{
    AddOffer(1050, 1000);
    const int nKnown = Offers().CountActiveOffers();
    AddOffer(99999, 5);
    EXPECT_EQ(Offers().CountActiveOffers(), nKnown);
    ASSERT_GE(nKnown, 1);
    // The footer counts once, when its page is made: a new city layer's.
    CCityLayer* pLayer = CCityLayer::Create(TCityLayerInitInfo(true, false, City()->GetHeader()));
    City()->GetOverlayNode()->addChild(pLayer);
    Frames(2);
    auto* pFooter = dynamic_cast<CCityFooter*>(pLayer->GetFooter());
    ASSERT_NE(pFooter, nullptr);
    auto* pPage = dynamic_cast<CCityFooterSlot*>(pFooter->GetIconsList()->GetSlot(0));
    ASSERT_NE(pPage, nullptr);
    auto* pBadge = dynamic_cast<CCounterNotifierOffers*>(pPage->GetMember("shopNotifierOfertas"));
    ASSERT_NE(pBadge, nullptr);
    EXPECT_TRUE(pBadge->isVisible());
    EXPECT_EQ(std::string(pBadge->GetCounter()->getString()), std::to_string(nKnown));
    pLayer->removeFromParentAndCleanup(true);
}

// The non-buyers' offer shown over the premium shop closes alone: no second shop opens under it.
TEST_F(CShopCityLinksGLTest, TheFirstPurchaseOfferOverThePremiumShopClosesAlone)
{
    Tap(CityButton("premiumBtn"));
    Settle();
    auto* pOffer = TopAs<CNonBuyersOfferPopup>();
    ASSERT_NE(pOffer, nullptr);
    CLogCapture log;
    Tap(CityButton("btn"));
    Settle();
    EXPECT_EQ(Pushes(log), std::vector<std::string>{});
    EXPECT_NE(TopAs<CPremiumShopPopUp>(), nullptr);
    EXPECT_EQ(City()->GetStackSize(), 2u);
}
} // namespace
