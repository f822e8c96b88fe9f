#include "extensions/SGBReader/SGMenuLoader.h"

#include "sg2d/menu_nodes/SGMenu.h"

namespace sg2d::extension
{
sg2d::SGNode* SGMenuLoader::createSGNode(sg2d::SGNode* /*pParent*/, SGBReader* /*pReader*/)
{
    return sg2d::SGMenu::create();
}
} // namespace sg2d::extension
