/*
 * Creates system-font labels and applies the properties read for them. Each handler matches the
 * property name, checks numbers against what a label accepts, and then calls the setter. A number
 * out of range is logged and dropped, so the label keeps the value it had. Names not known here go
 * to SGNodeLoader.
 */
#include "extensions/SGBReader/SGLabelTTFLoader.h"

#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/platform/SGCommon.h"

#include <algorithm>
#include <cstring>

namespace sg2d::extension
{
namespace
{
// Bounds of what a label can render: larger values come only from damaged files.
constexpr float kMaxFontSize = 1024.0f;
// Applies to width and height separately, and the limit itself is still accepted.
constexpr float kMaxDimension = 8192.0f;

// The cast is unchecked and relies on createSGNode() having made the node.
sg2d::SGLabelTTF* Label(sg2d::SGNode* pNode)
{
    return static_cast<sg2d::SGLabelTTF*>(pNode);
}

// Takes a double so that float and int properties share one log format, as %g expects a double.
void Refused(const char* szPropName, double dValue)
{
    sg2d::SGLog("SGLabelTTFLoader: refused %s %g", szPropName, dValue);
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
    {
        // Zero and negative sizes are refused and 1024 is accepted. A NaN fails both comparisons,
        // so it is refused too.
        if (fFloatScale > 0.0f && fFloatScale <= kMaxFontSize)
            Label(pNode)->setFontSize(fFloatScale);
        else
            Refused(szPropName, fFloatScale);
    }
    else
        SGNodeLoader::onHandlePropTypeFloatScale(pNode, pParent, szPropName, fFloatScale, pReader);
}

void SGLabelTTFLoader::onHandlePropTypeIntegerLabeled(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                      const char* szPropName, int nIntegerLabeled, SGBReader* pReader)
{
    // Remembered so that both alignments can share the range check below and the setter is picked
    // only at the end. A "verticalAlignment" of 2 reaches setVerticalAlignment(), while 3 is
    // refused.
    const bool bHorizontal = std::strcmp(szPropName, "horizontalAlignment") == 0;
    // Names other than the two alignments leave here before the range check, which must not limit
    // integers meant for the base loader.
    if (!bHorizontal && std::strcmp(szPropName, "verticalAlignment") != 0)
        SGNodeLoader::onHandlePropTypeIntegerLabeled(pNode, pParent, szPropName, nIntegerLabeled, pReader);
    else if (nIntegerLabeled < 0 || nIntegerLabeled > 2)
        Refused(szPropName, nIntegerLabeled);
    else if (bHorizontal)
        Label(pNode)->setHorizontalAlignment(nIntegerLabeled);
    else
        Label(pNode)->setVerticalAlignment(nIntegerLabeled);
}

void SGLabelTTFLoader::onHandlePropTypeSize(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                            sg2d::SGSize size, SGBReader* pReader)
{
    // Zero is accepted for either side. One side out of range refuses the whole size: 200 by 9000
    // logs 9000 and leaves the dimensions as they were.
    if (std::strcmp(szPropName, "dimensions") != 0)
        SGNodeLoader::onHandlePropTypeSize(pNode, pParent, szPropName, size, pReader);
    else if (size.width < 0.0f || size.height < 0.0f || size.width > kMaxDimension || size.height > kMaxDimension)
        Refused(szPropName, std::max(size.width, size.height));
    else
        Label(pNode)->setDimensions(size);
}
} // namespace sg2d::extension
