/*
 * Creates plain layers and applies their input switches. Loaders for other kinds of layer inherit
 * the switch handling, so the nodes they make must derive from SGLayer for the cast to hold.
 */
#include "extensions/SGBReader/SGLayerLoader.h"

#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"

#include <cstring>

namespace sg2d::extension
{
sg2d::SGNode* SGLayerLoader::createSGNode(sg2d::SGNode* /*pParent*/, SGBReader* /*pReader*/)
{
    return sg2d::SGLayer::create();
}

void SGLayerLoader::onHandlePropTypeCheck(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                          bool bCheck, SGBReader* pReader)
{
    sg2d::SGLayer* pLayer = static_cast<sg2d::SGLayer*>(pNode);
    // The mouse and keyboard switches are recognised but dropped: they are neither set nor passed
    // to SGNodeLoader. Other unmatched names go on to it.
    if (std::strcmp(szPropName, "isTouchEnabled") == 0)
        pLayer->setTouchEnabled(bCheck);
    else if (std::strcmp(szPropName, "isAccelerometerEnabled") == 0)
        pLayer->setAccelerometerEnabled(bCheck);
    else if (std::strcmp(szPropName, "isMouseEnabled") != 0 && std::strcmp(szPropName, "isKeyboardEnabled") != 0)
        SGNodeLoader::onHandlePropTypeCheck(pNode, pParent, szPropName, bCheck, pReader);
}
} // namespace sg2d::extension
