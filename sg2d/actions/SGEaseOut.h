#pragma once

#include "sg2d/actions/SGEaseClass.h"
#include "sg2d/actions/SGEaseRateAction.h"

namespace sg2d
{
// Eases out: the time raised to 1 / rate.
class SGEaseOut : public SGEaseClass<SGEaseOut, SGEaseRateAction>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
