/*
 * Computes the curve that the bounce eases share.
 */
#include "sg2d/actions/SGEaseBounce.h"

namespace sg2d
{
float SGEaseBounce::bounceTime(float time)
{
    if (time < 1 / 2.75)
        return 7.5625f * time * time;
    if (time < 2 / 2.75)
    {
        // Shifting the time centres this parabola on its low point: 0.5 becomes about -0.04545 and
        // gives 0.765625.
        time -= 0.54545456f;
        return 7.5625f * time * time + 0.75f;
    }
    if (time < 2.5 / 2.75)
    {
        time -= 0.8181818f;
        return 7.5625f * time * time + 0.9375f;
    }
    time -= 0.95454544f;
    return 7.5625f * time * time + 0.984375f;
}
} // namespace sg2d
