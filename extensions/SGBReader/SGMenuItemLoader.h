#pragma once

#include "extensions/SGBReader/SGNodeLoader.h"

namespace sg2d::extension
{
// The base of the menu-item loaders: the callback and the enabled switch. It makes no node of its own.
class SGMenuItemLoader : public SGNodeLoader
{
protected:
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, SGBReader* pReader) override = 0;
    void onHandlePropTypeBlock(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                               BlockData* pBlockData, SGBReader* pReader) override;
    void onHandlePropTypeCheck(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, bool bCheck,
                               SGBReader* pReader) override;
};
} // namespace sg2d::extension
