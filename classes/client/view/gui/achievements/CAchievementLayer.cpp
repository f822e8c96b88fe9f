/*
 * Builds the achievements screen from two pages under tabs. Init creates the pages and hands them
 * to the tab helper, which also does the layout binding; Release lets the helper go first and then
 * drops the page pointers.
 */
#include "classes/client/view/gui/achievements/CAchievementLayer.h"

#include "classes/client/view/gui/achievements/CAchievementGottenList.h"
#include "classes/client/view/gui/achievements/CAchievementPendingList.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/common/game/CQuestMgr.h"

CAchievementLayer::~CAchievementLayer()
{
    CAchievementLayer::Release();
}

bool CAchievementLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    // Without working tabs no page is made and both pointers stay null, yet the screen still opens
    // and the visit is reported.
    if (m_tabs.Init())
    {
        m_pPending = ScreenKit::Make<CAchievementPendingList>(CBaseSGBLayer::TSGBInitInfo());
        m_pGotten = ScreenKit::Make<CAchievementGottenList>(CBaseSGBLayer::TSGBInitInfo());
        m_tabs.AddPage(m_pPending, "##IDS_ACHV_PENDING##");
        m_tabs.AddPage(m_pGotten, "##IDS_ACHV_GOT##");
        // Comes after both pages are added; the pending page went in first, so it is the one
        // shown.
        m_tabs.SelectFirst();
    }
    CQuestMgr::OnScreenVisited(CQuestMgr::kScreenAchievements);
    return true;
}

void CAchievementLayer::Release()
{
    if (!IsInitialised())
        return;
    m_tabs.Release();
    m_pPending = nullptr;
    m_pGotten = nullptr;
    CBaseSGBLayer::Release();
}

bool CAchievementLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return m_tabs.Bind(pName, pNode);
}

THeaderConfig CAchievementLayer::GetHeaderConfig()
{
    return ScreenKit::CityHeaderConfig(GameUtils::Localize("##IDS_GEN_ACHV##"));
}
