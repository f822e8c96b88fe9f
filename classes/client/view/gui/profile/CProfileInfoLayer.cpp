/*
 * Builds a scrolling page of four information panels and captions its two buttons. Init creates
 * the panels once, by handing the list one set-up record per panel; the page itself passes them no
 * player data. Entering the page reports the visit to the quest manager.
 */
#include "classes/client/view/gui/profile/CProfileInfoLayer.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotGeneral.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotNickServer.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotProduction.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotResources.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/game/CQuestMgr.h"
#include "extensions/GUI/SGControlButton.h"

using WidgetBinding::Slot;

CProfileInfoLayer::~CProfileInfoLayer()
{
    CProfileInfoLayer::Release();
}

void CProfileInfoLayer::onEnter()
{
    CBaseSGBLayer::onEnter();
    // Reported on every entry, not just when the page is first made.
    CQuestMgr::OnScreenVisited(CQuestMgr::kScreenProfileInfo);
}

bool CProfileInfoLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_pList != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        // This list is set to scroll only, unlike the editors' grid, whose slots take touches too.
        list.touchMode = CScrollList::kTouchScroll;
        (void)m_pList->Init(list);
        const CProfileInfoSlotGeneral::TSlotInitInfo general;
        const CProfileInfoSlotResources::TSlotInitInfo resources;
        const CProfileInfoSlotProduction::TSlotInitInfo production;
        const CProfileInfoSlotNickServer::TSlotInitInfo account;
        // The records have different types, so the loop goes through base pointers; a list of base
        // values would cut each down to its base part. Their order here is the order in which the
        // panels are added.
        for (const CBaseSGBSlot::TSlotInitInfoBase* pPanel :
             std::initializer_list<const CBaseSGBSlot::TSlotInitInfoBase*>{&general, &resources, &production, &account})
            (void)m_pList->AddSlot(*pPanel, false);
    }
    if (m_pBoost != nullptr)
        (void)SetupButton(m_pBoost, ProfileScreens::Localize("##IDS_BT_BOOST##").c_str(), nullptr);
    if (m_pStats != nullptr)
        (void)SetupButton(m_pStats, ProfileScreens::Localize("##IDS_WTT_STATS##").c_str(), nullptr);
    return true;
}

void CProfileInfoLayer::Release()
{
    // The list is released before the base, and only while the page is initialised.
    if (IsInitialised() && m_pList != nullptr)
        m_pList->Release();
    CBaseSGBLayer::Release();
}

sg2d::extension::SEL_SGControlHandler CProfileInfoLayer::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                       sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "onShowStats"))
        return sgcontrol_selector(CProfileInfoLayer::OnShowStats);
    if (WidgetBinding::Is(pName, "onShowPowerups"))
        return sgcontrol_selector(CProfileInfoLayer::OnShowPowerups);
    // Any other control name gets no handler from this page.
    return nullptr;
}

bool CProfileInfoLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(
        pName, pNode,
        {{"list", Slot(m_pList)}, {"btn_potenciadores", Slot(m_pBoost)}, {"btn_estadisticas", Slot(m_pStats)}});
}
