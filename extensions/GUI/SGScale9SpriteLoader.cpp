/*
 * Turns named properties from the reader into calls on a nine-slice sprite. createSGNode makes the
 * bare sprite, and the handlers take it as pNode, one property per call. Each handler compares the
 * name and then applies the value, drops it, or passes it on to SGNodeLoader. The casts to
 * SGScale9Sprite hold as long as the node came from createSGNode.
 */
#include "extensions/GUI/SGScale9SpriteLoader.h"

#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/platform/SGCommon.h"

#include <cstring>

namespace sg2d::extension
{
sg2d::SGNode* SGScale9SpriteLoader::createSGNode(sg2d::SGNode*, SGBReader*)
{
    return SGScale9Sprite::create();
}

// A frame that was not found leaves the sprite without an image (it draws nothing) rather than stopping.
void SGScale9SpriteLoader::onHandlePropTypeSpriteFrame(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                       const char* szPropName, sg2d::SGSpriteFrame* pSpriteFrame,
                                                       SGBReader* pReader)
{
    if (std::strcmp(szPropName, "spriteFrame") != 0)
        SGNodeLoader::onHandlePropTypeSpriteFrame(pNode, pParent, szPropName, pSpriteFrame, pReader);
    else if (pSpriteFrame == nullptr)
        sg2d::SGLog("SGScale9SpriteLoader: no frame for \"spriteFrame\": the sprite stays without an image");
    else
        static_cast<SGScale9Sprite*>(pNode)->initWithSpriteFrame(pSpriteFrame);
}

void SGScale9SpriteLoader::onHandlePropTypeSize(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                sg2d::SGSize size, SGBReader* pReader)
{
    // The name is matched with a single r in the middle; spelled "preferredSize" it would go to
    // SGNodeLoader instead. A contentSize is dropped: it reaches neither the sprite nor the base
    // handler, so the preferred size is the one size applied here.
    if (std::strcmp(szPropName, "preferedSize") == 0)
        static_cast<SGScale9Sprite*>(pNode)->setPreferredSize(size);
    else if (std::strcmp(szPropName, "contentSize") != 0)
        SGNodeLoader::onHandlePropTypeSize(pNode, pParent, szPropName, size, pReader);
}

void SGScale9SpriteLoader::onHandlePropTypeFloat(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                 float fFloat, SGBReader* pReader)
{
    SGScale9Sprite* pSprite = static_cast<SGScale9Sprite*>(pNode);
    if (std::strcmp(szPropName, "insetLeft") == 0)
        pSprite->setInsetLeft(fFloat);
    else if (std::strcmp(szPropName, "insetTop") == 0)
        pSprite->setInsetTop(fFloat);
    else if (std::strcmp(szPropName, "insetRight") == 0)
        pSprite->setInsetRight(fFloat);
    else if (std::strcmp(szPropName, "insetBottom") == 0)
        pSprite->setInsetBottom(fFloat);
    else
        SGNodeLoader::onHandlePropTypeFloat(pNode, pParent, szPropName, fFloat, pReader);
}

void SGScale9SpriteLoader::onHandlePropTypeBlendFunc(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                                     sg2d::sgBlendFunc blendFunc, SGBReader* pReader)
{
    // A blendFunc is accepted and discarded, so the name never reaches the base handler and the
    // sprite's blending stays as it was.
    if (std::strcmp(szPropName, "blendFunc") != 0)
        SGNodeLoader::onHandlePropTypeBlendFunc(pNode, pParent, szPropName, blendFunc, pReader);
}
} // namespace sg2d::extension
