/*
 * Creates an empty menu node for the layout reader and refuses a child that is null or not a menu
 * item.
 */
#include "extensions/SGBReader/SGMenuLoader.h"

#include "sg2d/menu_nodes/SGMenu.h"
#include "sg2d/menu_nodes/SGMenuItem.h"

namespace sg2d::extension
{
sg2d::SGNode* SGMenuLoader::createSGNode(sg2d::SGNode* /*pParent*/, SGBReader* /*pReader*/)
{
    return sg2d::SGMenu::create();
}

bool SGMenuLoader::acceptsChild(sg2d::SGNode* /*pNode*/, sg2d::SGNode* pChild)
{
    return dynamic_cast<sg2d::SGMenuItem*>(pChild) != nullptr;
}
} // namespace sg2d::extension
