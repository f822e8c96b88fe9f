/*
 * Turns a server timestamp into a clock text by plain integer arithmetic, dropping the date and
 * the seconds.
 */
#include "classes/client/view/gui/kit/ScreenTimes.h"

#include "classes/common/IGameServerInfo.h"

#include <cstdio>

namespace
{
constexpr int32_t kDaySeconds = 86400;
} // namespace

std::string ScreenTimes::ClockText(int32_t nTimestamp)
{
    const int64_t nLocal = static_cast<int64_t>(nTimestamp) + 3600LL * IGameServerInfo::Get().GetLocalHourOffset();
    // A remainder keeps the sign of a negative value, so a day is added and the remainder taken
    // again: -3600 becomes 82800, shown as 23:00.
    const int nSecondOfDay = static_cast<int>(((nLocal % kDaySeconds) + kDaySeconds) % kDaySeconds);
    char szText[8];
    std::snprintf(szText, sizeof(szText), "%02d:%02d", nSecondOfDay / 3600, (nSecondOfDay % 3600) / 60);
    return szText;
}
