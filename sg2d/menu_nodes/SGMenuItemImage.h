#pragma once

#include "sg2d/menu_nodes/SGMenuItemSprite.h"

namespace sg2d
{
class SGSpriteFrame;

// The image item layouts make: created empty, its images set from sprite frames afterwards.
class SGMenuItemImage : public SGMenuItemSprite
{
public:
    // No images, no target, enabled.
    static SGMenuItemImage* create();

    void setNormalSpriteFrame(SGSpriteFrame* pFrame);
    void setSelectedSpriteFrame(SGSpriteFrame* pFrame);
    void setDisabledSpriteFrame(SGSpriteFrame* pFrame);
};
} // namespace sg2d
