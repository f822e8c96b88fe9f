#pragma once

#include "sg2d/actions/SGActionEase.h"
#include "sg2d/actions/SGEaseClass.h"

namespace sg2d
{
// Exponential ease in and out (never exactly 0 or 1 at the ends).
class SGEaseExponentialInOut : public SGEaseClass<SGEaseExponentialInOut, SGActionEase>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
