#pragma once

#include "sg2d/actions/SGActionInterval.h"

namespace sg2d
{
// Repeats an action a number of times. An instant inner action is performed times - 1 times, all at the second
// frame; with times 0 or 1 it is never performed and the repeat finishes after its first frame.
class SGRepeat : public SGActionInterval
{
public:
    SGRepeat();
    ~SGRepeat() override;

    static SGRepeat* create(SGFiniteTimeAction* pAction, unsigned int times);
    bool initWithAction(SGFiniteTimeAction* pAction, unsigned int times);

    SGFiniteTimeAction* getInnerAction() const { return m_pInnerAction; }

    SGObject* copyWithZone(SGZone* pZone) override;
    void startWithTarget(SGNode* pTarget) override;
    void stop() override;
    void update(float dt) override;
    bool isDone() override;
    SGActionInterval* reverse() override;

private:
    unsigned int m_uTimes;
    unsigned int m_uTotal;
    float m_fNextDt;
    bool m_bActionInstant;
    SGFiniteTimeAction* m_pInnerAction;
};
} // namespace sg2d
