/*
 * Builds an animation from an array of frames, adding up their delay units once so that the
 * duration is a single multiplication. Creation and copying both go through
 * initWithAnimationFrames, so each animation has its own array while the frames are shared.
 */
#include "sg2d/sprite_nodes/SGAnimation.h"

#include "sg2d/cocoa/SGArray.h"
#include "sg2d/sgMacros.h"
#include "sg2d/sprite_nodes/SGAnimationFrame.h"

namespace sg2d
{
SGAnimation::SGAnimation()
    : m_fTotalDelayUnits(0.0f), m_fDelayPerUnit(0.0f), m_pFrames(nullptr), m_bRestoreOriginalFrame(false), m_uLoops(0)
{
}

SGAnimation::~SGAnimation()
{
    SG_SAFE_RELEASE(m_pFrames);
}

SGAnimation* SGAnimation::create(SGArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops)
{
    SGAnimation* pAnimation = new SGAnimation();
    pAnimation->initWithAnimationFrames(arrayOfAnimationFrames, delayPerUnit, loops);
    // The caller gets no reference of its own and must retain the animation to keep it.
    pAnimation->autorelease();
    return pAnimation;
}

bool SGAnimation::initWithAnimationFrames(SGArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops)
{
    m_fDelayPerUnit = delayPerUnit;
    m_uLoops = loops;
    // An array of its own holding the caller's frames themselves, not copies of them.
    SGArray* pFrames = SGArray::createWithCapacity(arrayOfAnimationFrames ? arrayOfAnimationFrames->count() : 1);
    m_fTotalDelayUnits = 0.0f;
    SGARRAY_FOREACH(arrayOfAnimationFrames, pObject)
    {
        pFrames->addObject(pObject);
        // Each object must be an SGAnimationFrame, as the cast is unchecked. Frames of 1, 2 and 1
        // units at 0.1 seconds per unit total 4 units, or 0.4 seconds.
        m_fTotalDelayUnits += static_cast<SGAnimationFrame*>(pObject)->getDelayUnits();
    }
    setFrames(pFrames);
    return true;
}

float SGAnimation::getDuration()
{
    return m_fTotalDelayUnits * m_fDelayPerUnit;
}

void SGAnimation::setFrames(SGArray* pFrames)
{
    sgAssignRetained(m_pFrames, pFrames);
}

SGObject* SGAnimation::copyWithZone(SGZone* /*pZone*/)
{
    SGAnimation* pCopy = new SGAnimation();
    pCopy->initWithAnimationFrames(m_pFrames, m_fDelayPerUnit, m_uLoops);
    // Set apart because initWithAnimationFrames does not take it. The copy is not autoreleased, so
    // the caller owns it.
    pCopy->setRestoreOriginalFrame(m_bRestoreOriginalFrame);
    return pCopy;
}
} // namespace sg2d
