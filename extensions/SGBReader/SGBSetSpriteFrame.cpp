/*
 * An instant action that swaps the displayed frame of a sprite. The action holds a reference to
 * the frame from create() or copyWithZone() until it is destroyed.
 */
#include "extensions/SGBReader/SGBSetSpriteFrame.h"

#include "sg2d/cocoa/SGZone.h"
#include "sg2d/sgMacros.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"

namespace sg2d::extension
{
SGBSetSpriteFrame* SGBSetSpriteFrame::create(sg2d::SGSpriteFrame* pSpriteFrame)
{
    SGBSetSpriteFrame* pAction = new SGBSetSpriteFrame();
    sg2d::sgAssignRetained(pAction->m_pSpriteFrame, pSpriteFrame);
    pAction->autorelease();
    return pAction;
}

SGBSetSpriteFrame::~SGBSetSpriteFrame()
{
    SG_SAFE_RELEASE(m_pSpriteFrame);
}

sg2d::SGObject* SGBSetSpriteFrame::copyWithZone(sg2d::SGZone* pZone)
{
    SGBSetSpriteFrame* pCopy = sg2d::sgBeginCopy<SGBSetSpriteFrame, sg2d::SGActionInstant>(this, pZone);
    // The copy takes its own reference, since each of the two destructors releases one.
    sg2d::sgAssignRetained(pCopy->m_pSpriteFrame, m_pSpriteFrame);
    return pCopy;
}

void SGBSetSpriteFrame::update(float /*time*/)
{
    // A target that is null or not a sprite makes the cast give null, and nothing happens.
    if (sg2d::SGSprite* pSprite = dynamic_cast<sg2d::SGSprite*>(m_pTarget))
        pSprite->setDisplayFrame(m_pSpriteFrame);
}
} // namespace sg2d::extension
