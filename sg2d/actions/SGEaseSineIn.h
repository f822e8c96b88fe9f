/*
 * Declares the ease with a slow start and no parameters; its reverse is the sine-out ease.
 */
#pragma once

#include "sg2d/actions/SGActionEase.h"
#include "sg2d/actions/SGEaseClass.h"

namespace sg2d
{
// Sine ease in.
class SGEaseSineIn : public SGEaseClass<SGEaseSineIn, SGActionEase>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
