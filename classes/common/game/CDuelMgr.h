#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/common/data/TTeamProfile.h"
#include "classes/common/game/CAwaitedResults.h"
#include "classes/common/game/CGameObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CDuel;
class CDuelData;
class CDuelMgrData;
class CMPBlackBoardData;
class CSharedProfileData;
class CSharedTeamData;
class CSystemMgr;
class CTeamData;

// Offers the player rivals for duels (keeping the rivals found in memory, grouped by quality window), turns a
// chosen rival into a live duel, and keeps the list of duel reports up to date. Its record is the duel book.
class CDuelMgr : public CGameObject
{
public:
    // A rival found by the search; the manager keeps the records while it caches them.
    struct TCachedOpponent
    {
        std::shared_ptr<CSharedProfileData> profile;
        std::shared_ptr<CMPBlackBoardData> blackboard;
    };
    // A rival offered to the screens, with the duel type and the configuration it was picked for.
    struct TDuelOpponent
    {
        int type = 0;
        int configIndex = 0;
        std::shared_ptr<CSharedProfileData> profile;
        std::shared_ptr<CMPBlackBoardData> blackboard;
    };
    using TOpponentList = std::vector<TDuelOpponent>;

    CDuelMgr();
    ~CDuelMgr() override;

    // The record is the duel book.
    bool Init(const TInitInfoBase& info) override;
    void Release() override;

    // Each operation hands out the shared failed result while the same one is still running.
    // Up to two rivals per quality window, sorted by quality; from the cache while it holds usable rivals.
    TKeloLatentResult<TOpponentList>* SearchDuelOpponents();
    // The live duel against the rival, made (or set up again for another type) when needed.
    TKeloLatentResult<CDuel*>* UpdateDuel(int nType, const CSharedProfileData* pRival, int nRevengeReportID);
    // Once after Init: the reports of duels played against the player since the last successful search.
    CKeloLatentResult* SearchDuelReports();
    // On each return to the foreground; one search at a time.
    void RefreshDuelReports();
    void StampOpponentCache();

    CDuel* GetDuel(const std::string& strUserID) const;
    bool HasPendingReports() const;
    bool HasCurrentDuel() const;
    CDuelMgrData* GetDuelMgrData() const;
    const std::map<int, std::vector<TCachedOpponent>>& GetCache() const { return m_cache; }
    bool IsRefreshingReports() const { return m_bReportsRefreshing; }

private:
    void Rekey();
    bool PickCachedOpponents();
    bool PickOpponent(int nConfigIndex);
    void OnSelectedTeamChanged(CTeamData* pTeam);
    void OnDuelStarted(CDuelData* pDuel);
    void OnDuelRemoved(CDuelData* pDuel);
    void OnEnterForeground(CSystemMgr* pSystem);
    void OnSearchOpponentsDone(CKeloLatentResult* pResult);
    void OnOpponentTeamsReceived(CKeloLatentResult* pResult);
    void OnRivalTeamReceived(CKeloLatentResult* pResult);
    void OnCreateDuelDone(CKeloLatentResult* pResult);
    void OnUpdateDuelDone(CKeloLatentResult* pResult);
    void OnSearchReportsDone(CKeloLatentResult* pResult);
    void OnRefreshReportsDone(CKeloLatentResult* pResult);
    // Each search first tells the back end of the reports collected on the device that it has not heard of.
    CKeloLatentResult* AddReportSearch(int32_t& nSentAt);
    void TellCollectedReports();
    void OnReportsTold(CKeloLatentResult* pResult);
    static void StampReports(int32_t nSentAt);
    void DeleteDuels();

    std::map<int, std::vector<TCachedOpponent>> m_cache;
    TKeloLatentResult<TOpponentList> m_opponentsResult;
    CKeloLatentResult m_reportsResult;
    TKeloLatentResult<CDuel*> m_duelResult;
    int32_t m_nCacheStamp = -1;
    bool m_bReportsSearched = false;
    bool m_bReportsRefreshing = false;
    bool m_bTellingReports = false;
    int32_t m_nSearchSentAt = 0;
    int32_t m_nRefreshSentAt = 0;
    // The rival of the duel being made: copies, since the screens' records may go before the commands end.
    std::string m_strRivalUserID;
    std::string m_strRivalDataID;
    std::string m_strRivalNick;
    TTeamProfile m_rivalProfile;
    int32_t m_nRivalJackpot = 0;
    const CSharedTeamData* m_pRivalTeam = nullptr;
    int m_nType = 0;
    int m_nRevengeReportID = -1;
    std::map<std::string, CDuel*> m_duels;
    TEventListener<CTeamData*> m_teamListener;
    TEventListener<CDuelData*> m_startedListener;
    TEventListener<CDuelData*> m_removedListener;
    TEventListener<CSystemMgr*> m_foregroundListener;
    TOpponentList m_picks;
    CAwaitedResults m_awaited{this};
};
