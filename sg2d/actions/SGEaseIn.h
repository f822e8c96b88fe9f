#pragma once

#include "sg2d/actions/SGEaseClass.h"
#include "sg2d/actions/SGEaseRateAction.h"

namespace sg2d
{
// Eases in: the time raised to the rate.
class SGEaseIn : public SGEaseClass<SGEaseIn, SGEaseRateAction>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
