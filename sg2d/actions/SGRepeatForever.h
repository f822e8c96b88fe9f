#pragma once

#include "sg2d/actions/SGActionInterval.h"

namespace sg2d
{
// Repeats an interval action for ever, carrying each cycle's surplus time into the next. It acts only through
// step: inside a sequence, spawn or ease (which call update) it does nothing.
class SGRepeatForever : public SGActionInterval
{
public:
    SGRepeatForever();
    ~SGRepeatForever() override;

    static SGRepeatForever* create(SGActionInterval* pAction);
    bool initWithAction(SGActionInterval* pAction);

    SGActionInterval* getInnerAction() const { return m_pInnerAction; }

    SGObject* copyWithZone(SGZone* pZone) override;
    void startWithTarget(SGNode* pTarget) override;
    void step(float dt) override;
    bool isDone() override;
    SGActionInterval* reverse() override;

private:
    SGActionInterval* m_pInnerAction;
};
} // namespace sg2d
