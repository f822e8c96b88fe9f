#pragma once

#include "sg2d/actions/SGActionEase.h"
#include "sg2d/actions/SGEaseClass.h"

namespace sg2d
{
// Exponential ease in (never reaches exactly 1: it ends at 0.999).
class SGEaseExponentialIn : public SGEaseClass<SGEaseExponentialIn, SGActionEase>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
