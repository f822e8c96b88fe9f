#pragma once

#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CGameContentMgr.h"

#include <cstdint>

// The lookups every record makes: the server's clock and the content manager's definitions.
namespace RecordLookup
{
inline int32_t Now()
{
    return IGameServerInfo::Get().GetServerTime();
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
} // namespace RecordLookup
