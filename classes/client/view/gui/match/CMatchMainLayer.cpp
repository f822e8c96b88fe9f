#include "classes/client/view/gui/match/CMatchMainLayer.h"

#include <algorithm>

namespace
{
constexpr int kHalfMinutes = 45;
}

std::string CMatchMainLayer::FormatMatchTime(const TMatchClock& clock, int nMode)
{
    if (clock.half == 0)
        return std::string();
    const int nStart = clock.half * kHalfMinutes - kHalfMinutes;
    if (nMode == 1)
        return std::to_string(nStart + clock.minute) + "'";
    std::string strText = std::to_string(nStart + std::min(clock.minute, kHalfMinutes)) + "'";
    if (clock.minute > kHalfMinutes)
        strText += "+" + std::to_string(clock.minute - kHalfMinutes);
    return strText;
}
