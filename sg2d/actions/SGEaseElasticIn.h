/*
 * Declares the ease that swings before it arrives; the reverse keeps the period and swings
 * afterwards.
 */
#pragma once

#include "sg2d/actions/SGEaseClass.h"
#include "sg2d/actions/SGEaseElastic.h"

namespace sg2d
{
// Elastic ease in.
class SGEaseElasticIn : public SGEaseClass<SGEaseElasticIn, SGEaseElastic>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
