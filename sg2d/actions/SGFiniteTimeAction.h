#pragma once

#include "sg2d/actions/SGAction.h"

namespace sg2d
{
// An action with a duration that can be played the other way.
class SGFiniteTimeAction : public SGAction
{
public:
    SGFiniteTimeAction() : m_fDuration(0.0f) {}

    float getDuration() const { return m_fDuration; }
    void setDuration(float fDuration) { m_fDuration = fDuration; }

    // A new autoreleased action playing the opposite way; classes without one stop the program.
    virtual SGFiniteTimeAction* reverse();

protected:
    float m_fDuration;
};
} // namespace sg2d
