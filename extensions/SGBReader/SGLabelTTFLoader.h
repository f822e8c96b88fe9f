/*
 * Declares the loader for system-font labels. Colour, opacity and blend function come from the
 * coloured-node template, and the overrides here add what is particular to this label.
 */
#pragma once

#include "extensions/SGBReader/SGBColoredNodeLoader.h"
#include "extensions/SGBReader/SGNodeLoader.h"

namespace sg2d::extension
{
// Makes system-font labels: colour, opacity, blend function, font, text, size, alignments and dimensions.
class SGLabelTTFLoader : public SGBColoredNodeLoader<SGNodeLoader>
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(SGLabelTTFLoader)

protected:
    // Must make a system-font label or a type derived from it, as the handlers cast to that
    // without a check.
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, SGBReader* pReader) override;
    void onHandlePropTypeFontTTF(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                 sg2d::SGString* pFontTTF, SGBReader* pReader) override;
    void onHandlePropTypeText(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, sg2d::SGString* pText,
                              SGBReader* pReader) override;
    // Carries the font size, which has to be above zero and within an upper limit.
    void onHandlePropTypeFloatScale(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                    float fFloatScale, SGBReader* pReader) override;
    // Serves both alignments, each limited to the values 0 to 2.
    void onHandlePropTypeIntegerLabeled(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                        int nIntegerLabeled, SGBReader* pReader) override;
    void onHandlePropTypeSize(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, sg2d::SGSize size,
                              SGBReader* pReader) override;
};
} // namespace sg2d::extension
