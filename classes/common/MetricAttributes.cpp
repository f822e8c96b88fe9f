/*
 * Reads single numbers about the player, the city and the logged user for metric events to carry.
 * Nothing is cached: each call starts at a singleton or service, walks down to the record it needs
 * and tests for missing ones on the way. A missing record therefore gives a fallback number, which
 * is 0 except for the stadium level, where it is -1.
 */
#include "classes/common/MetricAttributes.h"

#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGameWorld.h"

#include <vector>

namespace MetricAttributes
{
namespace
{
const uint32_t kSecondsPerDay = 86400;

CGamePlayerData* PlayerData()
{
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    CGameWorldData* pWorld = pData ? pData->GetWorldData() : nullptr;
    return pWorld ? pWorld->GetPlayerData() : nullptr;
}
} // namespace

int GetMetricSessionsPlayed()
{
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    CMainData* pMain = pData ? pData->GetMainData() : nullptr;
    return pMain ? pMain->GetGameStats().nSessionsStarted : 0;
}

int GetMetricPlayerLevel()
{
    const CGamePlayerData* pPlayer = PlayerData();
    return pPlayer ? pPlayer->GetLevel() : 0;
}

int GetMetricStadiumLevel()
{
    const CCity* pCity = CGameWorld::GetCity();
    std::vector<CBuilding*> stadiums;
    // No city, a failed lookup and an empty list all end here, so front() below has an element to
    // return. Only the first stadium of the list counts.
    if (pCity == nullptr || !pCity->GetBuildingsOfType(CBuildingDef::kStadium, &stadiums) || stadiums.empty())
        return -1;
    const CBuildingData* pRecord = stadiums.front()->GetBuildingData();
    // A stadium without a data record gives the same -1 as no stadium.
    return pRecord ? pRecord->GetLevel() : -1;
}

int GetMetricDaysSinceInstall()
{
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    const KeloServer::CUserInfo* pUser = pServer ? pServer->GetLoggedUser() : nullptr;
    // Without a user, or with a creation time ahead of the clock, no day has passed.
    if (pUser == nullptr)
        return 0;
    const uint32_t uNow = static_cast<uint32_t>(IGameServerInfo::Get().GetServerTime());
    // The comparison has to come before the subtraction: both values are unsigned, so a creation
    // time ahead of the clock would wrap to a huge day count. The division drops the unfinished
    // day: from 1000 to 174000 is 173000 seconds, which gives 2.
    return uNow < pUser->createdAt ? 0 : static_cast<int>((uNow - pUser->createdAt) / kSecondsPerDay);
}

int HasMetricEmailAccount()
{
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    const KeloServer::CUserInfo* pUser = pServer ? pServer->GetLoggedUser() : nullptr;
    return pUser && pUser->authentications.count("email") != 0 ? 1 : 0;
}
} // namespace MetricAttributes
