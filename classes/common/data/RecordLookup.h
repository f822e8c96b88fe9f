#pragma once

#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGameWorldData.h"

#include <cstdint>

// The lookups every record makes: the server's clock, the content manager's definitions and the player record.
namespace RecordLookup
{
inline int32_t Now()
{
    return IGameServerInfo::Get().GetServerTime();
}

// The server's clock that many seconds on, reckoned in 64 bits and kept as the records' 32-bit fields keep it.
inline int32_t NowPlus(int64_t nSeconds)
{
    return StoredSeconds(IGameServerInfo::Get().GetServerTime64() + nSeconds);
}

inline CGameContentMgr* Content()
{
    return CGameContentMgr::GetInstance();
}

// The definition of the ID as a T (a definition class or an interface of one), or null.
template <typename T> const T* FindDef(int32_t nID)
{
    return Content() ? Content()->GetDef<T>(nID) : nullptr;
}

// The player record of the loaded game world, or null.
inline CGamePlayerData* LocalPlayer()
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CGameWorldData* pWorld = pMgr ? pMgr->GetWorldData() : nullptr;
    return pWorld ? pWorld->GetPlayerData() : nullptr;
}
} // namespace RecordLookup
