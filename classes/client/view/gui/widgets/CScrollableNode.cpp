/*
 * Stores the layout's "scrollNode" in a member so that other code can reach that node.
 */
#include "classes/client/view/gui/widgets/CScrollableNode.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"

bool CScrollableNode::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"scrollNode", WidgetBinding::Slot(m_pScrollNode)}});
}
