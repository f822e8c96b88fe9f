/*
 * Narrows 64-bit seconds to 32 bits by clamping, with a process-wide flag that limits the warning
 * to one until it is reset.
 */
#include "KeloFramework/classes/core/KeloTime.h"

#include "KeloFramework/classes/core/KeloLog.h"

#include <limits>

namespace
{
bool g_bNoticeGiven = false;
} // namespace

int32_t StoredSeconds(int64_t nSeconds)
{
    // Held in 64 bits so that the comparisons happen before any narrowing: 2147483648 is seen as
    // too large and becomes 2147483647.
    constexpr int64_t nMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t nMin = std::numeric_limits<int32_t>::min();
    if (nSeconds >= nMin && nSeconds <= nMax)
        return static_cast<int32_t>(nSeconds);
    if (!g_bNoticeGiven)
    {
        g_bNoticeGiven = true;
        g_pLogFunc("WARN", "StoredSeconds(): the time %lld does not fit a 32-bit field: %s is kept instead",
                   static_cast<long long>(nSeconds), nSeconds > nMax ? "2147483647" : "-2147483648");
    }
    return static_cast<int32_t>(nSeconds > nMax ? nMax : nMin);
}

void ForgetStoredSecondsNotice()
{
    g_bNoticeGiven = false;
}
