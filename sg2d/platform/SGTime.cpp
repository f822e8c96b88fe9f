/*
 * Wraps gettimeofday, leaving a null time value untouched.
 */
#include "sg2d/platform/SGTime.h"

namespace sg2d
{
int SGTime::gettimeofdaySG2D(struct timeval* tp, void*)
{
    if (tp)
        gettimeofday(tp, nullptr);
    return 0;
}
} // namespace sg2d
