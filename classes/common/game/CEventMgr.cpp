/*
 * Listens to the game's signals and turns them into progress for the running events. The handlers
 * translate a signal into an event type or a match outcome and an amount, then walk the active
 * events through ForEachActive. Matching events get their progress as a command from
 * AddEventProgress; the event records are not written here. Init connects the listeners and
 * Release drops them, so happenings count only between the two.
 */
#include "classes/common/game/CEventMgr.h"

#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdModifyEvent.h"
#include "classes/common/data/CChampionshipDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CEventMgrData.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CMatch.h"

namespace
{
} // namespace

CEventMgr::~CEventMgr()
{
    // The listeners are dropped here because the base destructor can no longer reach this class's
    // Release.
    CEventMgr::Release();
}

bool CEventMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return IsInitialised();
    m_pEditedEvent = nullptr;
    CPlayerDataEvents& events = CPlayerDataEvents::Get();
    // Connected after the base Init, which calls Release first and would cut these links again.
    m_taskFinished.Connect(CCityData::ms_events.TaskFinished, {this, &CEventMgr::OnTaskFinished});
    m_itemGained.Connect(events.OnResourceGained, {this, &CEventMgr::OnItemGained});
    m_itemSpent.Connect(events.OnResourceLost, {this, &CEventMgr::OnItemSpent});
    m_lockerItemUsed.Connect(events.OnPackUsed, {this, &CEventMgr::OnLockerItemUsed});
    m_matchFinished.Connect(CChampionship::ms_OnMatchFinished, {this, &CEventMgr::OnMatchFinished});
    SetTickEnabled(true);
    return IsInitialised();
}

void CEventMgr::Release()
{
    m_taskFinished.Disconnect();
    m_itemGained.Disconnect();
    m_itemSpent.Disconnect();
    m_lockerItemUsed.Disconnect();
    m_matchFinished.Disconnect();
    m_pEditedEvent = nullptr;
    CGameObject::Release();
}

CEventMgrData* CEventMgr::GetEventMgrData() const
{
    // Null when the object stands over no record or over one of another type.
    return dynamic_cast<CEventMgrData*>(GetData());
}

CKeloLatentResult* CEventMgr::RefreshEvents()
{
    CEventMgrData* pRecord = GetEventMgrData();
    return pRecord ? pRecord->RefreshActiveEvents() : CKeloLatentResult::FailShared();
}

void CEventMgr::AddEventProgress(const std::string& strEventKey, int32_t nAmount)
{
    CGameCmdModifyEvent::SGCMEInitInfo info;
    info.eventKey = strEventKey;
    info.delta = nAmount;
    // Without a command manager the progress is dropped; nothing keeps it for later.
    if (CGameCmdMgr* pCommands = CGameCmdMgr::GetInstance())
        (void)pCommands->AddCommand<CGameCmdModifyEvent>(info);
}

void CEventMgr::ForEachActive(const std::function<void(const CEventData&, const CEventDef&)>& fn)
{
    const CEventMgrData* pRecord = GetEventMgrData();
    if (pRecord == nullptr)
        return;
    // A command may re-sort the lists: walk a copy.
    const std::vector<CEventData*> active = pRecord->GetActiveEvents();
    for (const CEventData* pEvent : active)
        if (const CEventDef* pDef = pEvent->GetEventDef())
            fn(*pEvent, *pDef);
}

void CEventMgr::ForEachActive(int32_t nType, const std::function<void(const CEventData&, const CEventDef&)>& fn)
{
    ForEachActive(
        [&](const CEventData& event, const CEventDef& def)
        {
            if (def.GetType() == nType)
                fn(event, def);
        });
}

void CEventMgr::AddToListed(int32_t nType, int32_t nValue, int32_t nAmount)
{
    ForEachActive(nType,
                  [&](const CEventData& event, const CEventDef& def)
                  {
                      // An empty list matches nothing here, unlike in MatchProgress. For an event
                      // listing 4 and 9, gaining 3 of item 9 adds 3, and item 5 adds nothing.
                      if (def.GetLimitValues().count(nValue) != 0)
                          AddEventProgress(event.GetKey(), nAmount);
                  });
}

void CEventMgr::OnTaskFinished(CTaskData* pTask)
{
    const CTaskDef* pDef = pTask ? pTask->GetDef<CTaskDef>() : nullptr;
    if (pDef == nullptr)
        return;
    // Pairs a task type with the event type it feeds; a task type outside the table gives no
    // progress. The events' limit values play no part here.
    const std::pair<int32_t, int32_t> sources[] = {{CTaskDef::kShopTask, CEventDef::kTypeShopTasks},
                                                   {CTaskDef::kCardTraining, CEventDef::kTypeCardTrainings}};
    for (const auto& [nTaskType, nEventType] : sources)
        if (pDef->GetType() == nTaskType)
            ForEachActive(nEventType,
                          [this](const CEventData& event, const CEventDef&) { AddEventProgress(event.GetKey(), 1); });
}

void CEventMgr::OnItemGained(const CPlayerDataEvents::SResourceEvent& event)
{
    AddToListed(CEventDef::kTypeItemsGained, event.nItemId, event.nAmount);
}

void CEventMgr::OnItemSpent(const CPlayerDataEvents::SResourceEvent& event)
{
    AddToListed(CEventDef::kTypeItemsSpent, event.nItemId, event.nAmount);
}

void CEventMgr::OnLockerItemUsed(const CPlayerDataEvents::SPackEvent& event)
{
    // A used pack feeds the same event type as spent items, matched by the pack's ID.
    if (event.pPack != nullptr)
        AddToListed(CEventDef::kTypeItemsSpent, event.pPack->GetID(), 1);
}

void CEventMgr::OnMatchFinished(CChampionship* pChampionship)
{
    const CChampionshipDef* pChampionshipDef = pChampionship ? pChampionship->GetChampionshipDef() : nullptr;
    const CMatch* pMatch = pChampionship ? pChampionship->GetMatch() : nullptr;
    if (pChampionshipDef == nullptr || pMatch == nullptr)
        return;
    SMatchOutcome outcome;
    outcome.nKind = pChampionshipDef->GetChampionshipType();
    outcome.nHomeGoals = pMatch->GetStats().homeGoals;
    // Only a home win counts as won: 2:1 does, 1:1 does not.
    outcome.bWon = outcome.nHomeGoals > pMatch->GetStats().awayGoals;
    const auto* pDuel = dynamic_cast<const CDuelData*>(pChampionship->GetChampionshipData());
    // Championship data of another kind leaves the cast null and the prestige at 0.
    outcome.nPrestige = pDuel ? pDuel->GetPrestigeBetWin() + pDuel->GetPrestigeBetRev() : 0;
    ForEachActive(
        [&](const CEventData& event, const CEventDef& def)
        {
            if (const int32_t nAmount = MatchProgress(def, outcome); nAmount > 0)
                AddEventProgress(event.GetKey(), nAmount);
        });
}

int32_t CEventMgr::MatchProgress(const CEventDef& def, const SMatchOutcome& outcome)
{
    // An empty list admits every championship type; otherwise the match's type must be in it.
    const bool bCounts = def.GetLimitValues().empty() || def.GetLimitValues().count(outcome.nKind) != 0;
    // After a 3:1 home win of an admitted type, an event for matches played gains 1, one for wins
    // 1 and one for goals 3. On 0 the caller sends no command.
    switch (def.GetType())
    {
    case CEventDef::kTypeMatchesPlayed:
        return bCounts ? 1 : 0;
    case CEventDef::kTypeMatchesWon:
        return bCounts && outcome.bWon ? 1 : 0;
    case CEventDef::kTypeGoals:
        return bCounts ? outcome.nHomeGoals : 0;
    case CEventDef::kTypeDuelPrestige:
        // Ignores the limit values, as the case itself admits duels only. A lost duel gives 0, not
        // a deduction.
        return outcome.nKind == CChampionshipDef::kDuel && outcome.bWon ? outcome.nPrestige : 0;
    default:
        return 0;
    }
}
