#pragma once

#include "sg2d/actions/SGActionInterval.h"

namespace sg2d::extension
{
// Turns the target to an angle from wherever it starts, without normalising: 350 to 10 degrees turns back
// through 340 degrees.
class SGBRotateTo : public sg2d::SGActionInterval
{
public:
    static SGBRotateTo* create(float fDuration, float fAngle);
    sg2d::SGObject* copyWithZone(sg2d::SGZone* pZone) override;
    void startWithTarget(sg2d::SGNode* pNode) override;
    void update(float time) override;

private:
    float m_fStartAngle = 0.0f;
    float m_fDstAngle = 0.0f;
    float m_fDiffAngle = 0.0f;
};
} // namespace sg2d::extension
