#include "classes/client/view/gui/kit/CPerkTooltip.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/widgets/WidgetBinding.h"

CPerkTooltip* CPerkTooltip::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CPerkTooltip>(pDirector, pParent);
}

bool CPerkTooltip::onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    if (WidgetBinding::Bind(pName, pNode, {{"perk", WidgetBinding::Slot(m_pLabel)}}))
        return true;
    return CCardTooltip::onAssignSGBMemberVariable(pTarget, pName, pNode);
}
