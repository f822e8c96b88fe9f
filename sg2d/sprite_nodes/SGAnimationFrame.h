#pragma once

#include "sg2d/cocoa/SGObject.h"

namespace sg2d
{
class SGDictionary;
class SGSpriteFrame;

// One step of a frame animation: a sprite frame shown for a number of the animation's time units.
class SGAnimationFrame : public SGObject
{
public:
    SGAnimationFrame();
    ~SGAnimationFrame() override;

    bool initWithSpriteFrame(SGSpriteFrame* spriteFrame, float delayUnits, SGDictionary* userInfo);

    virtual SGSpriteFrame* getSpriteFrame() { return m_pSpriteFrame; }
    virtual void setSpriteFrame(SGSpriteFrame* pSpriteFrame);
    virtual float getDelayUnits() { return m_fDelayUnits; }
    virtual void setDelayUnits(float fDelayUnits) { m_fDelayUnits = fDelayUnits; }
    virtual SGDictionary* getUserInfo() { return m_pUserInfo; }
    virtual void setUserInfo(SGDictionary* pUserInfo);

    SGObject* copyWithZone(SGZone* pZone) override;

private:
    SGSpriteFrame* m_pSpriteFrame;
    float m_fDelayUnits;
    SGDictionary* m_pUserInfo;
};
} // namespace sg2d
