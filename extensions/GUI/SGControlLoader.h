#pragma once

#include "extensions/SGBReader/SGNodeLoader.h"

namespace sg2d::extension
{
// The base of the control loaders: enabled, selected and the control callbacks. It makes no node of its own.
class SGControlLoader : public SGNodeLoader
{
protected:
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, SGBReader* pReader) override = 0;
    void onHandlePropTypeCheck(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, bool bCheck,
                               SGBReader* pReader) override;
    void onHandlePropTypeBlockSGControl(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                        BlockSGControlData* pBlockSGControlData, SGBReader* pReader) override;
};
} // namespace sg2d::extension
