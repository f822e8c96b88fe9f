#pragma once

#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/game/CChallengeMgr.h"
#include "classes/common/game/CGameObject.h"
#include "classes/common/game/CMatchMgr.h"

class CChampionship;
class CChampionshipMgrData;

// The competitions of the city: the match manager (the league, challenge and duel managers join it with their
// own work) and the key of the league match being played. It prepares the match of a championship and hands the
// ready match to it.
class CChampionshipMgr : public CGameObject
{
public:
    ~CChampionshipMgr() override;

    // The record is the city's championship manager record.
    bool Init(const TInitInfoBase& info) override;
    void Release() override;

    // The match manager's prepare result; the championship gets the match once it is ready, none on failure.
    TKeloLatentResult<CMatch*>* PrepareMatch(CChampionship* pChampionship);

    CMatchMgr& GetMatchMgr() { return m_matchMgr; }
    CChallengeMgr& GetChallengeMgr() { return m_challengeMgr; }
    CChampionshipMgrData* GetChampionshipMgrData() const;
    const CMatchData::TMatchUID& GetLeagueMatchKey() const { return m_leagueMatchKey; }
    void SetLeagueMatchKey(const CMatchData::TMatchUID& key);

private:
    void OnMatchPrepared(CKeloLatentResult* pResult);

    CMatchMgr m_matchMgr;
    CChallengeMgr m_challengeMgr;
    CMatchData::TMatchUID m_leagueMatchKey;
    CChampionship* m_pPreparing = nullptr;
};
