#pragma once

#include "sg2d/actions/SGActionEase.h"

namespace sg2d
{
// The base of the bounce eases.
class SGEaseBounce : public SGActionEase
{
public:
    // The bounce curve: four parabolas meeting at 1/2.75, 2/2.75 and 2.5/2.75 (compared in double precision).
    static float bounceTime(float time);
};
} // namespace sg2d
