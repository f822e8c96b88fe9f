#pragma once

#include "sg2d/actions/SGActionInstant.h"

namespace sg2d
{
class SGSpriteFrame;
}

namespace sg2d::extension
{
// Shows a sprite frame on the target sprite when it fires (a "displayFrame" keyframe).
class SGBSetSpriteFrame : public sg2d::SGActionInstant
{
public:
    static SGBSetSpriteFrame* create(sg2d::SGSpriteFrame* pSpriteFrame);
    ~SGBSetSpriteFrame() override;
    sg2d::SGObject* copyWithZone(sg2d::SGZone* pZone) override;
    void update(float time) override;

private:
    sg2d::SGSpriteFrame* m_pSpriteFrame = nullptr;
};
} // namespace sg2d::extension
