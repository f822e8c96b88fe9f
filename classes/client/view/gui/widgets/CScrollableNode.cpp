#include "classes/client/view/gui/widgets/CScrollableNode.h"

#include "classes/client/view/gui/widgets/WidgetBinding.h"

const char* CScrollableNode::GetSGBFile()
{
    return "common/resources/layout/components/scrollNode.sgbi";
}

bool CScrollableNode::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"scrollNode", WidgetBinding::Slot(m_pScrollNode)}});
}
