#include "classes/client/view/gui/achievements/CAchievementLayer.h"

#include "classes/client/view/gui/achievements/CAchievementGottenList.h"
#include "classes/client/view/gui/achievements/CAchievementPendingList.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/widgets/WidgetBinding.h"
#include "classes/common/game/CQuestMgr.h"

using WidgetBinding::Slot;

CAchievementLayer::~CAchievementLayer()
{
    CAchievementLayer::Release();
}

bool CAchievementLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_pHeader != nullptr)
        (void)m_pHeader->Init(CHeaderCompTabs::THTInitInfo());
    if (m_pTabs != nullptr)
    {
        CTabsContainer::TTCInfo container;
        container.header = m_pHeader;
        (void)m_pTabs->Init(container);
        m_pPending = ScreenKit::Make<CAchievementPendingList>(CBaseSGBLayer::TSGBInitInfo());
        m_pGotten = ScreenKit::Make<CAchievementGottenList>(CBaseSGBLayer::TSGBInitInfo());
        (void)m_pTabs->AddTab({m_pPending, "##IDS_ACHV_PENDING##", 0});
        (void)m_pTabs->AddTab({m_pGotten, "##IDS_ACHV_GOT##", 0});
        m_pTabs->SelectTab(0);
    }
    CQuestMgr::OnScreenVisited(kScreenId);
    return true;
}

void CAchievementLayer::Release()
{
    if (!IsInitialised())
        return;
    if (m_pTabs != nullptr)
        m_pTabs->Release();
    if (m_pHeader != nullptr)
        m_pHeader->Release();
    m_pPending = nullptr;
    m_pGotten = nullptr;
    CBaseSGBLayer::Release();
}

bool CAchievementLayer::onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    if (WidgetBinding::Bind(pName, pNode, {{"cabeceraTabs", Slot(m_pHeader)}, {"tabsContainer", Slot(m_pTabs)}}))
        return true;
    return CBaseSGBLayer::onAssignSGBMemberVariable(pTarget, pName, pNode);
}

THeaderConfig CAchievementLayer::GetHeaderConfig()
{
    return ScreenKit::CityHeaderConfig(GameUtils::Localize("##IDS_GEN_ACHV##"));
}
