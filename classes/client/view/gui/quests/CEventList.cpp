/*
 * Builds the events page as one flat list of slots. Refresh empties the list, and AddSection then
 * appends a header row and one row per event for the running, completed and past events in turn.
 * Init fills the list before it connects to the event manager, whose two events both lead back to
 * Refresh. Release disconnects first and then drops the rows, and entering the page issues the
 * command that marks events as seen.
 */
#include "classes/client/view/gui/quests/CEventList.h"

#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/quests/CEventSlot.h"
#include "classes/client/view/gui/quests/CQuestAmbitSlot.h"
#include "classes/client/view/gui/quests/EventScreens.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/control/commands/GameCmdMarkAllEventsSeen.h"
#include "classes/common/data/CEventMgrData.h"

using WidgetBinding::Slot;

CEventList::~CEventList()
{
    CEventList::Release();
}

bool CEventList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    WidgetBinding::SetText(m_pTitle, QuestScreens::Localize("##IDS_EV_LABEL##"));
    WidgetBinding::SetText(m_pDescription, QuestScreens::Localize("##IDS_EV_DESC##"));
    if (m_pList != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchSlotsAndScroll;
        (void)m_pList->Init(list);
    }
    Refresh();
    if (CEventMgrData* pEvents = EventScreens::Events())
    {
        m_changed.Connect(pEvents->OnEventsChanged, this, &CEventList::OnEventsChanged);
        // A refresh of the running events adds records too.
        m_refreshed.Connect(pEvents->OnEventsRefreshed, this, &CEventList::OnEventsChanged);
    }
    return true;
}

void CEventList::Release()
{
    if (!IsInitialised())
        return;
    // A page given back to its pool hears no more changes.
    m_changed.Disconnect();
    m_refreshed.Disconnect();
    if (m_pList != nullptr)
        m_pList->RemoveAllSlots();
    // The rows keep bare pointers to event records, so they go before the page itself is released.
    CBaseSGBLayer::Release();
}

void CEventList::onEnter()
{
    CBaseSGBLayer::onEnter();
    const CEventMgrData* pEvents = EventScreens::Events();
    // Without an active event there is nothing to mark, so no command is issued.
    if (pEvents != nullptr && pEvents->HasActiveEvent())
    {
        CGameCmdMarkAllEventsSeen::TMAESInitInfo seen;
        seen.mode = CGameCommand::kModeSaveSoon;
        (void)ScreenCommands::Issue<CGameCmdMarkAllEventsSeen>(seen);
    }
}

bool CEventList::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"list", Slot(m_pList)}, {"lbl", Slot(m_pDescription)}, {"tilteLbl", Slot(m_pTitle)}});
}

void CEventList::Refresh()
{
    if (m_pList == nullptr)
        return;
    // Emptied before the manager is looked up, so a missing manager leaves a blank page and not
    // old rows.
    m_pList->RemoveAllSlots();
    const CEventMgrData* pEvents = EventScreens::Events();
    if (pEvents == nullptr)
        return;
    // The call order is the order on screen. The third argument is a CQuestAmbitSlot style and the
    // fourth a row section: past events pass 3, kGreenGrey, and get a green bar drawn grey.
    AddSection(pEvents->GetActiveEvents(), "##IDS_EV_LABEL_ACTIVE##", 1, CEventSlot::kRunning);
    AddSection(pEvents->GetCompletedEvents(), "##IDS_EV_LABEL_COMPLETED##", 2, CEventSlot::kToCollect);
    AddSection(pEvents->GetPastEvents(), "##IDS_EV_LABEL_PAST##", 3, CEventSlot::kPast);
}

void CEventList::AddSection(const std::vector<CEventData*>& events, const char* szHeader, int nKind, int nSection)
{
    // An empty section adds no header either.
    if (events.empty())
        return;
    CQuestAmbitSlot::QASInitInfo header;
    header.slotType = CQuestAmbitSlot::kSlotType;
    header.text = QuestScreens::Localize(szHeader);
    header.style = nKind;
    (void)m_pList->AddSlot(header, false);
    for (CEventData* pEvent : events)
    {
        CEventSlot::SESInitInfo row;
        row.section = nSection;
        row.event = pEvent;
        // The row does not use the page itself; it hands it on to the information screen that a
        // tap opens.
        row.list = this;
        (void)m_pList->AddSlot(row, false);
    }
}

void CEventList::OnEventsChanged(CEventMgrData*)
{
    Refresh();
}
