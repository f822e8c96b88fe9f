/*
 * Creates or reuses the tooltip layer and binds its "textLbl" node.
 */
#include "classes/client/view/gui/kit/CLevelTooltip.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"

CLevelTooltip* CLevelTooltip::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CLevelTooltip>(pDirector, pParent);
}

bool CLevelTooltip::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The label pointer is inherited from CCardTooltip; this class supplies the node name its
    // layout uses.
    return WidgetBinding::Bind(pName, pNode, {{"textLbl", WidgetBinding::Slot(m_pLabel)}});
}
