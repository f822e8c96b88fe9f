#pragma once

#include "sg2d/actions/SGActionEase.h"
#include "sg2d/actions/SGEaseClass.h"

namespace sg2d
{
// Backs off first (below 0), then eases in; overshoot 1.70158.
class SGEaseBackIn : public SGEaseClass<SGEaseBackIn, SGActionEase>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
