#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "classes/common/data/CAnswerWaits.h"
#include "classes/common/game/CGameObject.h"

#include <cstdint>
#include <map>
#include <string>

class CEventData;
class CGameObjectData;
class CRankingData;
class CRankingEventData;

// Keeps the league ranking of the player's universe (with the player's position) and the rankings of the timed
// events. A ranking missing on the back end or too old is recomputed from the players' public records by this
// client and stored back for everybody; the league ranking is also kept in the device's store so that most
// starts send no query. It owns every ranking record it holds; a failed refresh changes none of them.
class CRankingMgr : public CGameObject
{
public:
    CRankingMgr() = default;
    ~CRankingMgr() override;

    bool Init(const TInitInfoBase& info) override;
    void Release() override;

    // The league ranking and the player's position; done (error -1) when both are in place.
    CKeloLatentResult* RefreshRanking();
    // Makes the event's ranking present and, while the event runs, fresh.
    CKeloLatentResult* RefreshEventRanking(const std::string& strEventDataID);
    CRankingEventData* GetEventRanking(const std::string& strEventDataID) const;

    int GetPlayerPosition() const { return m_iPlayerPosition; }
    const CRankingData* GetRanking() const { return m_pRanking; }

    // Whether a stored "update" is usable: one further ahead of the server clock than "maxServerTimeDiscrepancy"
    // is not (logged).
    static bool IsUpdateBelievable(int32_t nUpdate);

private:
    // League chain.
    void QueryLeague(void (CRankingMgr::*fnAnswer)(CKeloLatentResult*));
    void OnLeagueFound(CKeloLatentResult* pResult);
    void RecomputeLeague();
    void OnTopFound(CKeloLatentResult* pResult);
    void StoreLeague();
    void OnLeagueStored(CKeloLatentResult* pResult);
    void OnLeagueReadBack(CKeloLatentResult* pResult);
    void CacheLeague();
    void FindPosition();
    void OnPlayersAhead(CKeloLatentResult* pResult);
    void EndLeague(bool bOk);
    bool LoadFirst(CKeloLatentResult* pResult, CGameObjectData& record);

    // Event chain.
    void QueryEvent(void (CRankingMgr::*fnAnswer)(CKeloLatentResult*));
    void OnEventRankingFound(CKeloLatentResult* pResult);
    void CheckEventFreshness();
    void RecomputeEvent();
    void OnTimeSynced(CKeloLatentResult* pResult);
    void OnEntriesFound(CKeloLatentResult* pResult);
    void StoreEvent();
    void OnEventStored(CKeloLatentResult* pResult);
    void OnEventReadBack(CKeloLatentResult* pResult);
    void EndEvent(bool bOk);
    CEventData* FindEvent() const;
    CRankingEventData* CurrentEventRanking() const;

    int m_iPlayerPosition = 0;
    // Each chain's own flag, reset when the chain starts: its next store creates the entity.
    bool m_bCreateLeague = false;
    bool m_bCreateEvent = false;
    bool m_bRankingRecomputed = false;
    CRankingData* m_pRanking = nullptr;
    // The league record being refreshed; it replaces m_pRanking when the refresh ends done.
    CRankingData* m_pNextRanking = nullptr;
    // The event record made by this refresh, dropped again when the refresh fails.
    CRankingEventData* m_pNewEventRanking = nullptr;
    CKeloLatentResult m_RankingResult;
    CKeloLatentResult m_EventRankingResult;
    std::string m_sEventDataID;
    std::map<std::string, CRankingEventData*> m_EventRankings;
    CAnswerWaits m_waits;
};
