#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/data/CAnswerWaits.h"
#include "classes/common/data/CGameObjectData.h"

#include <map>
#include <string>
#include <vector>

class CEventData;
class CServerActiveEventData;

// The player's timed events ("eventMgr" of the city record): it finds the events the back end runs now, keeps
// one progress record per event id (owned), sorts them into the active, completed and past lists, and ticks once
// a second to notice events that end or reach their goal.
class CEventMgrData : public CGameObjectData, public IKeloTickable
{
public:
    using TEvents = std::map<std::string, CEventData*>;

    CEventMgrData() = default;
    ~CEventMgrData() override;

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Drops, with their position caches, the records ended longer ago than "eventsMaxLifetime".
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    void Unregister() override;
    void Tick() override;

    // Queries the running events once (a pending refresh is returned as it is) and starts the ticks.
    CKeloLatentResult* RefreshActiveEvents();
    TEvents::iterator FindEventData(const std::string& strEventID) { return m_events.find(strEventID); }
    CEventData* GetEventData(const std::string& strEventID) const;
    const TEvents& GetEvents() const { return m_events; }
    // Whether a held record is still unseen.
    bool HasActiveEvent() const;
    void CollectEvent(const std::string& strEventID);
    void MarkAllSeen();
    // Puts every held record into one of the three lists (a load leaves them empty until a refresh answers).
    void SortEvents();

    const std::vector<CEventData*>& GetActiveEvents() const { return m_active; }
    const std::vector<CEventData*>& GetCompletedEvents() const { return m_completed; }
    const std::vector<CEventData*>& GetPastEvents() const { return m_past; }
    CKeloLatentResult& GetRefreshResult() { return m_refreshResult; }

    TEvent<CEventMgrData*> OnEventsChanged;
    TEvent<CEventMgrData*> OnEventsRefreshed;

private:
    void QueryActiveEvents();
    void OnActiveEventsFound(CKeloLatentResult* pResult);
    void AddActiveEvent(const CServerActiveEventData& active);
    void Keep(const std::string& strEventID, CEventData* pRecord);
    void DeleteEvents();

    CKeloLatentResult m_refreshResult;
    TEvents m_events;
    std::vector<CEventData*> m_active;
    std::vector<CEventData*> m_completed;
    std::vector<CEventData*> m_past;
    bool m_bTicking = false;
    CAnswerWaits m_waits;
};
