/*
 * Reads one authentication from the back end's JSON and turns its millisecond times into 32-bit
 * seconds, a conversion the user record shares for its own times.
 */
#include "KeloFramework/classes/server/SUserAuthentication.h"

#include <cassert>
#include <cmath>

namespace KeloServer
{
bool SUserAuthentication::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    (void)handler;
    // Where asserts are compiled out, the caller still gets false and nothing is written.
    assert(false && "SUserAuthentication is saved by its user record");
    return false;
}

bool SUserAuthentication::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!handler.HasJSON())
        return true;
    handler.LoadProperty("userId", userId, "");
    createdAt = LoadSeconds(handler, "createdAt");
    updatedAt = LoadSeconds(handler, "updatedAt");
    return true;
}

uint32_t SUserAuthentication::LoadSeconds(const CDataSnapshot::CObjectItemHandler& handler, const char* szName)
{
    // Milliseconds exceed 32 bits: read the floating value. Times outside 1970..2106 are clamped.
    double fMilliseconds = 0.0;
    handler.LoadProperty(szName, fMilliseconds, 0.0);
    const double fSeconds = std::trunc(fMilliseconds / 1000.0);
    // Written as a negation so that NaN also gives 0. For example, 1500 ms gives 1, while 999 ms
    // truncates to 0.
    if (!(fSeconds > 0.0))
        return 0;
    return fSeconds >= 4294967295.0 ? UINT32_MAX : static_cast<uint32_t>(fSeconds);
}
} // namespace KeloServer
