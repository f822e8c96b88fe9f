#pragma once

#include "sg2d/actions/SGActionEase.h"

namespace sg2d
{
// The base of the eases shaped by a rate (a power of the time).
class SGEaseRateAction : public SGActionEase
{
public:
    SGEaseRateAction() : m_fRate(0.0f) {}

    bool initWithAction(SGActionInterval* pAction, float fRate)
    {
        SGActionEase::initWithAction(pAction);
        m_fRate = fRate;
        return true;
    }

    float getRate() const { return m_fRate; }
    void setRate(float fRate) { m_fRate = fRate; }

protected:
    void copyParametersTo(SGEaseRateAction* pCopy) const { pCopy->initWithAction(copyInner(), m_fRate); }

    float m_fRate;
};
} // namespace sg2d
