#pragma once

#include <string>

// The live match screen. Until it is built only its minute formatter lives here, which the finish screen's rows
// share with it.
class CMatchMainLayer
{
public:
    struct TMatchClock
    {
        int half = 0;
        int minute = 0;
    };

    // Empty before the kick-off (half 0). Mode 1: the running minute of the match ("47'"). Any other mode: the
    // minute capped at the end of its half, then the added minutes ("45'+2", "90'+3").
    static std::string FormatMatchTime(const TMatchClock& clock, int nMode);
};
