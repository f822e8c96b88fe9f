#pragma once

#include "sg2d/actions/SGActionEase.h"
#include "sg2d/actions/SGEaseClass.h"

namespace sg2d
{
// Eases out past the end (above 1), then settles; overshoot 1.70158.
class SGEaseBackOut : public SGEaseClass<SGEaseBackOut, SGActionEase>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
