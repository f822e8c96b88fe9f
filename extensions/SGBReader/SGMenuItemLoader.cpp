/*
 * Applies what menu items have in common: the callback and the enabled switch. Derived loaders
 * create the node, which must be an SGMenuItem because both handlers cast to it.
 */
#include "extensions/SGBReader/SGMenuItemLoader.h"

#include "sg2d/menu_nodes/SGMenuItem.h"

#include <cstring>

namespace sg2d::extension
{
void SGMenuItemLoader::onHandlePropTypeBlock(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                             BlockData* pBlockData, SGBReader* pReader)
{
    // Null block data under the known name is ignored, so the item's target is left as it was.
    // Otherwise target and handler are set in one call, which keeps them paired.
    if (std::strcmp(szPropName, "block") != 0)
        SGNodeLoader::onHandlePropTypeBlock(pNode, pParent, szPropName, pBlockData, pReader);
    else if (pBlockData)
        static_cast<sg2d::SGMenuItem*>(pNode)->setTarget(pBlockData->mTarget, pBlockData->mSELMenuHandler);
}

void SGMenuItemLoader::onHandlePropTypeCheck(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                             bool bCheck, SGBReader* pReader)
{
    if (std::strcmp(szPropName, "isEnabled") == 0)
        static_cast<sg2d::SGMenuItem*>(pNode)->setEnabled(bCheck);
    else
        SGNodeLoader::onHandlePropTypeCheck(pNode, pParent, szPropName, bCheck, pReader);
}
} // namespace sg2d::extension
