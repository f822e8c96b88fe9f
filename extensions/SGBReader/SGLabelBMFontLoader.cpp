/*
 * Creates bitmap-font labels and applies their font file and text. Each handler compares the
 * property name with the one it knows and passes other names to SGNodeLoader.
 */
#include "extensions/SGBReader/SGLabelBMFontLoader.h"

#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelBMFont.h"

#include <cstring>

namespace sg2d::extension
{
sg2d::SGNode* SGLabelBMFontLoader::createSGNode(sg2d::SGNode* /*pParent*/, SGBReader* /*pReader*/)
{
    return sg2d::SGLabelBMFont::create();
}

void SGLabelBMFontLoader::onHandlePropTypeFntFile(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                  sg2d::SGString* pFntFile, SGBReader* pReader)
{
    // Testing for other names first keeps an empty or null font file from reaching the base
    // loader: it is dropped, and the label's font file is not set.
    if (std::strcmp(szPropName, "fntFile") != 0)
        SGNodeLoader::onHandlePropTypeFntFile(pNode, pParent, szPropName, pFntFile, pReader);
    else if (pFntFile && pFntFile->length() > 0)
        static_cast<sg2d::SGLabelBMFont*>(pNode)->setFntFile(pFntFile->getCString());
}

void SGLabelBMFontLoader::onHandlePropTypeText(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                               sg2d::SGString* pText, SGBReader* pReader)
{
    // An empty text is still set on the label, unlike an empty font file.
    if (std::strcmp(szPropName, "string") == 0)
        static_cast<sg2d::SGLabelBMFont*>(pNode)->setString(pText->getCString());
    else
        SGNodeLoader::onHandlePropTypeText(pNode, pParent, szPropName, pText, pReader);
}
} // namespace sg2d::extension
