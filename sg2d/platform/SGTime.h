#pragma once

#include <sys/time.h>

namespace sg2d
{
// The wall clock the director times its frames with.
class SGTime
{
public:
    // Fills the time value when given (the time zone is ignored); returns 0.
    static int gettimeofdaySG2D(struct timeval* tp, void* tzp);
};
} // namespace sg2d
