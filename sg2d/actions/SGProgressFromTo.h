#pragma once

#include "sg2d/actions/SGActionInterval.h"

namespace sg2d
{
// Moves a progress timer's percentage from one value to another.
class SGProgressFromTo : public SGActionInterval
{
public:
    SGProgressFromTo();

    static SGProgressFromTo* create(float duration, float fFromPercentage, float fToPercentage);
    bool initWithDuration(float duration, float fFromPercentage, float fToPercentage);

    SGObject* copyWithZone(SGZone* pZone) override;
    SGActionInterval* reverse() override;
    void update(float time) override;

protected:
    float m_fTo;
    float m_fFrom;
};
} // namespace sg2d
