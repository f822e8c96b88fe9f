/*
 * Keeps one entry per target, holding its actions and paused state, and steps the unpaused ones
 * each frame. Steps may add or remove actions, even the running one, while update walks the same
 * entries and arrays. Two deferrals make that work: an action removed during its own step is
 * retained until the step returns, and the entry being walked is deleted only after its loop ends.
 */
#include "sg2d/actions/SGActionManager.h"

#include "sg2d/actions/SGAction.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGSet.h"
#include "sg2d/sgMacros.h"
#include "sg2d/support/data_support/sgCArray.h"

namespace sg2d
{
// A target's actions in the order they were added; the target is retained while the entry exists.
struct tHashElement : SGHashHandle<tHashElement>
{
    sgArray* actions = nullptr;
    SGObject* target = nullptr;
    // The update loop's position in actions, kept here so that a removal can shift it.
    unsigned int actionIndex = 0;
    // Set only around an action's step; removals compare against it to see whether they hit the
    // running action.
    SGAction* currentAction = nullptr;
    // True when a removal took an extra reference to currentAction, which update must release.
    bool currentActionSalvaged = false;
    bool paused = false;
};

SGActionManager::SGActionManager() : m_pCurrentTarget(nullptr), m_bCurrentTargetSalvaged(false)
{
}

SGActionManager::~SGActionManager()
{
    removeAllActions();
}

void SGActionManager::deleteHashElement(tHashElement* pElement)
{
    // The target is the hash key and its release may destroy it, so it is released last, once the
    // entry is out of the table.
    SGObject* pTarget = pElement->target;
    m_targets.remove(pTarget);
    sgArrayFree(pElement->actions);
    delete pElement;
    pTarget->release();
}

void SGActionManager::salvageCurrentAction(tHashElement* pElement)
{
    // The action being stepped stays alive until its step returns.
    if (!pElement->currentActionSalvaged)
    {
        pElement->currentAction->retain();
        pElement->currentActionSalvaged = true;
    }
}

void SGActionManager::removeActionAtIndex(unsigned int uIndex, tHashElement* pElement)
{
    SGAction* pAction = static_cast<SGAction*>(pElement->actions->arr[uIndex]);
    if (pAction == pElement->currentAction)
        salvageCurrentAction(pElement);
    // From here pAction may be gone unless it was salvaged above.
    sgArrayRemoveObjectAtIndex(pElement->actions, uIndex, true);

    // The update loop's increment brings the index back to this slot, which now holds the next action.
    if (pElement->actionIndex >= uIndex)
        pElement->actionIndex--;

    // An emptied entry is deleted at once, except the one update is walking, which is only marked.
    // Callers must not touch pElement afterwards unless they know which case applied.
    if (pElement->actions->num == 0)
    {
        if (m_pCurrentTarget == pElement)
            m_bCurrentTargetSalvaged = true;
        else
            deleteHashElement(pElement);
    }
}

void SGActionManager::pauseTarget(SGObject* pTarget)
{
    if (tHashElement* pElement = m_targets.find(pTarget))
        pElement->paused = true;
}

void SGActionManager::resumeTarget(SGObject* pTarget)
{
    if (tHashElement* pElement = m_targets.find(pTarget))
        pElement->paused = false;
}

SGSet* SGActionManager::pauseAllRunningActions()
{
    SGSet* pIdsWithActions = SGSet::create();
    for (tHashElement* pElement = m_targets.first(); pElement; pElement = pElement->hhNext)
    {
        // Targets that were paused already are left out of the set, so passing it to resumeTargets
        // does not wake them.
        if (!pElement->paused)
        {
            pElement->paused = true;
            pIdsWithActions->addObject(pElement->target);
        }
    }
    return pIdsWithActions;
}

void SGActionManager::resumeTargets(SGSet* targetsToResume)
{
    for (SGObject* pTarget : *targetsToResume)
        resumeTarget(pTarget);
}

void SGActionManager::addAction(SGAction* pAction, SGNode* pTarget, bool paused)
{
    SGAssert(pAction != NULL);
    SGAssert(pTarget != NULL);

    tHashElement* pElement = m_targets.find(pTarget);
    if (pElement == nullptr)
    {
        pElement = new tHashElement();
        // The paused argument counts only for a new entry; a target that already has one keeps its
        // current state.
        pElement->paused = paused;
        pTarget->retain();
        pElement->target = pTarget;
        m_targets.add(pTarget, pElement);
    }

    if (pElement->actions == nullptr)
        pElement->actions = sgArrayNew(4);
    else if (pElement->actions->num == pElement->actions->max)
        sgArrayDoubleCapacity(pElement->actions);

    // The condition reads as the engine reports it.
    // clang-format off
    SGAssert(! sgArrayContainsObject(pElement->actions, pAction));
    // clang-format on
    sgArrayAppendObject(pElement->actions, pAction);
    // Starting records the start target, which removeAction later uses to find the entry.
    pAction->startWithTarget(pTarget);
}

void SGActionManager::removeAllActions()
{
    for (tHashElement* pElement = m_targets.first(); pElement;)
    {
        // The next link is read first because the removal normally deletes pElement.
        tHashElement* pNext = pElement->hhNext;
        removeAllActionsFromTarget(pElement->target);
        pElement = pNext;
    }
}

void SGActionManager::removeAllActionsFromTarget(SGObject* pTarget)
{
    if (pTarget == nullptr)
        return;
    tHashElement* pElement = m_targets.find(pTarget);
    if (pElement == nullptr)
        return;
    // The running action may already have left the array through an earlier removal, so it is
    // salvaged only if it is still there.
    if (sgArrayContainsObject(pElement->actions, pElement->currentAction))
        salvageCurrentAction(pElement);
    sgArrayRemoveAllObjects(pElement->actions);
    if (m_pCurrentTarget == pElement)
        m_bCurrentTargetSalvaged = true;
    else
        deleteHashElement(pElement);
}

void SGActionManager::removeAction(SGAction* pAction)
{
    if (pAction == nullptr)
        return;
    // Looks up by start target because stop clears the current target, and update stops a finished
    // action before removing it.
    tHashElement* pElement = m_targets.find(pAction->getStartTarget());
    if (pElement == nullptr)
        return;
    unsigned int uIndex = sgArrayGetIndexOfObject(pElement->actions, pAction);
    if (uIndex != SG_INVALID_INDEX)
        removeActionAtIndex(uIndex, pElement);
}

void SGActionManager::removeActionByTag(unsigned int tag, SGObject* pTarget)
{
    SGAssert((int)tag != kSGActionTagInvalid);
    SGAssert(pTarget != NULL);
    tHashElement* pElement = m_targets.find(pTarget);
    if (pElement == nullptr)
        return;
    // From the end down, so that every match goes; the entry may go with the last action.
    for (unsigned int i = pElement->actions->num; i > 0; --i)
    {
        SGAction* pAction = static_cast<SGAction*>(pElement->actions->arr[i - 1]);
        if (pAction->getTag() == (int)tag && pAction->getStartTarget() == pTarget)
        {
            // Worked out before the removal, since removing the last action deletes the entry
            // unless update is walking it; the loop condition must not be reached with a deleted
            // entry.
            bool bLast = pElement->actions->num == 1 && m_pCurrentTarget != pElement;
            removeActionAtIndex(i - 1, pElement);
            if (bLast)
                return;
        }
    }
}

SGAction* SGActionManager::getActionByTag(unsigned int tag, SGObject* pTarget)
{
    SGAssert((int)tag != kSGActionTagInvalid);
    tHashElement* pElement = m_targets.find(pTarget);
    if (pElement == nullptr || pElement->actions == nullptr)
        return nullptr;
    for (unsigned int i = 0; i < pElement->actions->num; ++i)
    {
        SGAction* pAction = static_cast<SGAction*>(pElement->actions->arr[i]);
        if (pAction->getTag() == (int)tag)
            return pAction;
    }
    return nullptr;
}

unsigned int SGActionManager::numberOfRunningActionsInTarget(SGObject* pTarget)
{
    tHashElement* pElement = m_targets.find(pTarget);
    // Counts the actions of paused targets too, unlike hasRunningActions.
    return pElement && pElement->actions ? pElement->actions->num : 0;
}

bool SGActionManager::hasRunningActions() const
{
    // An entry can be empty for a while during update, so its existence alone does not prove that
    // an action is left.
    for (const tHashElement* pElement = m_targets.first(); pElement; pElement = pElement->hhNext)
        if (!pElement->paused && pElement->actions != nullptr && pElement->actions->num > 0)
            return true;
    return false;
}

void SGActionManager::update(float dt)
{
    for (tHashElement* pElement = m_targets.first(); pElement;)
    {
        m_pCurrentTarget = pElement;
        m_bCurrentTargetSalvaged = false;

        if (!pElement->paused)
        {
            // Whatever the actions step may change the target's drawing (targets are nodes).
            if (pElement->actions->num > 0)
                static_cast<SGNode*>(pElement->target)->markDrawingChanged();
            // The count is read again each time, so an action appended to this target by a step is
            // stepped in the same frame. The paused flag is not: pausing the target from a step
            // takes effect on the next update.
            for (pElement->actionIndex = 0; pElement->actionIndex < pElement->actions->num; pElement->actionIndex++)
            {
                pElement->currentAction = static_cast<SGAction*>(pElement->actions->arr[pElement->actionIndex]);
                if (pElement->currentAction == nullptr)
                    continue;
                pElement->currentActionSalvaged = false;
                pElement->currentAction->step(dt);
                if (pElement->currentActionSalvaged)
                {
                    // Removed during its own step: drop the reference the removal kept for it.
                    pElement->currentAction->release();
                }
                else if (pElement->currentAction->isDone())
                {
                    pElement->currentAction->stop();
                    SGAction* pAction = pElement->currentAction;
                    // Cleared before the removal so that removeActionAtIndex does not salvage the
                    // action; nothing would release that extra reference.
                    pElement->currentAction = nullptr;
                    removeAction(pAction);
                }
                pElement->currentAction = nullptr;
            }
        }

        // Read the next entry first: this one may be deleted now.
        pElement = pElement->hhNext;
        // Both tests are needed: a step may empty the entry and then add a new action to it, in
        // which case the entry must stay.
        if (m_bCurrentTargetSalvaged && m_pCurrentTarget->actions->num == 0)
            deleteHashElement(m_pCurrentTarget);
    }
    m_pCurrentTarget = nullptr;
}
} // namespace sg2d
