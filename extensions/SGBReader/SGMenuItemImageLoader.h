#pragma once

#include "extensions/SGBReader/SGMenuItemLoader.h"

namespace sg2d::extension
{
// Makes image menu items: the normal, selected and disabled images from sprite frames.
class SGMenuItemImageLoader : public SGMenuItemLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(SGMenuItemImageLoader)

protected:
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, SGBReader* pReader) override;
    void onHandlePropTypeSpriteFrame(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                     sg2d::SGSpriteFrame* pSpriteFrame, SGBReader* pReader) override;
};
} // namespace sg2d::extension
