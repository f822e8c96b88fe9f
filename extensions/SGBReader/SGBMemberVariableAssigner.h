#pragma once

namespace sg2d
{
class SGNode;
class SGObject;
class SGString;
} // namespace sg2d

namespace sg2d::extension
{
// Receives the nodes a layout names as member variables; true when the member was taken.
class SGBMemberVariableAssigner
{
public:
    virtual ~SGBMemberVariableAssigner() = default;
    virtual bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pMemberVariableName,
                                           sg2d::SGNode* pNode) = 0;
    // Told of every member the layout names for the target, whether or not it was taken.
    virtual void onSGBMemberNamed(sg2d::SGString* /*pMemberVariableName*/, sg2d::SGNode* /*pNode*/) {}
};
} // namespace sg2d::extension
