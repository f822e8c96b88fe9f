/*
 * Declares an interval action that changes nothing on its target, usable as a pause between other
 * actions.
 */
#pragma once

#include "sg2d/actions/SGActionInterval.h"

namespace sg2d
{
// Waits for its duration.
class SGDelayTime : public SGActionInterval
{
public:
    static SGDelayTime* create(float d);

    SGObject* copyWithZone(SGZone* pZone) override;
    void update(float time) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
