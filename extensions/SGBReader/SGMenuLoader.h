#pragma once

#include "extensions/SGBReader/SGLayerLoader.h"

namespace sg2d::extension
{
// Makes menus; their properties are a layer's, and they take menu items only.
class SGMenuLoader : public SGLayerLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(SGMenuLoader)
    bool acceptsChild(sg2d::SGNode* pNode, sg2d::SGNode* pChild) override;

protected:
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, SGBReader* pReader) override;
};
} // namespace sg2d::extension
