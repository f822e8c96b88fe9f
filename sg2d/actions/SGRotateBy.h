/*
 * Adds an angle to the target's rotation over time: the angle is set at creation and the starting
 * rotation at each start, so repeated runs add up.
 */
#pragma once

#include "sg2d/actions/SGActionInterval.h"

namespace sg2d
{
// Rotates the target by an angle (degrees).
class SGRotateBy : public SGActionInterval
{
public:
    SGRotateBy();

    static SGRotateBy* create(float fDuration, float fDeltaAngle);
    bool initWithDuration(float fDuration, float fDeltaAngle);

    SGObject* copyWithZone(SGZone* pZone) override;
    void startWithTarget(SGNode* pTarget) override;
    void update(float time) override;
    SGActionInterval* reverse() override;

private:
    float m_fAngle;
    float m_fStartAngle;
};
} // namespace sg2d
