/*
 * Declares the sprite loader, which overrides creation, the frame and the flips, and leaves the
 * rest to its base template wrapped around SGNodeLoader.
 */
#pragma once

#include "extensions/SGBReader/SGBColoredNodeLoader.h"
#include "extensions/SGBReader/SGNodeLoader.h"

namespace sg2d::extension
{
// Makes sprites: display frame, flips, colour, opacity and blend function.
class SGSpriteLoader : public SGBColoredNodeLoader<SGNodeLoader>
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(SGSpriteLoader)

protected:
    // The node must be an SGSprite, since both handlers below cast to it unchecked.
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, SGBReader* pReader) override;
    void onHandlePropTypeSpriteFrame(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                     sg2d::SGSpriteFrame* pSpriteFrame, SGBReader* pReader) override;
    void onHandlePropTypeFlip(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                              const std::array<bool, 2>& flip, SGBReader* pReader) override;
};
} // namespace sg2d::extension
