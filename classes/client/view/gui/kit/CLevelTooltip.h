#pragma once

#include "classes/client/view/gui/kit/CCardTooltip.h"

class CGameViewDirector;

// The carousel's tooltip over the selected card for its level text.
class CLevelTooltip : public CCardTooltip
{
public:
    static CLevelTooltip* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);

    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
};
