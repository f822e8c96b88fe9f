#pragma once

#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/game/CAwaitedResults.h"
#include "classes/common/game/CChallengeMgr.h"
#include "classes/common/game/CDuelMgr.h"
#include "classes/common/game/CGameObject.h"
#include "classes/common/game/CLeagueMgr.h"
#include "classes/common/game/CMatchMgr.h"
#include "classes/common/game/CSharedRecordLookups.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CChampionship;
class CChampionshipMgrData;
class CGameObjectData;
class CLeagueData;
class CMPBlackBoardData;
class CSharedProfileData;
class CSharedTeamData;
class CTeamData;

// The competitions of the city: the league, challenge and match managers (the duel manager joins them with its
// own work), the key of the league match being played, and the one place that reads other players' public
// records. It prepares the match of a championship and hands the ready match to it, and plays the league's due
// matches with human clubs by the match simulation of their published teams.
class CChampionshipMgr : public CGameObject
{
public:
    struct TMPArrayProfileBB
    {
        const CSharedProfileData* pProfile = nullptr;
        const CMPBlackBoardData* pBlackBoard = nullptr;
    };
    using TProfileBBMap = std::map<std::string, TMPArrayProfileBB>;
    using TSharedTeamMap = CSharedRecordLookups::TTeamMap;

    CChampionshipMgr();
    ~CChampionshipMgr() override;

    // The record is the city's championship manager record.
    bool Init(const TInitInfoBase& info) override;
    void Release() override;

    // The match manager's prepare result; the championship gets the match once it is ready, none on failure.
    TKeloLatentResult<CMatch*>* PrepareMatch(CChampionship* pChampionship);
    // The player has a league ID and the league object has its record.
    bool HasLeague() const;

    TKeloLatentResult<const CSharedProfileData*>* GetSharedProfile(const std::string& strUserID,
                                                                   const std::string& strEntityID)
    {
        return m_lookups.GetSharedProfile(strUserID, strEntityID);
    }
    TKeloLatentResult<const CSharedProfileData*>* GetSharedProfileByNick(const std::string& strNick)
    {
        return m_lookups.GetSharedProfileByNick(strNick);
    }
    TKeloLatentResult<const CSharedTeamData*>* GetSharedTeam(const std::string& strUserID,
                                                             const std::string& strEntityID)
    {
        return m_lookups.GetSharedTeam(strUserID, strEntityID);
    }
    TKeloLatentResult<const CMPBlackBoardData*>* GetMPBlackBoard(const std::string& strUserID,
                                                                 const std::string& strEntityID)
    {
        return m_lookups.GetMPBlackBoard(strUserID, strEntityID);
    }
    TKeloLatentResult<CSharedRecordLookups::TTeamMap>*
    GetSharedTeamArray(const std::map<std::string, std::string>& requests)
    {
        return m_lookups.GetSharedTeamArray(requests);
    }
    CSharedRecordLookups& GetLookups() { return m_lookups; }
    // Users whose nick holds the text (as typed, ignoring case), with their blackboards; always asks the back end
    // (the shared failed result while a search runs). The manager keeps the records it found.
    TKeloLatentResult<TProfileBBMap>* DuelSearchByNick(const std::string& strNick);

    CLeagueMgr& GetLeagueMgr() { return m_leagueMgr; }
    CMatchMgr& GetMatchMgr() { return m_matchMgr; }
    CChallengeMgr& GetChallengeMgr() { return m_challengeMgr; }
    CDuelMgr& GetDuelMgr() { return m_duelMgr; }
    CChampionshipMgrData* GetChampionshipMgrData() const;
    const CMatchData::TMatchUID& GetLeagueMatchKey() const { return m_leagueMatchKey; }
    void SetLeagueMatchKey(const CMatchData::TMatchUID& key);

private:
    // A league match with a human club being played for the league record's refresh.
    struct TLeagueMatch
    {
        CLeagueData* league = nullptr;
        int home = -1;
        int away = -1;
        const CSharedTeamData* homeTeam = nullptr;
        const CSharedTeamData* awayTeam = nullptr;
        std::function<void(bool, int, int)> done;
    };
    // Bot teams of the last simulated matches: their match records and finish commands outlive the match.
    static constexpr size_t kKeptBotTeams = 16;

    void OnMatchPrepared(CKeloLatentResult* pResult);
    void OnNickSearchDone(CKeloLatentResult* pResult);
    void PlayLeagueMatch(CLeagueData& league, int nHome, int nAway, std::function<void(bool, int, int)> fnDone);
    // Asks for the next published team the match needs, or plays it once none is missing.
    void FetchNextTeam();
    void OnLeagueTeamReady(CKeloLatentResult* pAnswer);
    void PlayPendingMatch();
    void OnLeagueMatchSimulated(CKeloLatentResult* pResult);
    void EndLeagueMatch(bool bOk, int nHomeGoals, int nAwayGoals);

    CLeagueMgr m_leagueMgr;
    CChallengeMgr m_challengeMgr;
    CDuelMgr m_duelMgr;
    CMatchMgr m_matchMgr;
    CSharedRecordLookups m_lookups;
    std::vector<std::shared_ptr<CGameObjectData>> m_foundByNick;
    TKeloLatentResult<TProfileBBMap> m_searchResult;
    CAwaitedResults m_awaited{this};
    CMatchData::TMatchUID m_leagueMatchKey;
    CChampionship* m_pPreparing = nullptr;
    std::unique_ptr<TLeagueMatch> m_pLeagueMatch;
    CKeloLatentResult* m_pAwaited = nullptr;
    std::deque<std::unique_ptr<CTeamData>> m_botTeams;
};
