/*
 * Sets the target's opacity straight from the time, so the opacity it had before the fade plays no
 * part.
 */
#include "sg2d/actions/SGFadeIn.h"

#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/actions/SGFadeOut.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGZone.h"

namespace sg2d
{
SGFadeIn* SGFadeIn::create(float d)
{
    SGFadeIn* pAction = new SGFadeIn();
    pAction->initWithDuration(d);
    pAction->autorelease();
    return pAction;
}

SGObject* SGFadeIn::copyWithZone(SGZone* pZone)
{
    SGFadeIn* pCopy = sgBeginCopy<SGFadeIn, SGActionInterval>(this, pZone);
    pCopy->initWithDuration(m_fDuration);
    return pCopy;
}

void SGFadeIn::update(float time)
{
    // The cast gives null for a node without the colour interface. Half way, the value passed to
    // byteOf is 127.5.
    if (SGRGBAProtocol* pRGBAProtocol = dynamic_cast<SGRGBAProtocol*>(m_pTarget))
        pRGBAProtocol->setOpacity(byteOf(255 * time));
}

SGActionInterval* SGFadeIn::reverse()
{
    // The opposite is a separate class with the same duration, not this action run backwards.
    return SGFadeOut::create(m_fDuration);
}
} // namespace sg2d
