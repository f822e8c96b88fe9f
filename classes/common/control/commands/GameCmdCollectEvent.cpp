/*
 * Marks an event as collected and pays the player each resource it earned. CanExecute holds the
 * rules, among them the one against collecting twice, and Execute does not repeat them.
 */
#include "classes/common/control/commands/GameCmdCollectEvent.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/event/CEventData.h"

#include <map>

bool CGameCmdCollectEvent::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    m_strEventKey = dynamic_cast<const TSTInitInfo&>(info).eventKey;
    return IsInitialised();
}

int CGameCmdCollectEvent::CanExecute()
{
    const CEventData* pEvent = CommandRecords::Event(m_strEventKey);
    if (pEvent == nullptr || pEvent->IsCollected() || !pEvent->HasReachedRewardStep())
        return kCannotExecute;
    // A ranked event that still runs is refused, while an unranked one can be collected during its
    // run once a step is reached.
    return pEvent->IsRanked() && pEvent->IsRunning() ? kCannotExecute : kCanExecute;
}

void CGameCmdCollectEvent::Execute()
{
    CEventMgrData* pEvents = CommandRecords::EventMgr();
    CEventData* pEvent = CommandRecords::Event(m_strEventKey);
    CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pEvents != nullptr && pEvent != nullptr)
    {
        pEvents->CollectEvent(m_strEventKey);
        std::map<int32_t, int32_t> rewards;
        // The map holds one amount for each resource id, so every resource is changed by a single
        // call below.
        pEvent->GetEarnedRewards(rewards);
        if (pPlayer != nullptr)
            for (const auto& [nResource, nAmount] : rewards)
                pPlayer->ChangeResource(nResource, nAmount);
    }
    // Also reached when the event or its manager is not found; the command then ends as executed
    // without having changed anything.
    SetStatus(kExecuted, -1);
}
