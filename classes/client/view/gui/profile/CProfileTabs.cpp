/*
 * Builds the profile screen out of three pages under one tab header and leaves the switching
 * between them to m_tabs. Init adds the pages in display order and selects the first; coming back
 * to the screen fires an event that others can listen to.
 */
#include "classes/client/view/gui/profile/CProfileTabs.h"

#include "classes/client/view/gui/headers/CHeaderCompThreeTabs.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/TutorialEvents.h"
#include "classes/client/view/gui/profile/CProfileInfoLayer.h"
#include "classes/client/view/gui/profile/CProfileLayer.h"
#include "classes/client/view/gui/profile/CTrophiesLayer.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"

// A second name for the same event object, so listeners added through either name are called.
TEvent<CSceneLayer*>& CProfileTabs::OnUncovered = TutorialEvents::ProfileUncovered;

CProfileTabs::CProfileTabs() : m_tabs(CScreenTabs::Of<CHeaderCompThreeTabs>("cabeceraTabs"))
{
}

CProfileTabs::~CProfileTabs()
{
    CProfileTabs::Release();
}

bool CProfileTabs::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    // When the tabs cannot be set up the screen still counts as opened, only without pages.
    if (!m_tabs.Init())
        return true;
    m_tabs.AddPage(ScreenKit::Make<CProfileLayer>(CBaseSGBLayer::TSGBInitInfo()), "##IDS_WTT_PROFILE##");
    m_tabs.AddPage(ScreenKit::Make<CProfileInfoLayer>(CBaseSGBLayer::TSGBInitInfo()), "##IDS_WTT_INFO##");
    CTrophiesLayer::TLInitInfo trophies;
    trophies.pickSlot = -1;
    m_tabs.AddPage(ScreenKit::Make<CTrophiesLayer>(trophies), "##IDS_WTT_TROPHY##");
    // Comes after the pages are added, as there is nothing to select before.
    m_tabs.SelectFirst();
    return true;
}

void CProfileTabs::Release()
{
    if (!IsInitialised())
        return;
    // The tabs are released while the layer that holds them is still initialised.
    m_tabs.Release();
    CBaseSGBLayer::Release();
}

void CProfileTabs::OnUncoverBegin()
{
    OnUncovered.Fire(this);
}

bool CProfileTabs::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return m_tabs.Bind(pName, pNode);
}

CHeaderCompThreeTabs* CProfileTabs::GetHeader() const
{
    return m_tabs.GetHeaderAs<CHeaderCompThreeTabs>();
}

THeaderConfig CProfileTabs::GetHeaderConfig()
{
    return ProfileScreens::HeaderConfig(ProfileScreens::Localize("##IDS_GEN_LAB_PROFILE##"));
}
