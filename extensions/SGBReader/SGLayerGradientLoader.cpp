/*
 * Creates gradient layers and applies the two end colours, the two end opacities, the blend
 * function and the direction. The reader's value type decides which handler runs, and the property
 * name then decides which setter. Names not matched go on to SGLayerLoader, so the ordinary layer
 * properties keep working.
 */
#include "extensions/SGBReader/SGLayerGradientLoader.h"

#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"

#include <cstring>

namespace sg2d::extension
{
sg2d::SGNode* SGLayerGradientLoader::createSGNode(sg2d::SGNode* /*pParent*/, SGBReader* /*pReader*/)
{
    return sg2d::SGLayerGradient::create();
}

void SGLayerGradientLoader::onHandlePropTypeColor3(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                   sg2d::sgColor3B color, SGBReader* pReader)
{
    // Cast before the name is known, which holds because createSGNode() makes a gradient whatever
    // property follows.
    sg2d::SGLayerGradient* pGradient = static_cast<sg2d::SGLayerGradient*>(pNode);
    if (std::strcmp(szPropName, "startColor") == 0)
        pGradient->setStartColor(color);
    else if (std::strcmp(szPropName, "endColor") == 0)
        pGradient->setEndColor(color);
    else
        SGLayerLoader::onHandlePropTypeColor3(pNode, pParent, szPropName, color, pReader);
}

void SGLayerGradientLoader::onHandlePropTypeByte(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                 unsigned char uByte, SGBReader* pReader)
{
    sg2d::SGLayerGradient* pGradient = static_cast<sg2d::SGLayerGradient*>(pNode);
    // Opacity is set per end and apart from the colour, because the colour type here has no alpha:
    // "startOpacity" 255 with "endOpacity" 0 asks for a fade from opaque to clear.
    if (std::strcmp(szPropName, "startOpacity") == 0)
        pGradient->setStartOpacity(uByte);
    else if (std::strcmp(szPropName, "endOpacity") == 0)
        pGradient->setEndOpacity(uByte);
    else
        SGLayerLoader::onHandlePropTypeByte(pNode, pParent, szPropName, uByte, pReader);
}

void SGLayerGradientLoader::onHandlePropTypeBlendFunc(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                      const char* szPropName, sg2d::sgBlendFunc blendFunc,
                                                      SGBReader* pReader)
{
    // Handled here because this loader does not derive from the coloured-node template.
    if (std::strcmp(szPropName, "blendFunc") == 0)
        static_cast<sg2d::SGLayerGradient*>(pNode)->setBlendFunc(blendFunc);
    else
        SGLayerLoader::onHandlePropTypeBlendFunc(pNode, pParent, szPropName, blendFunc, pReader);
}

void SGLayerGradientLoader::onHandlePropTypePoint(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                  sg2d::SGPoint point, SGBReader* pReader)
{
    // The point is a direction, not a place, so it is passed on as received with no container size
    // applied.
    if (std::strcmp(szPropName, "vector") == 0)
        static_cast<sg2d::SGLayerGradient*>(pNode)->setVector(point);
    else
        SGLayerLoader::onHandlePropTypePoint(pNode, pParent, szPropName, point, pReader);
}
} // namespace sg2d::extension
