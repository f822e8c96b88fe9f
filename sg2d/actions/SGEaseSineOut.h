/*
 * Declares the ease with a slow finish and no parameters; its reverse is the sine-in ease.
 */
#pragma once

#include "sg2d/actions/SGActionEase.h"
#include "sg2d/actions/SGEaseClass.h"

namespace sg2d
{
// Sine ease out.
class SGEaseSineOut : public SGEaseClass<SGEaseSineOut, SGActionEase>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
