/*
 * Adds the "nodeToAnim" binding to the message popup's own, trying it only for names the base does
 * not take.
 */
#include "classes/client/view/gui/widgets/CBasicPopup.h"

bool CBasicPopup::onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return TMessagePopup::onAssignSGBMemberVariable(pTarget, pName, pNode) ||
           WidgetBinding::Bind(pName, pNode, {{"nodeToAnim", WidgetBinding::Slot(m_pNodeToAnim)}});
}
