/*
 * Blends the target's colour in a straight line between two colours over the action's duration.
 * startWithTarget() has to run before update(), because it reads the starting colour that update()
 * blends from.
 */
#include "sg2d/actions/SGTintTo.h"

#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGZone.h"

namespace sg2d
{
SGTintTo::SGTintTo() : m_to{0, 0, 0}, m_from{0, 0, 0}
{
}

SGTintTo* SGTintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    SGTintTo* pAction = new SGTintTo();
    pAction->initWithDuration(duration, red, green, blue);
    pAction->autorelease();
    return pAction;
}

bool SGTintTo::initWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    SGActionInterval::initWithDuration(duration);
    m_to = sgc3(red, green, blue);
    return true;
}

SGObject* SGTintTo::copyWithZone(SGZone* pZone)
{
    // The starting colour is not handed on here: startWithTarget() reads it afresh when the copy
    // runs.
    SGTintTo* pCopy = sgBeginCopy<SGTintTo, SGActionInterval>(this, pZone);
    pCopy->initWithDuration(m_fDuration, m_to.r, m_to.g, m_to.b);
    return pCopy;
}

void SGTintTo::startWithTarget(SGNode* pTarget)
{
    SGActionInterval::startWithTarget(pTarget);
    if (SGRGBAProtocol* pRGBAProtocol = dynamic_cast<SGRGBAProtocol*>(pTarget))
        m_from = pRGBAProtocol->getColor();
}

void SGTintTo::update(float time)
{
    // Byte differences are taken as int, so a channel may fall: 200 to 100 at time 0.25 gives 175.
    if (SGRGBAProtocol* pRGBAProtocol = dynamic_cast<SGRGBAProtocol*>(m_pTarget))
        pRGBAProtocol->setColor(sgc3(byteOf(m_from.r + (m_to.r - m_from.r) * time),
                                     byteOf(m_from.g + (m_to.g - m_from.g) * time),
                                     byteOf(m_from.b + (m_to.b - m_from.b) * time)));
}
} // namespace sg2d
