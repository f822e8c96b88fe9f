#pragma once

#include "sg2d/actions/SGEaseClass.h"
#include "sg2d/actions/SGEaseElastic.h"

namespace sg2d
{
// Elastic ease in and out.
class SGEaseElasticInOut : public SGEaseClass<SGEaseElasticInOut, SGEaseElastic>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
