/*
 * Makes menu items without images and wraps each sprite frame given later in a new sprite. The
 * base setters compare nodes, not frames, so setting the same frame again still replaces the child
 * image.
 */
#include "sg2d/menu_nodes/SGMenuItemImage.h"

#include "sg2d/sprite_nodes/SGSprite.h"

namespace sg2d
{
SGMenuItemImage* SGMenuItemImage::create()
{
    SGMenuItemImage* pItem = new SGMenuItemImage();
    pItem->initWithNormalSprite(nullptr, nullptr, nullptr, nullptr, nullptr);
    pItem->autorelease();
    return pItem;
}

void SGMenuItemImage::setNormalSpriteFrame(SGSpriteFrame* pFrame)
{
    setNormalImage(SGSprite::createWithSpriteFrame(pFrame));
}

void SGMenuItemImage::setSelectedSpriteFrame(SGSpriteFrame* pFrame)
{
    setSelectedImage(SGSprite::createWithSpriteFrame(pFrame));
}

void SGMenuItemImage::setDisabledSpriteFrame(SGSpriteFrame* pFrame)
{
    setDisabledImage(SGSprite::createWithSpriteFrame(pFrame));
}
} // namespace sg2d
