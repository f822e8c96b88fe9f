#pragma once

#include "sg2d/actions/SGActionEase.h"
#include "sg2d/actions/SGEaseClass.h"

namespace sg2d
{
// Back ease in and out; overshoot 1.70158 x 1.525.
class SGEaseBackInOut : public SGEaseClass<SGEaseBackInOut, SGActionEase>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
