/*
 * Builds one page of the shop or locker screen by adding a list per category to a tab container,
 * and keeps the locker's new-item counters in step with the player. Init records which category
 * sits behind which tab index in m_tabCategories; the refresh and clear methods work from that
 * map. In the locker a player change leads to RefreshTabCounts, and a header tab change leads to
 * ClearTabCounts for the tab being left. Release clears what is left, then shuts down the
 * container and header. Shop pages connect neither listener and leave the counters alone.
 */
#include "classes/client/view/gui/shop/CShopLockerTab.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/shop/CItemList.h"
#include "classes/client/view/gui/shop/CShopCardPacksList.h"
#include "classes/client/view/gui/shop/CShopLockerItemList.h"
#include "classes/client/view/gui/shop/CShopLockerTabsheader.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/game/CGamePlayer.h"

namespace
{
constexpr int kCardPacks = 8;
// Stands for a group of categories instead of a single one, so code that counts or resets has to
// expand it first.
constexpr int kMore = -1;
} // namespace

CShopLockerTab::~CShopLockerTab()
{
    CShopLockerTab::Release();
}

const std::vector<int>& CShopLockerTab::TabCategories()
{
    // The order fixes the tab positions: index 0 is category 8, index 1 is 10, 2 is 1, 3 is 2 and
    // 4 is the more tab. The header's category list in Init and its kMoreTab index follow the same
    // order, so change them together.
    static const std::vector<int> categories = {kCardPacks, 10, 1, 2, kMore};
    return categories;
}

bool CShopLockerTab::Init(const CSceneLayer::TInitInfo& info)
{
    const TSCLInitInfo& page = WidgetBinding::InfoAs<TSCLInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_bShop = page.isShop;
    m_tabCategories.clear();
    if (m_pContainer != nullptr)
    {
        CTabsContainer::TTCInfo container;
        container.header = m_pHeader;
        (void)m_pContainer->Init(container);
    }
    if (!m_bShop)
    {
        if (CGamePlayer* pPlayer = ScreenKit::Player())
            m_playerChanged.Connect(pPlayer->OnChanged, this, &CShopLockerTab::OnPlayerChanged);
        if (m_pHeader != nullptr)
            m_tabChanged.Connect(m_pHeader->OnTabChanged, this, &CShopLockerTab::OnTabChanged);
    }
    if (m_pHeader != nullptr)
    {
        // The header's Init puts its selected index back to 0, so it has to run before SelectTab
        // below.
        CShopLockerTabsheader::TSCTInitInfo header;
        header.isShop = m_bShop;
        // The card-pack tab never counts offers.
        header.tabCategories = {-1, 10, 1, 2, -1};
        header.moreCategories = {5, 6, 7, 3, 4};
        (void)m_pHeader->Init(header);
    }
    for (int nCategory : TabCategories())
    {
        CSceneLayer* pPage = nullptr;
        // The locker's card packs use the ordinary list with category 8; the carousel is for the
        // shop.
        if (nCategory == kCardPacks && m_bShop)
        {
            CShopCardPacksList::TSCPInitInfo carousel;
            carousel.category = kCardPacks;
            carousel.isShop = true;
            pPage = ScreenKit::Make<CShopCardPacksList>(carousel);
        }
        else
        {
            CItemList::TSILInitInfo list;
            list.category = nCategory;
            list.isShop = m_bShop;
            pPage = ScreenKit::Make<CShopLockerItemList>(list);
        }
        const std::string strTitle = CItemDef::GetShopCategoryText(nCategory == kMore ? kMore : nCategory);
        const int nIndex = m_pContainer != nullptr ? m_pContainer->AddTab({pPage, strTitle, 0}) : -1;
        m_tabCategories[nIndex] = nCategory;
    }
    // OnTabChanged reads this as the tab being left, so it must hold the opening tab before the
    // first press.
    m_nCurrentTab = page.initialTab;
    if (m_pContainer != nullptr)
        m_pContainer->SelectTab(page.initialTab);
    return true;
}

void CShopLockerTab::Release()
{
    // Disconnected first, so that resetting the player's counts below cannot call back into a page
    // that is being torn down.
    m_playerChanged.Disconnect();
    m_tabChanged.Disconnect();
    if (!IsInitialised())
        return;
    if (!m_bShop)
    {
        // ClearTabCounts looks the index up in m_tabCategories, so the map is emptied only after
        // this loop.
        for (const auto& [nIndex, nCategory] : m_tabCategories)
            ClearTabCounts(nIndex);
        if (CGamePlayer* pPlayer = ScreenKit::Player())
            pPlayer->ResetLockerItemCount(-1);
    }
    if (m_pContainer != nullptr)
        m_pContainer->Release();
    if (m_pHeader != nullptr)
        m_pHeader->Release();
    m_tabCategories.clear();
    CBaseSGBLayer::Release();
}

void CShopLockerTab::onEnter()
{
    CBaseSGBLayer::onEnter();
    // Init does not fill the counters; they get their first values here and later ones from
    // OnPlayerChanged.
    if (IsInitialised() && !m_bShop)
        RefreshTabCounts();
}

bool CShopLockerTab::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(
        pName, pNode,
        {{"tabsContainer", WidgetBinding::Slot(m_pContainer)}, {"cabeceraTabs", WidgetBinding::Slot(m_pHeader)}});
}

void CShopLockerTab::RefreshTabCounts()
{
    const CGamePlayer* pPlayer = ScreenKit::Player();
    if (m_bShop || pPlayer == nullptr || m_pHeader == nullptr)
        return;
    for (const auto& [nIndex, nCategory] : m_tabCategories)
    {
        int nCount = 0;
        // The more tab shows a sum: new-item counts of 2, 0, 1, 0 and 0 in its categories give 3.
        if (nCategory == kMore)
            for (int nMore : CItemList::MoreCategories())
                nCount += pPlayer->GetLockerCategoryCount(nMore);
        else
            nCount = pPlayer->GetLockerCategoryCount(nCategory);
        m_pHeader->SetTabCounter(nIndex, nCount);
    }
}

// Resets the player's counts for the category behind a tab; an unknown index is ignored. The
// number in the header stays until RefreshTabCounts runs again.
void CShopLockerTab::ClearTabCounts(int nTabIndex)
{
    const auto it = m_tabCategories.find(nTabIndex);
    CGamePlayer* pPlayer = ScreenKit::Player();
    if (it == m_tabCategories.end() || pPlayer == nullptr)
        return;
    if (it->second != kMore)
        pPlayer->ResetLockerCategoryCount(it->second);
    else
        for (int nMore : {5, 6, 7, 3, 4})
            pPlayer->ResetLockerCategoryCount(nMore);
}

void CShopLockerTab::OnPlayerChanged(CGamePlayer*)
{
    RefreshTabCounts();
}

void CShopLockerTab::OnTabChanged(CTabsController* pHeader)
{
    // Clears before the index is overwritten, so the tab being left loses its counts and the newly
    // opened one keeps them. Going from tab 1 to tab 3 resets category 10 and then stores 3.
    ClearTabCounts(m_nCurrentTab);
    if (pHeader != nullptr)
        m_nCurrentTab = pHeader->GetSelectedTab();
}
