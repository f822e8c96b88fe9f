/*
 * Turns named properties from the reader into calls on a scroll view. createSGNode makes a view
 * with the defaults of its init, and the handlers then adjust that view, passing names they do not
 * know to SGNodeLoader. They cast pNode without a check, so it must be a view made here.
 */
#include "extensions/GUI/SGScrollViewLoader.h"

#include "extensions/GUI/SGScrollView.h"
#include "sg2d/platform/SGCommon.h"

#include <cstring>

namespace sg2d::extension
{
sg2d::SGNode* SGScrollViewLoader::createSGNode(sg2d::SGNode*, SGBReader*)
{
    return SGScrollView::create();
}

void SGScrollViewLoader::onHandlePropTypeSize(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                              sg2d::SGSize size, SGBReader* pReader)
{
    // Sets the window, not the scrolled content: the view's own setContentSize would resize the
    // container instead.
    if (std::strcmp(szPropName, "contentSize") == 0)
        static_cast<SGScrollView*>(pNode)->setViewSize(size);
    else
        SGNodeLoader::onHandlePropTypeSize(pNode, pParent, szPropName, size, pReader);
}

// A container that gave no node is left out: the view keeps its own.
void SGScrollViewLoader::onHandlePropTypeSGBFile(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                 sg2d::SGNode* pSGBFileNode, SGBReader* pReader)
{
    if (std::strcmp(szPropName, "container") != 0)
        SGNodeLoader::onHandlePropTypeSGBFile(pNode, pParent, szPropName, pSGBFileNode, pReader);
    else if (pSGBFileNode == nullptr)
        sg2d::SGLog("SGScrollViewLoader: \"container\" gave no node: the view keeps its own container");
    else
    {
        static_cast<SGScrollView*>(pNode)->setContainer(pSGBFileNode);
        // setContainer leaves the stored drag limits as they were, so they are worked out again
        // for the new content. They use the view size set so far, so contentSize has to be handled
        // before container for the limits to match.
        static_cast<SGScrollView*>(pNode)->updateInset();
    }
}

void SGScrollViewLoader::onHandlePropTypeCheck(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                               bool bCheck, SGBReader* pReader)
{
    if (std::strcmp(szPropName, "clipsToBounds") == 0)
        static_cast<SGScrollView*>(pNode)->setClippingToBounds(bCheck);
    else if (std::strcmp(szPropName, "bounces") == 0)
        static_cast<SGScrollView*>(pNode)->setBounceable(bCheck);
    else
        SGNodeLoader::onHandlePropTypeCheck(pNode, pParent, szPropName, bCheck, pReader);
}

void SGScrollViewLoader::onHandlePropTypeFloat(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                               float fFloat, SGBReader* pReader)
{
    // Scales the view node itself; the zoom of its container is separate and stays as it was.
    if (std::strcmp(szPropName, "scale") == 0)
        pNode->setScale(fFloat);
    else
        SGNodeLoader::onHandlePropTypeFloat(pNode, pParent, szPropName, fFloat, pReader);
}

void SGScrollViewLoader::onHandlePropTypeIntegerLabeled(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                        const char* szPropName, int nIntegerLabeled, SGBReader* pReader)
{
    // The integer is stored as it comes and compared with the direction constants: 0 is
    // horizontal, 1 vertical and 2 both.
    if (std::strcmp(szPropName, "direction") == 0)
        static_cast<SGScrollView*>(pNode)->setDirection(nIntegerLabeled);
    else
        SGNodeLoader::onHandlePropTypeIntegerLabeled(pNode, pParent, szPropName, nIntegerLabeled, pReader);
}
} // namespace sg2d::extension
