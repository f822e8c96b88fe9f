/*
 * Walks from the data manager through the loaded world to the wanted record and gives null at the
 * first missing link. Nothing is cached, so each call sees the world that is loaded at that
 * moment.
 */
#include "classes/common/data/CityLookup.h"

#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGameWorldData.h"

namespace CityLookup
{
CGamePlayerData* Player()
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CGameWorldData* pWorld = pMgr ? pMgr->GetWorldData() : nullptr;
    return pWorld ? pWorld->GetPlayerData() : nullptr;
}

CCityData* City()
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CGameWorldData* pWorld = pMgr ? pMgr->GetWorldData() : nullptr;
    return pWorld ? pWorld->GetCityData() : nullptr;
}

CChallengeMgrData* Challenges()
{
    const CCityData* pCity = City();
    CChampionshipMgrData* pChampionships = pCity ? pCity->GetChampionshipMgrData() : nullptr;
    // GetChallengeMgrData() gives a reference, so only the championship record needs a null test.
    return pChampionships ? &pChampionships->GetChallengeMgrData() : nullptr;
}
} // namespace CityLookup
