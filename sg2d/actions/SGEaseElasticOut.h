/*
 * Declares the ease that swings after arriving; its period comes from the elastic base class.
 */
#pragma once

#include "sg2d/actions/SGEaseClass.h"
#include "sg2d/actions/SGEaseElastic.h"

namespace sg2d
{
// Elastic ease out.
class SGEaseElasticOut : public SGEaseClass<SGEaseElasticOut, SGEaseElastic>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
