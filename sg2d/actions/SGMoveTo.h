/*
 * Holds the end position given at creation and fills in the start and delta when the action is
 * started, so one action can be started again from wherever its target then stands.
 */
#pragma once

#include "sg2d/actions/SGActionInterval.h"
#include "sg2d/cocoa/SGGeometry.h"

namespace sg2d
{
// Moves the target to a position.
class SGMoveTo : public SGActionInterval
{
public:
    static SGMoveTo* create(float duration, const SGPoint& position);
    bool initWithDuration(float duration, const SGPoint& position);

    SGObject* copyWithZone(SGZone* pZone) override;
    void startWithTarget(SGNode* pTarget) override;
    void update(float time) override;

protected:
    SGPoint m_endPosition;
    SGPoint m_startPosition;
    SGPoint m_delta;
};
} // namespace sg2d
