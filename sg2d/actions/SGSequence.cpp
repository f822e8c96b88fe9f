/*
 * Runs two actions back to back inside one interval. At the start m_split is set to the first
 * action's share of the total duration, and update turns the overall time into the time of
 * whichever action is due. m_last holds the index of the action last updated, or -1 before the
 * first update, and decides when an action has to be started, finished or stopped.
 */
#include "sg2d/actions/SGSequence.h"

#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGZone.h"
#include "sg2d/sgMacros.h"

namespace sg2d
{
SGSequence::SGSequence() : m_pActions{nullptr, nullptr}, m_split(0.0f), m_last(-1)
{
}

SGSequence::~SGSequence()
{
    SG_SAFE_RELEASE(m_pActions[0]);
    SG_SAFE_RELEASE(m_pActions[1]);
}

SGFiniteTimeAction* SGSequence::createWithArray(SGArray* arrayOfActions)
{
    SGObject* pFirst = arrayOfActions->objectAtIndex(0);
    SGFiniteTimeAction* pPrevious = static_cast<SGFiniteTimeAction*>(pFirst);
    // Three actions a, b and c become ((a, b), c): each round wraps the chain so far as a first
    // action.
    for (unsigned int i = 1; i < arrayOfActions->count(); ++i)
        pPrevious = createWithTwoActions(pPrevious, static_cast<SGFiniteTimeAction*>(arrayOfActions->objectAtIndex(i)));
    return pPrevious;
}

SGSequence* SGSequence::createWithTwoActions(SGFiniteTimeAction* pActionOne, SGFiniteTimeAction* pActionTwo)
{
    SGSequence* pSequence = new SGSequence();
    pSequence->initWithTwoActions(pActionOne, pActionTwo);
    pSequence->autorelease();
    return pSequence;
}

bool SGSequence::initWithTwoActions(SGFiniteTimeAction* pActionOne, SGFiniteTimeAction* pActionTwo)
{
    SGAssert(pActionOne != NULL);
    SGAssert(pActionTwo != NULL);
    initWithDuration(pActionOne->getDuration() + pActionTwo->getDuration());
    sgAssignRetained(m_pActions[0], pActionOne);
    sgAssignRetained(m_pActions[1], pActionTwo);
    return true;
}

SGObject* SGSequence::copyWithZone(SGZone* pZone)
{
    SGSequence* pCopy = sgBeginCopy<SGSequence, SGActionInterval>(this, pZone);
    pCopy->initWithTwoActions(static_cast<SGFiniteTimeAction*>(m_pActions[0]->copy()->autorelease()),
                              static_cast<SGFiniteTimeAction*>(m_pActions[1]->copy()->autorelease()));
    return pCopy;
}

// The children are not started here: the second must read the target's state as the first leaves
// it.
void SGSequence::startWithTarget(SGNode* pTarget)
{
    SGActionInterval::startWithTarget(pTarget);
    m_split = m_pActions[0]->getDuration() / m_fDuration;
    m_last = -1;
}

void SGSequence::stop()
{
    if (m_last != -1)
        m_pActions[m_last]->stop();
    SGActionInterval::stop();
}

void SGSequence::update(float t)
{
    int found = 0;
    float new_t = 0.0f;
    if (t < m_split)
    {
        found = 0;
        // Durations of 1 and 3 give a split of 0.25, so a time of 0.125 is 0.5 of the first
        // action.
        new_t = m_split != 0.0f ? t / m_split : 1.0f;
    }
    else
    {
        found = 1;
        // With the same split, 0.625 is 0.5 of the second action. A split of 1 would divide by
        // zero.
        new_t = m_split == 1.0f ? 1.0f : (t - m_split) / (1.0f - m_split);
    }

    if (found == 1)
    {
        // The first action ends properly even when no frame fell inside it.
        if (m_last == -1)
        {
            m_pActions[0]->startWithTarget(m_pTarget);
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        }
        else if (m_last == 0)
        {
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        }
    }

    if (found == m_last && m_pActions[found]->isDone())
        return;
    if (found != m_last)
        m_pActions[found]->startWithTarget(m_pTarget);
    m_pActions[found]->update(new_t);
    m_last = found;
}

SGActionInterval* SGSequence::reverse()
{
    // The order is swapped and each action reversed, so that what ran last is undone first.
    return createWithTwoActions(m_pActions[1]->reverse(), m_pActions[0]->reverse());
}
} // namespace sg2d
