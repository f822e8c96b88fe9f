/*
 * Creates the perk tooltip through the generic layer loader and binds its one label, named "perk"
 * in the layout, to the member inherited from the card tooltip.
 */
#include "classes/client/view/gui/kit/CPerkTooltip.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"

CPerkTooltip* CPerkTooltip::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CPerkTooltip>(pDirector, pParent);
}

bool CPerkTooltip::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"perk", WidgetBinding::Slot(m_pLabel)}});
}
