#pragma once

#include "sg2d/actions/SGActionInterval.h"

namespace sg2d
{
// Wraps an interval action and reshapes its time: it runs for the inner action's duration and hands the inner
// action a function of the normalised time (this base passes it unchanged).
class SGActionEase : public SGActionInterval
{
public:
    SGActionEase();
    ~SGActionEase() override;

    static SGActionEase* create(SGActionInterval* pAction);
    bool initWithAction(SGActionInterval* pAction);

    SGActionInterval* getInnerAction() const { return m_pOther; }

    SGObject* copyWithZone(SGZone* pZone) override;
    void startWithTarget(SGNode* pTarget) override;
    void stop() override;
    void update(float time) override;
    SGActionInterval* reverse() override;

protected:
    // An autoreleased copy of the inner action, for copies of this ease.
    SGActionInterval* copyInner() const;
    void copyParametersTo(SGActionEase* pCopy) const;

    SGActionInterval* m_pOther;
};
} // namespace sg2d
