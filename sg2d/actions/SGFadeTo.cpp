/*
 * Moves the opacity in a straight line from the value found at the start to the wanted one;
 * startWithTarget must therefore run before update.
 */
#include "sg2d/actions/SGFadeTo.h"

#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGZone.h"

namespace sg2d
{
SGFadeTo::SGFadeTo() : m_toOpacity(0), m_fromOpacity(0)
{
}

SGFadeTo* SGFadeTo::create(float duration, uint8_t opacity)
{
    SGFadeTo* pAction = new SGFadeTo();
    pAction->initWithDuration(duration, opacity);
    pAction->autorelease();
    return pAction;
}

bool SGFadeTo::initWithDuration(float duration, uint8_t opacity)
{
    SGActionInterval::initWithDuration(duration);
    m_toOpacity = opacity;
    return true;
}

SGObject* SGFadeTo::copyWithZone(SGZone* pZone)
{
    SGFadeTo* pCopy = sgBeginCopy<SGFadeTo, SGActionInterval>(this, pZone);
    // The starting opacity isn't passed on, because the copy reads it from its own target when
    // started.
    pCopy->initWithDuration(m_fDuration, m_toOpacity);
    return pCopy;
}

void SGFadeTo::startWithTarget(SGNode* pTarget)
{
    SGActionInterval::startWithTarget(pTarget);
    // Read at each start, so running the action again begins from the opacity of that moment.
    if (SGRGBAProtocol* pRGBAProtocol = dynamic_cast<SGRGBAProtocol*>(pTarget))
        m_fromOpacity = pRGBAProtocol->getOpacity();
}

void SGFadeTo::update(float time)
{
    if (SGRGBAProtocol* pRGBAProtocol = dynamic_cast<SGRGBAProtocol*>(m_pTarget))
        pRGBAProtocol->setOpacity(byteOf(m_fromOpacity + (m_toOpacity - m_fromOpacity) * time));
}
} // namespace sg2d
