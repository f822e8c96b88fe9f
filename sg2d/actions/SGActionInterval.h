#pragma once

#include "sg2d/actions/SGFiniteTimeAction.h"

#include <cstdint>

namespace sg2d
{
// An action that runs over a duration: step turns frame deltas into a normalised time for update. The first step
// after a start counts no time (update(0)); the last one is update(1). A duration of 0 becomes FLT_EPSILON.
class SGActionInterval : public SGFiniteTimeAction
{
public:
    SGActionInterval();

    static SGActionInterval* create(float d);
    bool initWithDuration(float d);

    float getElapsed() const { return m_elapsed; }

    SGObject* copyWithZone(SGZone* pZone) override;
    bool isDone() override;
    void step(float dt) override;
    void startWithTarget(SGNode* pTarget) override;
    // Classes without a reverse stop the program.
    SGActionInterval* reverse() override;

protected:
    // The low 8 bits of v truncated toward zero (values outside 0..255 wrap, as eased times can produce).
    static uint8_t byteOf(float v);

    float m_elapsed;
    bool m_bFirstTick;
};
} // namespace sg2d
