#pragma once

#include "sg2d/actions/SGEaseClass.h"
#include "sg2d/actions/SGEaseRateAction.h"

namespace sg2d
{
// Eases in, then out, with the rate as the power of each half.
class SGEaseInOut : public SGEaseClass<SGEaseInOut, SGEaseRateAction>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
