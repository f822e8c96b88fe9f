#pragma once

#include <sys/time.h>

namespace sg2d
{
// The clock the director times its frames with: the wall clock, unless a run that steps its own time (the
// headless frame loop, a test) puts another in its place.
class SGTime
{
public:
    using Clock = void (*)(struct timeval* tp, void* pContext);

    // Fills the time value when given (the time zone is ignored); returns 0.
    static int gettimeofdaySG2D(struct timeval* tp, void* tzp);
    // Reads time from the function (with its context) from now on; null restores the wall clock.
    static void setClock(Clock pClock, void* pContext);
    static bool isWallClock();
};
} // namespace sg2d
