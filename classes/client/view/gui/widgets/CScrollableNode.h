#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

// A layout component that only names one of its nodes, "scrollNode".
class CScrollableNode : public CBaseSGBLayer
{
public:
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    sg2d::SGNode* GetScrollNode() const { return m_pScrollNode; }

private:
    sg2d::SGNode* m_pScrollNode = nullptr;
};
