/*
 * Declares the base for the layer loaders, which replace the node it creates and keep its
 * switches.
 */
#pragma once

#include "extensions/SGBReader/SGNodeLoader.h"

namespace sg2d::extension
{
// Makes layers: touch and accelerometer switches.
class SGLayerLoader : public SGNodeLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(SGLayerLoader)

protected:
    // Derived loaders override this to make their own kind of layer.
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, SGBReader* pReader) override;
    void onHandlePropTypeCheck(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, bool bCheck,
                               SGBReader* pReader) override;
};
} // namespace sg2d::extension
