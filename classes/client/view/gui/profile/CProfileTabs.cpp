#include "classes/client/view/gui/profile/CProfileTabs.h"

#include "classes/client/view/gui/headers/CHeaderCompThreeTabs.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/TutorialEvents.h"
#include "classes/client/view/gui/profile/CProfileInfoLayer.h"
#include "classes/client/view/gui/profile/CProfileLayer.h"
#include "classes/client/view/gui/profile/CTrophiesLayer.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/widgets/WidgetBinding.h"

using WidgetBinding::Slot;

TEvent<CSceneLayer*>& CProfileTabs::OnUncovered = TutorialEvents::ProfileUncovered;

CProfileTabs::~CProfileTabs()
{
    CProfileTabs::Release();
}

bool CProfileTabs::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_pHeader != nullptr)
        (void)m_pHeader->Init(CHeaderCompThreeTabs::THTInitInfo());
    if (m_pTabs == nullptr)
        return true;
    CTabsContainer::TTCInfo container;
    container.header = m_pHeader;
    (void)m_pTabs->Init(container);
    (void)m_pTabs->AddTab({ScreenKit::Make<CProfileLayer>(CBaseSGBLayer::TSGBInitInfo()), "##IDS_WTT_PROFILE##"});
    (void)m_pTabs->AddTab({ScreenKit::Make<CProfileInfoLayer>(CBaseSGBLayer::TSGBInitInfo()), "##IDS_WTT_INFO##"});
    CTrophiesLayer::TLInitInfo trophies;
    trophies.pickSlot = -1;
    (void)m_pTabs->AddTab({ScreenKit::Make<CTrophiesLayer>(trophies), "##IDS_WTT_TROPHY##"});
    m_pTabs->SelectTab(0);
    return true;
}

void CProfileTabs::Release()
{
    if (!IsInitialised())
        return;
    if (m_pHeader != nullptr)
        m_pHeader->Release();
    if (m_pTabs != nullptr)
        m_pTabs->Release();
    CBaseSGBLayer::Release();
}

void CProfileTabs::OnUncoverBegin()
{
    OnUncovered.Fire(this);
}

bool CProfileTabs::onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    if (WidgetBinding::Bind(pName, pNode, {{"tabsContainer", Slot(m_pTabs)}, {"cabeceraTabs", Slot(m_pHeader)}}))
        return true;
    return CBaseSGBLayer::onAssignSGBMemberVariable(pTarget, pName, pNode);
}

THeaderConfig CProfileTabs::GetHeaderConfig()
{
    return ProfileScreens::HeaderConfig(ProfileScreens::Localize("##IDS_GEN_LAB_PROFILE##"));
}
