#pragma once

#include "extensions/SGBReader/SGNodeLoader.h"

namespace sg2d::extension
{
// Makes the placeholders of sub-layouts; "sgbFile" stores the node the sub-layout was read into.
class SGBFileLoader : public SGNodeLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(SGBFileLoader)

protected:
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, SGBReader* pReader) override;
    void onHandlePropTypeSGBFile(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                 sg2d::SGNode* pSGBFileNode, SGBReader* pReader) override;
};
} // namespace sg2d::extension
