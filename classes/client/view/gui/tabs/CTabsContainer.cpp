/*
 * Switches the pages of a tabbed screen by moving them between this container and the root scene.
 * AddTab collects the pages in tab order, and a header event or a direct SelectTab call parks the
 * others and hands the chosen one to ShowPage. The index in m_pages is also the header's tab
 * index, so both must be filled in step.
 */
#include "classes/client/view/gui/tabs/CTabsContainer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/tabs/CTabsController.h"

CTabsContainer::~CTabsContainer()
{
    CTabsContainer::Release();
    // Release returns early on a container that is not initialised, so the listener is detached
    // here as well.
    m_tabChanged.Disconnect();
}

bool CTabsContainer::Init(const CSceneLayer::TInitInfo& info)
{
    // When the base refuses but the layer is already initialised, the answer is still true, and
    // the header and its connection stay as they were.
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    // Info of another type gives no header; the pages can then be switched only by direct calls.
    const auto* pInfo = dynamic_cast<const TTCInfo*>(&info);
    m_pHeader = pInfo ? pInfo->header : nullptr;
    if (m_pHeader)
        m_tabChanged.Connect(m_pHeader->OnTabChanged, this, &CTabsContainer::OnTabChanged);
    return IsInitialised();
}

void CTabsContainer::Release()
{
    if (!IsInitialised())
        return;
    m_tabChanged.Disconnect();
    // The member list is emptied before the pages go, so code reached while they are released
    // finds no pages in GetPages.
    std::vector<CSceneLayer*> pages;
    pages.swap(m_pages);
    for (CSceneLayer* pPage : pages)
        if (auto* pLayer = dynamic_cast<CBaseSGBLayer*>(pPage))
            CBaseSGBLayer::ReturnToPool(pLayer);
        else if (pPage != nullptr)
            pPage->removeFromParentAndCleanup(true);
    m_pHeader = nullptr;
    CBaseSGBLayer::Release();
}

// Returns the new tab's index, which is the page count before the push. With two pages present, a
// tab without a page gets index 2 and a disabled button, and its null entry keeps later indices
// aligned. A real page is hidden until ShowPage.
int CTabsContainer::AddTab(const TTabInfo& tab)
{
    const int nIndex = static_cast<int>(m_pages.size());
    if (m_pHeader)
    {
        m_pHeader->SetTabEnabled(nIndex, tab.page != nullptr);
        m_pHeader->SetTabTitle(nIndex, tab.titleKey.c_str());
        m_pHeader->SetTabCounter(nIndex, tab.counter);
    }
    m_pages.push_back(tab.page);
    if (tab.page != nullptr)
    {
        // A page from the screen's own layout may come with a parent.
        GameUtils::ReparentNode(tab.page, this, tab.page->getZOrder(), false);
        tab.page->setVisible(false);
    }
    return nIndex;
}

void CTabsContainer::SelectTab(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_pages.size()))
    {
        g_pLogFunc("WARN", "CTabsContainer::SelectTab(): tab %d of %d pages: nothing changed", nIndex,
                   static_cast<int>(m_pages.size()));
        return;
    }
    // The page may be null: the other pages are still parked, and ShowPage then returns at once,
    // leaving none of the pages in the container.
    CSceneLayer* pPage = m_pages[static_cast<size_t>(nIndex)];
    CGameScene* pParking = CGameViewDirector::RootScene();
    for (CSceneLayer* pOther : m_pages)
        if (pOther != nullptr && pOther != pPage)
            GameUtils::ReparentNode(pOther, pParking, pOther->getZOrder(), false);
    if (m_pHeader)
        m_pHeader->SetTabEnabled(nIndex, false);
    ShowPage(pPage);
}

void CTabsContainer::ShowPage(CSceneLayer* pPage)
{
    if (pPage == nullptr)
        return;
    if (pPage->getParent() != this)
        GameUtils::ReparentNode(pPage, this, 0, false);
    // Also for a page added straight into the container.
    GameUtils::SetTouchPriority(pPage, getTouchPriority() + 1);
    // The page is already in the container, with its touch priority set and visible, by the time
    // OnActivated runs.
    pPage->setVisible(true);
    pPage->OnActivated();
}

void CTabsContainer::OnTabChanged(CTabsController* pHeader)
{
    if (pHeader != nullptr)
        SelectTab(pHeader->GetSelectedTab());
}
