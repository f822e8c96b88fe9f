#pragma once

#include "classes/common/data/CCityData.h"
#include "classes/common/data/CEventMgrData.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CityLookup.h"

#include <cstdint>
#include <string>

// The records the commands change: the user's own records only, never another player's.
namespace CommandRecords
{
inline CGamePlayerData* Player()
{
    return CityLookup::Player();
}

inline CCityData* City()
{
    return CityLookup::City();
}

inline CChampionshipMgrData* ChampionshipMgr()
{
    const CCityData* pCity = City();
    return pCity ? pCity->GetChampionshipMgrData() : nullptr;
}

inline CMainData* Main()
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    return pMgr ? pMgr->GetMainData() : nullptr;
}

inline CSharedProfileData* SharedProfile()
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    return pMgr ? pMgr->GetSharedProfile() : nullptr;
}

inline CSharedTeamData* SharedTeam()
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    return pMgr ? pMgr->GetSharedTeam() : nullptr;
}

inline CEventMgrData* EventMgr()
{
    const CCityData* pCity = City();
    return pCity ? pCity->GetEventMgrData() : nullptr;
}

// The player's progress record of the event key, or null.
inline CEventData* Event(const std::string& strEventKey)
{
    const CEventMgrData* pEvents = EventMgr();
    return pEvents ? pEvents->GetEventData(strEventKey) : nullptr;
}

// The team record the player plays with.
inline CTeamData* SelectedTeam()
{
    const CGamePlayerData* pPlayer = Player();
    return pPlayer ? pPlayer->GetSelectedTeam() : nullptr;
}

// The record of the data ID in the logged-in user's universe, or null.
template <typename T> T* Own(int32_t nDataID)
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    return pMgr ? pMgr->GetObjData<T>(CGameDataMgr::GetLoggedUserId(), nDataID) : nullptr;
}
} // namespace CommandRecords
