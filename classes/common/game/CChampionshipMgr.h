#pragma once

#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/game/CAwaitedResults.h"
#include "classes/common/game/CChallengeMgr.h"
#include "classes/common/game/CDuelMgr.h"
#include "classes/common/game/CGameObject.h"
#include "classes/common/game/CMatchMgr.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CChampionship;
class CChampionshipMgrData;
class CGameObjectData;
class CMPBlackBoardData;
class CSharedProfileData;
class CSharedTeamData;

// The competitions of the city: the match manager (the league, challenge and duel managers join it with their
// own work) and the key of the league match being played. It prepares the match of a championship and hands the
// ready match to it.
class CChampionshipMgr : public CGameObject
{
public:
    struct TMPArrayProfileBB
    {
        const CSharedProfileData* pProfile = nullptr;
        const CMPBlackBoardData* pBlackBoard = nullptr;
    };
    using TProfileBBMap = std::map<std::string, TMPArrayProfileBB>;
    using TSharedTeamMap = std::map<std::string, const CSharedTeamData*>;

    CChampionshipMgr() = default;
    ~CChampionshipMgr() override;

    // The record is the city's championship manager record.
    bool Init(const TInitInfoBase& info) override;
    void Release() override;

    // The match manager's prepare result; the championship gets the match once it is ready, none on failure.
    TKeloLatentResult<CMatch*>* PrepareMatch(CChampionship* pChampionship);

    CMatchMgr& GetMatchMgr() { return m_matchMgr; }
    CChallengeMgr& GetChallengeMgr() { return m_challengeMgr; }
    CDuelMgr& GetDuelMgr() { return m_duelMgr; }
    CChampionshipMgrData* GetChampionshipMgrData() const;
    const CMatchData::TMatchUID& GetLeagueMatchKey() const { return m_leagueMatchKey; }
    void SetLeagueMatchKey(const CMatchData::TMatchUID& key);

    // Other players' public records. Each answers through its own result (the shared failed result while it is
    // busy); a record fetched once is served from memory. The manager keeps the records it fetched.
    // Users whose nick holds the text (as typed, ignoring case), with their blackboards; always asks the back end.
    TKeloLatentResult<TProfileBBMap>* DuelSearchByNick(const std::string& strNick);
    TKeloLatentResult<const CSharedTeamData*>* GetSharedTeam(const std::string& strUserID, const std::string& strEntityID);
    // Published teams by user; users whose team could not be read are left out.
    TKeloLatentResult<TSharedTeamMap>* GetSharedTeamArray(const std::map<std::string, std::string>& users);
    // Fails with the back end's error: 404 when the user has no blackboard.
    TKeloLatentResult<const CMPBlackBoardData*>* GetMPBlackBoard(const std::string& strUserID,
                                                                 const std::string& strEntityID);

private:
    void OnMatchPrepared(CKeloLatentResult* pResult);
    void OnNickSearchDone(CKeloLatentResult* pResult);
    void OnSharedTeamLoaded(CKeloLatentResult* pResult);
    void OnArrayTeamLoaded(CKeloLatentResult* pResult);
    void OnBlackBoardLoaded(CKeloLatentResult* pResult);
    template <typename T> T* Cached(const std::map<std::string, int32_t>& cache, const std::string& strUserID) const;
    template <typename T> T* Keep(std::shared_ptr<T> pRecord);
    // Frees a record whose load failed.
    void Forget(const CGameObjectData* pRecord);

    CMatchMgr m_matchMgr;
    CChallengeMgr m_challengeMgr;
    CDuelMgr m_duelMgr;
    std::map<std::string, int32_t> m_profileCache;
    std::map<std::string, int32_t> m_sharedTeamCache;
    std::map<std::string, int32_t> m_blackBoardCache;
    std::vector<std::shared_ptr<CGameObjectData>> m_records;
    TKeloLatentResult<TProfileBBMap> m_searchResult;
    TKeloLatentResult<const CSharedTeamData*> m_sharedTeamResult;
    TKeloLatentResult<TSharedTeamMap> m_sharedTeamArrayResult;
    TKeloLatentResult<const CMPBlackBoardData*> m_blackBoardResult;
    // What the running lookups wait for: the user of the team, the teams still loading, the blackboard.
    std::string m_strTeamUser;
    std::map<CKeloLatentResult*, std::pair<std::string, CSharedTeamData*>> m_arrayLoads;
    TSharedTeamMap m_arrayTeams;
    CSharedTeamData* m_pLoadingTeam = nullptr;
    CMPBlackBoardData* m_pLoadingBlackBoard = nullptr;
    CAwaitedResults m_awaited{this};
    CMatchData::TMatchUID m_leagueMatchKey;
    CChampionship* m_pPreparing = nullptr;
};
