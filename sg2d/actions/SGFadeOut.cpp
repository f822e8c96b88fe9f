/*
 * Sets the target's opacity from the time that is left, so a half-transparent target jumps to full
 * opacity when the fade begins.
 */
#include "sg2d/actions/SGFadeOut.h"

#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/actions/SGFadeIn.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGZone.h"

namespace sg2d
{
SGFadeOut* SGFadeOut::create(float d)
{
    SGFadeOut* pAction = new SGFadeOut();
    pAction->initWithDuration(d);
    pAction->autorelease();
    return pAction;
}

SGObject* SGFadeOut::copyWithZone(SGZone* pZone)
{
    SGFadeOut* pCopy = sgBeginCopy<SGFadeOut, SGActionInterval>(this, pZone);
    pCopy->initWithDuration(m_fDuration);
    return pCopy;
}

void SGFadeOut::update(float time)
{
    // The cast is repeated on each update. At time 0.25 the value passed to byteOf is 191.25.
    if (SGRGBAProtocol* pRGBAProtocol = dynamic_cast<SGRGBAProtocol*>(m_pTarget))
        pRGBAProtocol->setOpacity(byteOf(255 * (1 - time)));
}

SGActionInterval* SGFadeOut::reverse()
{
    // The new action takes over the duration but has no target yet.
    return SGFadeIn::create(m_fDuration);
}
} // namespace sg2d
