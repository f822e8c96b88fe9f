/*
 * Declares the ease that bounces near the start; its reverse is the bounce-out ease.
 */
#pragma once

#include "sg2d/actions/SGEaseBounce.h"
#include "sg2d/actions/SGEaseClass.h"

namespace sg2d
{
// Bounce ease in.
class SGEaseBounceIn : public SGEaseClass<SGEaseBounceIn, SGEaseBounce>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
