/*
 * Runs two actions side by side by passing the same time fraction to both. This works because
 * initWithTwoActions makes them equally long, padding the shorter one with a delay. Start, stop
 * and update are handed to both, the first one before the second.
 */
#include "sg2d/actions/SGSpawn.h"

#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/cocoa/SGZone.h"
#include "sg2d/sgMacros.h"

namespace sg2d
{
SGSpawn::SGSpawn() : m_pOne(nullptr), m_pTwo(nullptr)
{
}

SGSpawn::~SGSpawn()
{
    SG_SAFE_RELEASE(m_pOne);
    SG_SAFE_RELEASE(m_pTwo);
}

SGSpawn* SGSpawn::createWithTwoActions(SGFiniteTimeAction* pAction1, SGFiniteTimeAction* pAction2)
{
    SGSpawn* pSpawn = new SGSpawn();
    pSpawn->initWithTwoActions(pAction1, pAction2);
    pSpawn->autorelease();
    return pSpawn;
}

bool SGSpawn::initWithTwoActions(SGFiniteTimeAction* pAction1, SGFiniteTimeAction* pAction2)
{
    SGAssert(pAction1 != NULL);
    SGAssert(pAction2 != NULL);
    float d1 = pAction1->getDuration();
    float d2 = pAction2->getDuration();
    initWithDuration(d1 > d2 ? d1 : d2);

    SGFiniteTimeAction* pOne = pAction1;
    SGFiniteTimeAction* pTwo = pAction2;
    // With durations of 1 and 3 the first is followed by a delay of 2, so at a time of 1/3 it has
    // run to its end. Equal durations need no delay.
    if (d1 > d2)
        pTwo = SGSequence::createWithTwoActions(pAction2, SGDelayTime::create(d1 - d2));
    else if (d1 < d2)
        pOne = SGSequence::createWithTwoActions(pAction1, SGDelayTime::create(d2 - d1));
    sgAssignRetained(m_pOne, pOne);
    sgAssignRetained(m_pTwo, pTwo);
    return true;
}

SGObject* SGSpawn::copyWithZone(SGZone* pZone)
{
    SGSpawn* pCopy = sgBeginCopy<SGSpawn, SGActionInterval>(this, pZone);
    pCopy->initWithTwoActions(static_cast<SGFiniteTimeAction*>(m_pOne->copy()->autorelease()),
                              static_cast<SGFiniteTimeAction*>(m_pTwo->copy()->autorelease()));
    return pCopy;
}

void SGSpawn::startWithTarget(SGNode* pTarget)
{
    SGActionInterval::startWithTarget(pTarget);
    m_pOne->startWithTarget(pTarget);
    m_pTwo->startWithTarget(pTarget);
}

void SGSpawn::stop()
{
    m_pOne->stop();
    m_pTwo->stop();
    SGActionInterval::stop();
}

// Where both set the same property, the value from the second one stays.
void SGSpawn::update(float time)
{
    if (m_pOne)
        m_pOne->update(time);
    if (m_pTwo)
        m_pTwo->update(time);
}

SGActionInterval* SGSpawn::reverse()
{
    // A padded child is a sequence, so when reversed its delay comes first and the shorter action
    // ends together with the longer one.
    return createWithTwoActions(m_pOne->reverse(), m_pTwo->reverse());
}
} // namespace sg2d
