#pragma once

#include "classes/client/view/gui/kit/CCardTooltip.h"

class CGameViewDirector;

// The carousel's tooltip over the selected card for its perk text.
class CPerkTooltip : public CCardTooltip
{
public:
    static CPerkTooltip* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);

    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
};
