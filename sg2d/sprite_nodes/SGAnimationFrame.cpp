/*
 * Holds one animation step as a sprite frame, an info dictionary and a delay, with both objects
 * assigned through retaining setters and released in the destructor.
 */
#include "sg2d/sprite_nodes/SGAnimationFrame.h"

#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/sgMacros.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"

namespace sg2d
{
SGAnimationFrame::SGAnimationFrame() : m_pSpriteFrame(nullptr), m_fDelayUnits(0.0f), m_pUserInfo(nullptr)
{
}

SGAnimationFrame::~SGAnimationFrame()
{
    SG_SAFE_RELEASE(m_pSpriteFrame);
    SG_SAFE_RELEASE(m_pUserInfo);
}

bool SGAnimationFrame::initWithSpriteFrame(SGSpriteFrame* spriteFrame, float delayUnits, SGDictionary* userInfo)
{
    setSpriteFrame(spriteFrame);
    setDelayUnits(delayUnits);
    setUserInfo(userInfo);
    return true;
}

void SGAnimationFrame::setSpriteFrame(SGSpriteFrame* pSpriteFrame)
{
    sgAssignRetained(m_pSpriteFrame, pSpriteFrame);
}

void SGAnimationFrame::setUserInfo(SGDictionary* pUserInfo)
{
    sgAssignRetained(m_pUserInfo, pUserInfo);
}

SGObject* SGAnimationFrame::copyWithZone(SGZone* /*pZone*/)
{
    SGAnimationFrame* pCopy = new SGAnimationFrame();
    SGSpriteFrame* pFrame = m_pSpriteFrame ? static_cast<SGSpriteFrame*>(m_pSpriteFrame->copy()) : nullptr;
    SGDictionary* pInfo = m_pUserInfo ? static_cast<SGDictionary*>(m_pUserInfo->copy()) : nullptr;
    pCopy->initWithSpriteFrame(pFrame, m_fDelayUnits, pInfo);
    // The copies made above are owned here and the setters took their own references, so these
    // releases leave pCopy as the only holder. Without them both objects would leak on each copy.
    // A null member stays null in the copy.
    SG_SAFE_RELEASE(pFrame);
    SG_SAFE_RELEASE(pInfo);
    return pCopy;
}
} // namespace sg2d
