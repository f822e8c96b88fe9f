#pragma once

#include "classes/common/IGameServerInfo.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeagueMgr.h"

#include <string>

// What the league commands reach: the player's league record (inside the city's championship manager record),
// the player record, the league object and the logged user.
namespace LeagueLookup
{
inline CLeagueData* League()
{
    CChampionshipMgrData* pRecord = CommandRecords::ChampionshipMgr();
    return pRecord ? &pRecord->GetLeagueData() : nullptr;
}

inline CGamePlayerData* Player()
{
    return CommandRecords::Player();
}

inline std::string LoggedUser()
{
    return IGameServerInfo::Get().GetLoggedUserId();
}

inline std::string Universe()
{
    const CMainData* pMain = CommandRecords::Main();
    return pMain ? pMain->GetGameWorld() : std::string();
}

inline CLeague* LeagueObject()
{
    CLeagueMgr* pLeagues = CGameWorld::GetLeagueMgr();
    return pLeagues ? &pLeagues->m_league : nullptr;
}

// Points the league object at the league record again.
inline void ReinitLeagueObject()
{
    CLeague* pLeague = LeagueObject();
    CLeagueData* pRecord = League();
    if (pLeague != nullptr && pRecord != nullptr)
        (void)pLeague->Init(CGameObject::TInitInfoBase(pRecord->GetDef<CLeagueDef>(), pRecord));
}

// The time of the league start on the player record and the player's public profile.
inline void SetLeaguePlayed(CGamePlayerData& player, int32_t nStart)
{
    player.SetLeaguePlayedTime(nStart);
    if (CSharedProfileData* pProfile = CommandRecords::SharedProfile())
        pProfile->SetLastLeagueTime(nStart);
}

// The player entered the league of the given id: state 1, the id, day 0, the division's match-time tokens and
// no league goals yet.
inline void EnterLeague(CGamePlayerData& player, const CLeagueData& league)
{
    player.SetLeagueState(1);
    player.SetLeagueID(league.GetId());
    player.SetNextLeagueDay(0);
    const CLeagueDef* pDef = league.GetDef<CLeagueDef>();
    player.ChangeResource(CGamePlayerData::kMatchTimeTokens, pDef ? pDef->GetNumItemsChangeTS() : 0);
    player.SetLeagueGoals(0);
}
} // namespace LeagueLookup
