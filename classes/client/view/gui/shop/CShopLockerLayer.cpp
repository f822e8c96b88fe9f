/*
 * Presents the shop and the locker as two tabs under one header. Init sets up the header, hands it
 * to the tabs container, adds a CShopLockerTab for each page and selects the shop. The tab indices
 * AddTab returns are kept, since the counter and the first selection address tabs by them. Player
 * change events keep the locker tab's count current until Release disconnects them.
 */
#include "classes/client/view/gui/shop/CShopLockerLayer.h"

#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/shop/CShopLockerTab.h"
#include "classes/client/view/gui/shop/LayoutBindings.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CQuestMgr.h"

namespace
{
} // namespace

CShopLockerLayer::~CShopLockerLayer()
{
    CShopLockerLayer::Release();
}

bool CShopLockerLayer::Init(const CSceneLayer::TInitInfo& info)
{
    const TSLLInitInfo& screen = WidgetBinding::InfoAs<TSLLInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_pHeader != nullptr)
    {
        CHeaderCompTabs::THTInitInfo header;
        header.pageLayer = this;
        header.counterLook = CCounterNotifier::kLookColoured;
        (void)m_pHeader->Init(header);
    }
    if (m_pContainer != nullptr)
    {
        CTabsContainer::TTCInfo container;
        container.header = m_pHeader;
        (void)m_pContainer->Init(container);
        const char* const kTitles[2] = {"##IDS_GEN_SHOP##", "##IDS_GEN_LOCKER##"};
        int nIndices[2] = {0, 1};
        for (int i = 0; i < 2; ++i)
        {
            CShopLockerTab::TSCLInitInfo page;
            // Pass 0 makes the shop page and pass 1 the locker, matching the order of kTitles;
            // both get the same initial category tab.
            page.isShop = i == 0;
            page.initialTab = screen.initialTab;
            CShopLockerTab* pPage = ScreenKit::Make<CShopLockerTab>(page);
            nIndices[i] = m_pContainer->AddTab({pPage, kTitles[i], 0});
        }
        m_nShopTab = nIndices[0];
        m_nLockerTab = nIndices[1];
    }
    CGamePlayer* pPlayer = ScreenKit::Player();
    // Called by hand for the starting count, after m_nLockerTab has its final value; without a
    // player the count is 0.
    OnPlayerChanged(pPlayer);
    if (pPlayer != nullptr)
        m_playerChanged.Connect(pPlayer->OnChanged, this, &CShopLockerLayer::OnPlayerChanged);
    // Comes last of the tab steps, so both pages and the locker's count are in place when the shop
    // page is selected.
    if (m_pContainer != nullptr)
        m_pContainer->SelectTab(m_nShopTab);
    CQuestMgr::OnScreenVisited(CQuestMgr::kScreenShop);
    return true;
}

void CShopLockerLayer::Release()
{
    // Runs before the guard so that the player cannot call a layer that failed Init or is being
    // destroyed.
    m_playerChanged.Disconnect();
    if (!IsInitialised())
        return;
    // The container was given the header, so it is released first.
    if (m_pContainer != nullptr)
        m_pContainer->Release();
    if (m_pHeader != nullptr)
        m_pHeader->Release();
    CBaseSGBLayer::Release();
}

bool CShopLockerLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return TLayoutBinding<CShopLockerLayer>::Bind(pName, pNode,
                                                  {.cabeceraTabs = m_pHeader, .tabsContainer = m_pContainer});
}

sg2d::extension::SEL_SGControlHandler CShopLockerLayer::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                      sg2d::SGString* pName)
{
    return TLayoutBinding<CShopLockerLayer>::Resolve(pName);
}

THeaderConfig CShopLockerLayer::GetHeaderConfig()
{
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.mode = THeaderConfig::kModeReduced;
    config.cityName = IGameLocalization::Get().Localize("##IDS_GEN_LAB_SHOP##");
    config.boostFooterShown = false;
    config.boostFooterAnimated = true;
    config.eventBadgeVisible = false;
    return config;
}

void CShopLockerLayer::OnPlayerChanged(CGamePlayer* pPlayer)
{
    if (m_pHeader != nullptr)
        m_pHeader->SetTabCounter(m_nLockerTab, pPlayer != nullptr ? pPlayer->GetTotalLockerItemCount() : 0);
}
