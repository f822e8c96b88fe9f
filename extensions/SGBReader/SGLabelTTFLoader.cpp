#include "extensions/SGBReader/SGLabelTTFLoader.h"

#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <cstring>

namespace sg2d::extension
{
namespace
{
sg2d::SGLabelTTF* Label(sg2d::SGNode* pNode)
{
    return static_cast<sg2d::SGLabelTTF*>(pNode);
}
} // namespace

sg2d::SGNode* SGLabelTTFLoader::createSGNode(sg2d::SGNode* /*pParent*/, SGBReader* /*pReader*/)
{
    return sg2d::SGLabelTTF::create();
}

void SGLabelTTFLoader::onHandlePropTypeFontTTF(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                               sg2d::SGString* pFontTTF, SGBReader* pReader)
{
    if (std::strcmp(szPropName, "fontName") == 0)
        Label(pNode)->setFontName(pFontTTF->getCString());
    else
        SGNodeLoader::onHandlePropTypeFontTTF(pNode, pParent, szPropName, pFontTTF, pReader);
}

void SGLabelTTFLoader::onHandlePropTypeText(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                            sg2d::SGString* pText, SGBReader* pReader)
{
    if (std::strcmp(szPropName, "string") == 0)
        Label(pNode)->setString(pText->getCString());
    else
        SGNodeLoader::onHandlePropTypeText(pNode, pParent, szPropName, pText, pReader);
}

void SGLabelTTFLoader::onHandlePropTypeFloatScale(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                  float fFloatScale, SGBReader* pReader)
{
    if (std::strcmp(szPropName, "fontSize") == 0)
        Label(pNode)->setFontSize(fFloatScale);
    else
        SGNodeLoader::onHandlePropTypeFloatScale(pNode, pParent, szPropName, fFloatScale, pReader);
}

void SGLabelTTFLoader::onHandlePropTypeIntegerLabeled(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                      const char* szPropName, int nIntegerLabeled, SGBReader* pReader)
{
    if (std::strcmp(szPropName, "horizontalAlignment") == 0)
        Label(pNode)->setHorizontalAlignment(nIntegerLabeled);
    else if (std::strcmp(szPropName, "verticalAlignment") == 0)
        Label(pNode)->setVerticalAlignment(nIntegerLabeled);
    else
        SGNodeLoader::onHandlePropTypeIntegerLabeled(pNode, pParent, szPropName, nIntegerLabeled, pReader);
}

void SGLabelTTFLoader::onHandlePropTypeSize(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                            sg2d::SGSize size, SGBReader* pReader)
{
    if (std::strcmp(szPropName, "dimensions") == 0)
        Label(pNode)->setDimensions(size);
    else
        SGNodeLoader::onHandlePropTypeSize(pNode, pParent, szPropName, size, pReader);
}
} // namespace sg2d::extension
