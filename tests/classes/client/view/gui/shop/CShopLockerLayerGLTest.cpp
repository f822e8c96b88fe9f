#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/components/CCustomLabelTTF.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/kit/CCounterNotifierOffers.h"
#include "classes/client/view/gui/shop/CSafetyBoxSlot.h"
#include "classes/client/view/gui/shop/CShopBackList.h"
#include "classes/client/view/gui/shop/CShopCategorySlot.h"
#include "classes/client/view/gui/shop/CShopLockerItemList.h"
#include "classes/client/view/gui/shop/CShopLockerLayer.h"
#include "classes/client/view/gui/shop/CShopLockerTab.h"
#include "classes/client/view/gui/shop/CShopLockerTabsheader.h"
#include "classes/client/view/gui/shop/CShopPackSlot.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/GameUtils.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <set>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"
#include "tests/support/NodeBounds.h"

namespace
{
class CShopLockerLayerGLTest : public shop_test::ShopGLTest
{
protected:
    CShopLockerLayer* OpenShop(int nInitialTab = 0)
    {
        CShopLockerLayer::TSLLInitInfo info;
        info.initialTab = nInitialTab;
        return Open<CShopLockerLayer>(TLayoutClassName<CShopLockerLayer>::kName, info);
    }
    static CShopLockerTab* Page(CShopLockerLayer* pShop, int nPage)
    {
        return dynamic_cast<CShopLockerTab*>(pShop->GetContainer()->GetPages()[static_cast<size_t>(nPage)]);
    }
    static CSceneLayer* CategoryPage(CShopLockerTab* pTab, int nTab)
    {
        return pTab->GetContainer()->GetPages()[static_cast<size_t>(nTab)];
    }
    // The rows from the top of the list down (the list keeps the last added first).
    static std::vector<CBaseSGBSlot*> Rows(CItemList* pList)
    {
        std::vector<CBaseSGBSlot*> rows;
        CScrollList* pScroll = pList->GetList()->GetList();
        for (int i = pScroll->GetSlotCount() - 1; i >= 0; --i)
            rows.push_back(pScroll->GetSlot(i));
        return rows;
    }
    // Selects a category tab by its button, as the player does.
    void PressCategory(CShopLockerTab* pTab, int nTab)
    {
        Tap(pTab->GetHeader()->GetButton(nTab));
        Settle();
    }
};

struct STabCase
{
    const char* name;
    int nInitialTab;
    int nCategory;
};

class CShopLockerInitialTabTest : public CShopLockerLayerGLTest, public testing::WithParamInterface<STabCase>
{
};

// Both pages open on the chosen category; the screen itself always opens on the shop.
TEST_P(CShopLockerInitialTabTest, BothPagesOpenOnTheInitialCategory)
{
    CShopLockerLayer* pShop = OpenShop(GetParam().nInitialTab);
    ASSERT_NE(pShop, nullptr);
    EXPECT_EQ(Top(), pShop);
    const auto& pages = pShop->GetContainer()->GetPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0]->isVisible() && pages[0]->getParent() == pShop->GetContainer());
    EXPECT_NE(pages[1]->getParent(), pShop->GetContainer());
    for (int nPage = 0; nPage < 2; ++nPage)
    {
        CShopLockerTab* pTab = Page(pShop, nPage);
        ASSERT_NE(pTab, nullptr);
        EXPECT_EQ(pTab->IsShop(), nPage == 0);
        EXPECT_EQ(pTab->GetCurrentTab(), GetParam().nInitialTab);
        auto* pList = dynamic_cast<CItemList*>(CategoryPage(pTab, GetParam().nInitialTab));
        if (pList != nullptr)
        {
            EXPECT_EQ(pList->GetCategory(), GetParam().nCategory);
        }
        EXPECT_TRUE(CategoryPage(pTab, GetParam().nInitialTab)->isVisible());
    }
    EXPECT_EQ(pShop->GetHeaderConfig().mode, 2);
    EXPECT_EQ(pShop->GetHeaderConfig().cityName, L("##IDS_GEN_LAB_SHOP##"));
    EXPECT_EQ(Blocks(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tabs, CShopLockerInitialTabTest,
                         testing::Values(STabCase{"CardPacks", 0, 8}, STabCase{"SafetyBoxes", 1, 10}),
                         [](const testing::TestParamInfo<STabCase>& info) { return std::string(info.param.name); });

// The shop's tabs count the running offers of their categories: the more tab sums its five, the card-pack tab
// never counts; the locker shows none.
TEST_F(CShopLockerLayerGLTest, OfferBadgesCountTheRunningOffersOfEachTab)
{
    AddOffer(1043, 5);                       // category 5
    AddOffer(1043, 6);                       // a second of category 5
    AddOffer(1030, 1);                       // category 3
    AddOffer(1060, 10);                      // a card pack
    AddOffer(1050, 100);                     // objects
    AddOffer(9999, 1);                       // no such pack: never counted
    AddOffer(1010, 4, ScreenKit::Now() - 1); // over
    CShopLockerLayer* pShop = OpenShop();
    ASSERT_NE(pShop, nullptr);
    CShopLockerTabsheader* pShopTabs = Page(pShop, 0)->GetHeader();
    // The new game's starter pack offer (a safety box) runs too.
    const bool kShown[5] = {false, true, false, true, true};
    const int kCounts[5] = {0, 1, 0, 1, 3};
    for (int i = 0; i < 5; ++i)
    {
        CCounterNotifierOffers* pBadge = pShopTabs->GetOfferBadge(i);
        ASSERT_NE(pBadge, nullptr) << i;
        EXPECT_EQ(pBadge->isVisible(), kShown[i]) << i;
        if (kShown[i])
        {
            EXPECT_EQ(std::string(pBadge->GetCounter()->getString()), std::to_string(kCounts[i])) << i;
        }
        EXPECT_FALSE(Page(pShop, 1)->GetHeader()->GetOfferBadge(i)->isVisible()) << i;
    }
    EXPECT_EQ(Offers().CountActiveOffers(), 6);
}

TEST_F(CShopLockerLayerGLTest, TwoTabPressesInOneFrameChangeTheTabOnce)
{
    CShopLockerLayer* pShop = OpenShop();
    CShopLockerTab* pTab = Page(pShop, 0);
    CShopLockerTabsheader* pHeader = pTab->GetHeader();
    pHeader->OnTabPressed(pHeader->GetButton(2));
    pHeader->OnTabPressed(pHeader->GetButton(3));
    EXPECT_EQ(pHeader->GetSelectedTab(), 2);
    EXPECT_TRUE(CategoryPage(pTab, 2)->isVisible());
    EXPECT_NE(CategoryPage(pTab, 3)->getParent(), pTab->GetContainer());
    Step();
    pHeader->OnTabPressed(pHeader->GetButton(3));
    EXPECT_EQ(pHeader->GetSelectedTab(), 3);
}

// Leaving a locker tab clears the new-item counts of its categories (the more tab's five), and leaving the screen
// every count.
TEST_F(CShopLockerLayerGLTest, TheLockerClearsNewItemCountsAsTabsAreLeft)
{
    Player().ChangeResource(320, 1); // category 5
    Player().ChangeResource(300, 2); // category 3
    Player().ChangeResource(110, 1); // category 2
    EXPECT_EQ(PlayerObject().GetTotalLockerItemCount(), 4);
    CShopLockerLayer* pShop = OpenShop();
    EXPECT_EQ(pShop->GetHeader()->GetNotifier(1)->GetCount(), 4);
    pShop->GetContainer()->SelectTab(1);
    Settle();
    CShopLockerTab* pLocker = Page(pShop, 1);
    pLocker->GetHeader()->OnTabPressed(pLocker->GetHeader()->GetButton(4));
    Step();
    EXPECT_EQ(pLocker->GetHeader()->GetNotifier(4)->GetCount(), 3);
    pLocker->GetHeader()->OnTabPressed(pLocker->GetHeader()->GetButton(3));
    Step();
    EXPECT_EQ(PlayerObject().GetLockerCategoryCount(5), 0);
    EXPECT_EQ(PlayerObject().GetLockerCategoryCount(3), 0);
    EXPECT_EQ(PlayerObject().GetLockerCategoryCount(2), 1);
    EXPECT_EQ(pShop->GetHeader()->GetNotifier(1)->GetCount(), 1);
    ASSERT_TRUE(ScreenKit::RemoveFromCity(pShop));
    Settle();
    EXPECT_EQ(PlayerObject().GetTotalLockerItemCount(), 0);
    EXPECT_EQ(PlayerObject().GetLockerItemCount(110), 0);
}

// The shop's objects page shows the coins above its list and follows them; the locker's has no strip; a page given
// back has its list's room again.
TEST_F(CShopLockerLayerGLTest, TheShopsObjectsPageShowsTheCoinsStrip)
{
    CShopLockerLayer* pShop = OpenShop();
    auto* pObjects = dynamic_cast<CShopLockerItemList*>(CategoryPage(Page(pShop, 0), 3));
    auto* pLockerObjects = dynamic_cast<CShopLockerItemList*>(CategoryPage(Page(pShop, 1), 3));
    ASSERT_NE(pObjects, nullptr);
    ASSERT_NE(pLockerObjects, nullptr);
    EXPECT_TRUE(pObjects->GetCoinsStrip()->isVisible());
    EXPECT_FALSE(pLockerObjects->GetCoinsStrip()->isVisible());
    const float fStrip = pObjects->GetCoinsStrip()->getContentSize().height;
    EXPECT_FLOAT_EQ(pObjects->GetList()->getPositionY(), fStrip);
    EXPECT_FLOAT_EQ(pObjects->GetList()->GetList()->getViewSize().height, 348.0f - fStrip);
    EXPECT_EQ(Text(pObjects->GetCoinsLabel()), GameUtils::FormatNumber(Player().GetCoins(), 1));
    Player().AddCoins(-1500);
    EXPECT_EQ(Text(pObjects->GetCoinsLabel()), GameUtils::FormatNumber(Player().GetCoins(), 1));
    pObjects->Release();
    EXPECT_FLOAT_EQ(pObjects->GetList()->getPositionY(), 0.0f);
    EXPECT_FLOAT_EQ(pObjects->GetList()->GetList()->getViewSize().height, 348.0f);
}

// The shop lists the available packs of a category that a video does not give, in their order; category 10 in safety
// box rows.
TEST_F(CShopLockerLayerGLTest, ShopListsHoldTheCategorysAvailablePacks)
{
    CShopLockerLayer* pShop = OpenShop(1);
    auto* pBoxes = dynamic_cast<CItemList*>(CategoryPage(Page(pShop, 0), 1));
    ASSERT_NE(pBoxes, nullptr);
    std::vector<int32_t> ids;
    for (CBaseSGBSlot* pRow : Rows(pBoxes))
    {
        auto* pBox = dynamic_cast<CSafetyBoxSlot*>(pRow);
        ASSERT_NE(pBox, nullptr);
        ids.push_back(pBox->GetItem()->GetID());
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{5450, 1200, 1201, 1202}));
    PressCategory(Page(pShop, 0), 2);
    auto* pResources = dynamic_cast<CItemList*>(CategoryPage(Page(pShop, 0), 2));
    ids.clear();
    for (CBaseSGBSlot* pRow : Rows(pResources))
        ids.push_back(dynamic_cast<CShopPackSlot*>(pRow)->GetItem()->GetID());
    // 1010 and 1020 are given by videos; the gem packs are the premium shop's; 1014 sells the energy drink.
    EXPECT_EQ(ids, (std::vector<int32_t>{1011, 1012, 1021, 1014}));
}

// The more tab lists a slot per further category; in the locker only those the player holds items of.
TEST_F(CShopLockerLayerGLTest, TheMoreTabListsItsCategories)
{
    Player().ChangeResource(330, 1); // category 7
    CShopLockerLayer* pShop = OpenShop();
    for (int nPage = 0; nPage < 2; ++nPage)
    {
        pShop->GetContainer()->SelectTab(nPage);
        Settle();
        PressCategory(Page(pShop, nPage), 4);
        std::vector<int> categories;
        for (CBaseSGBSlot* pRow : Rows(dynamic_cast<CItemList*>(CategoryPage(Page(pShop, nPage), 4))))
            categories.push_back(dynamic_cast<CShopCategorySlot*>(pRow)->GetCategory());
        const std::vector<int> expected = nPage == 0 ? std::vector<int>{3, 7, 6, 5, 4} : std::vector<int>{7};
        EXPECT_EQ(categories, expected) << nPage;
    }
}

// A category slot opens its category's list as a screen; in the locker it clears the category's new items, in the
// shop it never counts them.
TEST_F(CShopLockerLayerGLTest, ACategorySlotOpensItsList)
{
    Player().ChangeResource(330, 2);
    CShopLockerLayer* pShop = OpenShop();
    for (int nPage = 0; nPage < 2; ++nPage)
    {
        pShop->GetContainer()->SelectTab(nPage);
        Settle();
        PressCategory(Page(pShop, nPage), 4);
        auto* pList = dynamic_cast<CItemList*>(CategoryPage(Page(pShop, nPage), 4));
        CShopCategorySlot* pSlot = nullptr;
        for (CBaseSGBSlot* pRow : Rows(pList))
            if (dynamic_cast<CShopCategorySlot*>(pRow)->GetCategory() == 7)
                pSlot = dynamic_cast<CShopCategorySlot*>(pRow);
        ASSERT_NE(pSlot, nullptr) << nPage;
        EXPECT_EQ(pSlot->GetNotifier()->GetCount(), nPage == 0 ? 0 : 2) << nPage;
        pSlot->OnTapped();
        Settle();
        auto* pBack = TopAs<CShopBackList>();
        ASSERT_NE(pBack, nullptr) << nPage;
        EXPECT_EQ(pBack->GetCategory(), 7);
        EXPECT_EQ(pBack->IsShop(), nPage == 0);
        EXPECT_EQ(pBack->GetHeaderConfig().mode, 3);
        EXPECT_EQ(pBack->GetHeaderConfig().cityName, L(CItemDef::GetShopCategoryText(7)));
        EXPECT_EQ(pBack->GetHeaderConfig().title, L("##IDS_GEN_SHOP##"));
        EXPECT_EQ(PlayerObject().GetLockerCategoryCount(7), nPage == 0 ? 2 : 0) << nPage;
        ASSERT_TRUE(ScreenKit::RemoveFromCity(pBack));
        Settle();
        EXPECT_EQ(Top(), pShop);
    }
}

// The locker lists what the player holds of the category, packs first; an item without a definition is left out.
TEST_F(CShopLockerLayerGLTest, TheLockerListsWhatIsHeld)
{
    CLogCapture log;
    Player().ChangeResource(1200, 2);
    Player().ChangeResource(1202, 1);
    // A held item the content no longer defines (an old record's) is left out.
    const auto* pHeld = Player().FindLockerPack(10);
    ASSERT_NE(pHeld, nullptr);
    const_cast<std::map<int32_t, int32_t>*>(pHeld)->emplace(99999, 1);
    CShopLockerLayer* pShop = OpenShop(1);
    auto* pBoxes = dynamic_cast<CItemList*>(CategoryPage(Page(pShop, 1), 1));
    pShop->GetContainer()->SelectTab(1);
    Settle();
    std::vector<int32_t> ids;
    for (CBaseSGBSlot* pRow : Rows(pBoxes))
    {
        auto* pBox = dynamic_cast<CSafetyBoxSlot*>(pRow);
        ASSERT_NE(pBox, nullptr);
        EXPECT_TRUE(pBox->IsLocker());
        EXPECT_EQ(pBox->GetNotifier()->GetCount(), PlayerObject().GetLockerItemCount(pBox->GetItem()->GetID()));
        ids.push_back(pBox->GetItem()->GetID());
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{1200, 1202}));
    EXPECT_TRUE(log.Contains("WARN: CItemList: locker item 99999 has no definition: not listed"));
}

// A closed shop is parked with its pages and lists, and opens again from them, as it opened the first time.
TEST_F(CShopLockerLayerGLTest, AClosedShopOpensAgainFromItsPools)
{
    CShopLockerLayer* pFirst = OpenShop(1);
    ASSERT_NE(pFirst, nullptr);
    const std::set<CShopLockerTab*> firstPages = {Page(pFirst, 0), Page(pFirst, 1)};
    ASSERT_TRUE(ScreenKit::RemoveFromCity(pFirst));
    Settle();
    EXPECT_EQ(City()->GetStackSize(), 1u);
    CShopLockerLayer* pSecond = OpenShop(0);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond, pFirst);
    EXPECT_EQ(Top(), pSecond);
    ASSERT_EQ(pSecond->GetContainer()->GetPages().size(), 2u);
    EXPECT_EQ((std::set<CShopLockerTab*>{Page(pSecond, 0), Page(pSecond, 1)}), firstPages);
    EXPECT_TRUE(Page(pSecond, 0)->IsShop());
    EXPECT_FALSE(Page(pSecond, 1)->IsShop());
    for (int nPage = 0; nPage < 2; ++nPage)
    {
        EXPECT_EQ(Page(pSecond, nPage)->GetCurrentTab(), 0);
        EXPECT_EQ(Page(pSecond, nPage)->GetContainer()->GetPages().size(), 5u);
    }
    EXPECT_EQ(Blocks(), 0);
}

struct SEmptyCase
{
    const char* name;
    bool bHeld;
};

class CLockerEmptyTextTest : public CShopLockerLayerGLTest, public testing::WithParamInterface<SEmptyCase>
{
};

// A locker page that lists nothing says what it will hold; one with rows, and every shop page, do not show it.
TEST_P(CLockerEmptyTextTest, AnEmptyLockerPageSaysSo)
{
    const auto* pHeld = Player().FindLockerPack(10);
    if (pHeld != nullptr)
        const_cast<std::map<int32_t, int32_t>*>(pHeld)->clear();
    if (GetParam().bHeld)
        Player().ChangeResource(1200, 1);
    CShopLockerLayer* pShop = OpenShop(1);
    ASSERT_NE(pShop, nullptr);
    pShop->GetContainer()->SelectTab(1);
    Settle();
    auto* pLocker = dynamic_cast<CItemList*>(CategoryPage(Page(pShop, 1), 1));
    auto* pShopPage = dynamic_cast<CItemList*>(CategoryPage(Page(pShop, 0), 1));
    ASSERT_NE(pLocker, nullptr);
    ASSERT_NE(pShopPage, nullptr);
    ASSERT_NE(pLocker->GetEmptyLabel(), nullptr);
    EXPECT_EQ(Rows(pLocker).empty(), !GetParam().bHeld);
    EXPECT_EQ(pLocker->GetEmptyLabel()->isVisible(), !GetParam().bHeld);
    if (!GetParam().bHeld)
    {
        EXPECT_EQ(Text(pLocker->GetEmptyLabel()), L("##IDS_LOCKER_EMPTY##"));
        EXPECT_NE(Text(pLocker->GetEmptyLabel()), "##IDS_LOCKER_EMPTY##");
        // The text reads whole, centred across the screen.
        const NodeBounds::SBox text = NodeBounds::TextBox(pLocker->GetEmptyLabel());
        ASSERT_FALSE(text.IsEmpty());
        EXPECT_TRUE(text.Inside(NodeBounds::ScreenBox())) << text;
        EXPECT_NEAR((text.fLeft + text.fRight) / 2, NodeBounds::ScreenBox().fRight / 2, 1.0f) << text;
    }
    EXPECT_TRUE(pShopPage->GetEmptyLabel() == nullptr || !pShopPage->GetEmptyLabel()->isVisible());
    EXPECT_EQ(Blocks(), 0);
}

INSTANTIATE_TEST_SUITE_P(Held, CLockerEmptyTextTest,
                         testing::Values(SEmptyCase{"Nothing", false}, SEmptyCase{"ABox", true}),
                         [](const testing::TestParamInfo<SEmptyCase>& info) { return std::string(info.param.name); });
} // namespace
