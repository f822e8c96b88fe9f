/*
 * Creates sprites and applies their display frame and flips. Other property names in these two
 * handlers go straight to SGNodeLoader.
 */
#include "extensions/SGBReader/SGSpriteLoader.h"

#include "sg2d/sprite_nodes/SGSprite.h"

#include <cstring>

namespace sg2d::extension
{
sg2d::SGNode* SGSpriteLoader::createSGNode(sg2d::SGNode* /*pParent*/, SGBReader* /*pReader*/)
{
    return sg2d::SGSprite::create();
}

void SGSpriteLoader::onHandlePropTypeSpriteFrame(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                 sg2d::SGSpriteFrame* pSpriteFrame, SGBReader* pReader)
{
    // A null frame under "displayFrame" is dropped, so the sprite keeps its current look and the
    // base handler is not called.
    if (std::strcmp(szPropName, "displayFrame") != 0)
        SGNodeLoader::onHandlePropTypeSpriteFrame(pNode, pParent, szPropName, pSpriteFrame, pReader);
    else if (pSpriteFrame)
        static_cast<sg2d::SGSprite*>(pNode)->setDisplayFrame(pSpriteFrame);
}

void SGSpriteLoader::onHandlePropTypeFlip(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                          const std::array<bool, 2>& flip, SGBReader* pReader)
{
    if (std::strcmp(szPropName, "flip") == 0)
    {
        // Element 0 is the horizontal flip and element 1 the vertical one: {true, false} mirrors
        // left to right only. Both are set each time, so false clears an earlier flip.
        static_cast<sg2d::SGSprite*>(pNode)->setFlipX(flip[0]);
        static_cast<sg2d::SGSprite*>(pNode)->setFlipY(flip[1]);
    }
    else
        SGNodeLoader::onHandlePropTypeFlip(pNode, pParent, szPropName, flip, pReader);
}
} // namespace sg2d::extension
