#pragma once

#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/support/TypeInfo.h"

namespace sg2d
{
// Calls a member function of a retained object with the node the action acts on.
class SGCallFuncN : public SGCallFunc, public TypeInfo
{
public:
    SGCallFuncN();

    static SGCallFuncN* create(SGObject* pSelectorTarget, SEL_CallFuncN selector);

    SGObject* copyWithZone(SGZone* pZone) override;
    void execute() override;
    // The hash of the run-time type name of SGCallFunc (the base class).
    int getClassTypeInfo() override;
    virtual bool initWithTarget(SGObject* pSelectorTarget, SEL_CallFuncN selector);
    using SGCallFunc::initWithTarget;

private:
    SEL_CallFuncN m_pCallFuncN;
};
} // namespace sg2d
