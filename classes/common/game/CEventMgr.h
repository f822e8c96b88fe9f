#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/game/CGameObject.h"

#include <cstdint>
#include <functional>
#include <string>

class CChampionship;
class CEventData;
class CEventDef;
class CEventMgrData;
class CKeloLatentResult;
class CTaskData;

// Turns the game's happenings (tasks finished, items gained, spent or used, matches finished) into progress of
// the running events, one modify-event command per matching event and happening. The city holds it over its
// event manager record.
class CEventMgr : public CGameObject
{
public:
    CEventMgr() = default;
    ~CEventMgr() override;

    bool Init(const TInitInfoBase& info) override;
    void Release() override;

    CEventMgrData* GetEventMgrData() const;
    // The record's refresh of the running events (a failed result without a record).
    CKeloLatentResult* RefreshEvents();
    CEventData* GetEditedEvent() const { return m_pEditedEvent; }
    void SetEditedEvent(CEventData* pEvent) { m_pEditedEvent = pEvent; }
    void AddEventProgress(const std::string& strEventKey, int32_t nAmount);

private:
    // What a finished match gives the events that count matches.
    struct SMatchOutcome
    {
        int32_t nKind = -1;
        int32_t nHomeGoals = 0;
        bool bWon = false;
        // The duel's prestige bets, won with the duel.
        int32_t nPrestige = 0;
    };

    // Calls the function for every active event with its definition, in the record's order.
    void ForEachActive(const std::function<void(const CEventData&, const CEventDef&)>& fn);
    // The same for the active events of the type.
    void ForEachActive(int32_t nType, const std::function<void(const CEventData&, const CEventDef&)>& fn);
    // The progress the match gives an event of the definition; 0 when it gives none.
    static int32_t MatchProgress(const CEventDef& def, const SMatchOutcome& outcome);
    // Adds the amount to every active event of the type whose "limitValues" hold the value.
    void AddToListed(int32_t nType, int32_t nValue, int32_t nAmount);
    void OnTaskFinished(CTaskData* pTask);
    void OnItemGained(const CPlayerDataEvents::SResourceEvent& event);
    void OnItemSpent(const CPlayerDataEvents::SResourceEvent& event);
    void OnLockerItemUsed(const CPlayerDataEvents::SPackEvent& event);
    void OnMatchFinished(CChampionship* pChampionship);

    CEventData* m_pEditedEvent = nullptr;
    TEventListener<CTaskData*> m_taskFinished;
    TEventListener<const CPlayerDataEvents::SResourceEvent&> m_itemGained;
    TEventListener<const CPlayerDataEvents::SResourceEvent&> m_itemSpent;
    TEventListener<const CPlayerDataEvents::SPackEvent&> m_lockerItemUsed;
    TEventListener<CChampionship*> m_matchFinished;
};
