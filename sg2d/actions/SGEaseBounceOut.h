/*
 * Declares the ease that bounces near the end; its reverse is the bounce-in ease.
 */
#pragma once

#include "sg2d/actions/SGEaseBounce.h"
#include "sg2d/actions/SGEaseClass.h"

namespace sg2d
{
// Bounce ease out.
class SGEaseBounceOut : public SGEaseClass<SGEaseBounceOut, SGEaseBounce>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
