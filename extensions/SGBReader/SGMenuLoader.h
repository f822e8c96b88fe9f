#pragma once

#include "extensions/SGBReader/SGLayerLoader.h"

namespace sg2d::extension
{
// Makes menus; their properties are a layer's.
class SGMenuLoader : public SGLayerLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(SGMenuLoader)

protected:
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, SGBReader* pReader) override;
};
} // namespace sg2d::extension
