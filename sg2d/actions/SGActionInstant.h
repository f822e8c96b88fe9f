#pragma once

#include "sg2d/actions/SGFiniteTimeAction.h"

namespace sg2d
{
// An action that acts once, in update, and is done at once: every step is update(1).
class SGActionInstant : public SGFiniteTimeAction
{
public:
    SGActionInstant();

    SGObject* copyWithZone(SGZone* pZone) override;
    bool isDone() override;
    void step(float dt) override;
    void update(float time) override;
    // A copy of itself.
    SGFiniteTimeAction* reverse() override;
};
} // namespace sg2d
