#pragma once

#include "sg2d/actions/SGActionInterval.h"

namespace sg2d
{
// Fades a target with a colour interface in from opacity 0 to 255; other targets are left alone.
class SGFadeIn : public SGActionInterval
{
public:
    static SGFadeIn* create(float d);

    SGObject* copyWithZone(SGZone* pZone) override;
    void update(float time) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
