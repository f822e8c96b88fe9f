/*
 * Wraps a finite-time action and feeds it time running from 1 down to 0, which lets an action be
 * played backwards without a reverse of its own.
 */
#pragma once

#include "sg2d/actions/SGActionInterval.h"

namespace sg2d
{
// Plays an action backwards in time.
class SGReverseTime : public SGActionInterval
{
public:
    SGReverseTime();
    ~SGReverseTime() override;

    static SGReverseTime* create(SGFiniteTimeAction* pAction);
    bool initWithAction(SGFiniteTimeAction* pAction);

    SGObject* copyWithZone(SGZone* pZone) override;
    void startWithTarget(SGNode* pTarget) override;
    void stop() override;
    void update(float time) override;
    SGActionInterval* reverse() override;

private:
    SGFiniteTimeAction* m_pOther;
};
} // namespace sg2d
