#pragma once

#include "sg2d/actions/SGActionInterval.h"

namespace sg2d
{
// Fades a target with a colour interface out from opacity 255 to 0; other targets are left alone.
class SGFadeOut : public SGActionInterval
{
public:
    static SGFadeOut* create(float d);

    SGObject* copyWithZone(SGZone* pZone) override;
    void update(float time) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
