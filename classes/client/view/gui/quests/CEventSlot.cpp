/*
 * Fills one row of the event list from its event and definition, and opens the event's information
 * screen on a tap. Init keeps a copy of the init info, picks colour, countdown and shader by
 * section, then sets the texts, badge, icon and new marker. OnTapped works from that copy, and
 * Release clears it. Rows are pooled, so a look that depends on the section is set again on each
 * full Init.
 */
#include "classes/client/view/gui/quests/CEventSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/resources/CShaderMgr.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/quests/CEventInfo.h"
#include "classes/client/view/gui/quests/EventScreens.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/event/CEventData.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using namespace sg2d;
using WidgetBinding::Slot;

namespace
{
constexpr sgColor3B kWhite = {255, 255, 255};
} // namespace

CEventSlot::~CEventSlot()
{
    CEventSlot::Release();
}

bool CEventSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const SESInitInfo& slotInfo = WidgetBinding::InfoAs<SESInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    // Copied whole because OnTapped needs the event and the list long after Init has returned.
    m_info = slotInfo;
    // The touch highlight shows only while the row is pressed.
    if (m_pPressed != nullptr)
        m_pPressed->setVisible(false);
    SetHighlight(m_pPressed);
    const CEventData* pEvent = m_info.event;
    const CEventDef* pDef = pEvent != nullptr ? pEvent->GetEventDef() : nullptr;
    if (pDef == nullptr)
    {
        g_pLogFunc("WARN", "CEventSlot::Init(): a row without an event or its definition");
        // Still a success: the row stays in the list and is released like the others, but its
        // texts, icon and countdown are not set.
        return true;
    }
    CTimerComponent::STCInitInfo timer;
    // Time already overrun is clamped: -5 seconds left gives 0, while 120 stays 120.
    timer.nSeconds = pEvent->GetTimeLeft() > 0 ? pEvent->GetTimeLeft() : 0;
    timer.bRun = true;
    timer.nMode = CTimerComponent::kCompletableTask;
    const bool bRanked = pDef->IsRanked();
    sgColor3B colour = kWhite;
    // A ranked event has its own colour only while it runs; once its reward waits it takes the
    // ready colour like the rest. Past rows reach the default, which keeps white and sets the
    // countdown to 0.
    switch (m_info.section)
    {
    case kRunning:
        colour = bRanked ? EventScreens::kRankedColour : EventScreens::kRunningColour;
        break;
    case kToCollect:
        colour = EventScreens::kReadyColour;
        break;
    default:
        timer.nSeconds = 0;
        break;
    }
    if (m_pBackground != nullptr)
        m_pBackground->setColor(colour);
    if (m_pBadge != nullptr)
        m_pBadge->setColor(colour);
    // Set on every Init: a pooled row may have been grey before.
    const int nShader = m_info.section == kPast ? CShaderMgr::kGreyScale : CShaderMgr::kNormal;
    // The casts give both entries one type, which the braced list needs because the two pointers
    // differ in class.
    for (SGNode* pNode : {static_cast<SGNode*>(m_pBackground), static_cast<SGNode*>(m_pBadge)})
        if (pNode != nullptr)
            CShaderMgr::Get().SetShader(pNode, nShader, true);
    if (m_pTimer != nullptr)
        (void)m_pTimer->Init(timer);
    WidgetBinding::SetText(m_pTitle, QuestScreens::Localize(pDef->GetTitle()));
    WidgetBinding::SetText(m_pDescription, QuestScreens::Localize(pDef->GetDescSlot()));
    // Depends on the event and not on the section, so a past ranked event keeps its badge, drawn
    // grey.
    if (m_pBadge != nullptr)
        m_pBadge->setVisible(bRanked);
    EventScreens::PutIn(m_pIcon, ScreenKit::MakeSprite(pDef->GetIcon()));
    if (m_pNew != nullptr)
        m_pNew->setVisible(pEvent->IsNew());
    return true;
}

void CEventSlot::Release()
{
    if (!IsInitialised())
        return;
    EventScreens::PutIn(m_pIcon, nullptr);
    // After this GetEvent answers null until the next Init.
    m_info = SESInitInfo();
    CBaseSGBSlot::Release();
}

bool CEventSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"fondo", Slot(m_pBackground)},
                                {"lbl1", Slot(m_pTitle)},
                                {"lbl2", Slot(m_pDescription)},
                                {"iconEventos", Slot(m_pIcon)},
                                {"nodeIconEventos", Slot(m_pNew)},
                                {"ranked", Slot(m_pBadge)},
                                {"time", Slot(m_pTimer)},
                                {"pressedEffect", Slot(m_pPressed)}});
}

void CEventSlot::OnTapped()
{
    // The row's pointer is not told when a record goes away, so the tap asks whether the event is
    // still held before passing it to the information screen.
    if (!EventScreens::Holds(m_info.event))
    {
        g_pLogFunc("WARN", "CEventSlot::OnTapped(): the event is no longer held");
        return;
    }
    CEventInfo::EIInitInfo info;
    info.event = m_info.event;
    info.list = m_info.list;
    (void)Screens::Open<CEventInfo>(info);
}
