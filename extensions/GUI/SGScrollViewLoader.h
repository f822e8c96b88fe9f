/*
 * Declares a loader that builds one kind of node and fills it from a layout file. createSGNode()
 * supplies the node, and each of the other overrides takes a value of one property type that has
 * already been decoded, with szPropName telling apart the properties that share that type.
 */
#pragma once

#include "extensions/SGBReader/SGNodeLoader.h"

namespace sg2d::extension
{
// Makes scroll views: view size, container, clipping, bounce, scale and direction.
class SGScrollViewLoader : public SGNodeLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(SGScrollViewLoader)

protected:
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, SGBReader* pReader) override;
    void onHandlePropTypeSize(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, sg2d::SGSize size,
                              SGBReader* pReader) override;
    // The value arrives as a built node tree, pSGBFileNode, not as a file name.
    void onHandlePropTypeSGBFile(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                 sg2d::SGNode* pSGBFileNode, SGBReader* pReader) override;
    void onHandlePropTypeCheck(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, bool bCheck,
                               SGBReader* pReader) override;
    void onHandlePropTypeFloat(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, float fFloat,
                               SGBReader* pReader) override;
    void onHandlePropTypeIntegerLabeled(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                        int nIntegerLabeled, SGBReader* pReader) override;
};
} // namespace sg2d::extension
