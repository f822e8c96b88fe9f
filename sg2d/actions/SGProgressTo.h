#pragma once

#include "sg2d/actions/SGActionInterval.h"

namespace sg2d
{
// Moves a progress timer's percentage to a value; a full timer starts again from empty.
class SGProgressTo : public SGActionInterval
{
public:
    SGProgressTo();

    static SGProgressTo* create(float duration, float fPercent);
    bool initWithDuration(float duration, float fPercent);

    SGObject* copyWithZone(SGZone* pZone) override;
    void startWithTarget(SGNode* pTarget) override;
    void update(float time) override;

protected:
    float m_fTo;
    float m_fFrom;
};
} // namespace sg2d
