#pragma once

#include "sg2d/actions/SGActionEase.h"

namespace sg2d
{
// The base of the elastic eases, shaped by a period.
class SGEaseElastic : public SGActionEase
{
public:
    // A period of 0 would divide by zero: the eases replace it with this one when they first need it.
    static constexpr float kDefaultPeriod = 0.45000002f;

    SGEaseElastic() : m_fPeriod(0.0f) {}

    bool initWithAction(SGActionInterval* pAction, float fPeriod)
    {
        SGActionEase::initWithAction(pAction);
        m_fPeriod = fPeriod;
        return true;
    }

    float getPeriod() const { return m_fPeriod; }
    void setPeriod(float fPeriod) { m_fPeriod = fPeriod; }

protected:
    void copyParametersTo(SGEaseElastic* pCopy) const { pCopy->initWithAction(copyInner(), m_fPeriod); }
    // The period, a zero one replaced (and kept) first.
    float usablePeriod()
    {
        if (m_fPeriod == 0.0f)
            m_fPeriod = kDefaultPeriod;
        return m_fPeriod;
    }

    float m_fPeriod;
};
} // namespace sg2d
