/*
 * Declares the loader that adds font file and text to what the coloured-node template handles.
 */
#pragma once

#include "extensions/SGBReader/SGBColoredNodeLoader.h"
#include "extensions/SGBReader/SGNodeLoader.h"

namespace sg2d::extension
{
// Makes bitmap-font labels: colour, opacity, blend function, font file and text.
class SGLabelBMFontLoader : public SGBColoredNodeLoader<SGNodeLoader>
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(SGLabelBMFontLoader)

protected:
    // The handlers below cast the node to a bitmap-font label without a check, so an override must
    // still make that type or one derived from it.
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, SGBReader* pReader) override;
    void onHandlePropTypeFntFile(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                 sg2d::SGString* pFntFile, SGBReader* pReader) override;
    void onHandlePropTypeText(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, sg2d::SGString* pText,
                              SGBReader* pReader) override;
};
} // namespace sg2d::extension
