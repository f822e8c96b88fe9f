/*
 * Declares the gradient loader. It derives straight from SGLayerLoader instead of the
 * coloured-node template, since a gradient takes a colour and an opacity for each end.
 */
#pragma once

#include "extensions/SGBReader/SGLayerLoader.h"

namespace sg2d::extension
{
// Makes gradient layers: start and end colours and opacities, blend function and direction.
class SGLayerGradientLoader : public SGLayerLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(SGLayerGradientLoader)

protected:
    // Must make a gradient layer or a type derived from it, because each handler below casts to
    // that.
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, SGBReader* pReader) override;
    void onHandlePropTypeColor3(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                sg2d::sgColor3B color, SGBReader* pReader) override;
    void onHandlePropTypeByte(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, unsigned char uByte,
                              SGBReader* pReader) override;
    void onHandlePropTypeBlendFunc(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                   sg2d::sgBlendFunc blendFunc, SGBReader* pReader) override;
    // Takes only the gradient's direction; other points go to the base.
    void onHandlePropTypePoint(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, sg2d::SGPoint point,
                               SGBReader* pReader) override;
};
} // namespace sg2d::extension
