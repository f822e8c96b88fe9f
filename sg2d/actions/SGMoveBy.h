/*
 * Turns the move-to into a relative move: it keeps its offset in the inherited m_delta and leaves
 * the per-frame update to the base class.
 */
#pragma once

#include "sg2d/actions/SGMoveTo.h"

namespace sg2d
{
// Moves the target by a delta.
class SGMoveBy : public SGMoveTo
{
public:
    static SGMoveBy* create(float duration, const SGPoint& deltaPosition);
    bool initWithDuration(float duration, const SGPoint& deltaPosition);

    SGObject* copyWithZone(SGZone* pZone) override;
    void startWithTarget(SGNode* pTarget) override;
    SGActionInterval* reverse() override;
};
} // namespace sg2d
