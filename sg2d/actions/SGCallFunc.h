#pragma once

#include "sg2d/actions/SGActionInstant.h"

namespace sg2d
{
// Calls a member function (without arguments) of a retained object.
class SGCallFunc : public SGActionInstant
{
public:
    SGCallFunc();
    ~SGCallFunc() override;

    static SGCallFunc* create(SGObject* pSelectorTarget, SEL_CallFunc selector);
    // Retains the new selector target and releases the previous one.
    virtual bool initWithTarget(SGObject* pSelectorTarget);

    SGObject* copyWithZone(SGZone* pZone) override;
    void update(float time) override;
    // Calls the callback on the selector target; nothing without both.
    virtual void execute();

    SGObject* getTargetCallback() const { return m_pSelectorTarget; }

protected:
    SGObject* m_pSelectorTarget;
    SEL_CallFunc m_pCallFunc;
};
} // namespace sg2d
