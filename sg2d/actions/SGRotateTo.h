#pragma once

#include "sg2d/actions/SGActionInterval.h"

namespace sg2d
{
// Rotates the target to an angle (degrees) the short way round.
class SGRotateTo : public SGActionInterval
{
public:
    SGRotateTo();

    static SGRotateTo* create(float fDuration, float fDeltaAngle);
    bool initWithDuration(float fDuration, float fDeltaAngle);

    SGObject* copyWithZone(SGZone* pZone) override;
    void startWithTarget(SGNode* pTarget) override;
    void update(float time) override;

private:
    float m_fDstAngle;
    float m_fStartAngle;
    float m_fDiffAngle;
};
} // namespace sg2d
