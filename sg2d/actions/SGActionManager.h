#pragma once

#include "sg2d/cocoa/SGObject.h"
#include "sg2d/support/SGOrderedHash.h"

namespace sg2d
{
class SGAction;
class SGNode;
class SGSet;
struct tHashElement;

// Owns the running actions, one entry per target (found by the target's address, walked in the order the entries
// were made), and steps them once per frame. An action may remove itself, its siblings or every action of its
// target during its own step: what it removes is salvaged until the step returns.
class SGActionManager : public SGObject
{
public:
    SGActionManager();
    ~SGActionManager() override;

    // Starts the action on the target at once. paused is used only when the target gets a new entry.
    void addAction(SGAction* pAction, SGNode* pTarget, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(SGObject* pTarget);
    void removeAction(SGAction* pAction);
    // Every action of the target with that tag.
    void removeActionByTag(unsigned int tag, SGObject* pTarget);
    SGAction* getActionByTag(unsigned int tag, SGObject* pTarget);
    unsigned int numberOfRunningActionsInTarget(SGObject* pTarget);

    void pauseTarget(SGObject* pTarget);
    void resumeTarget(SGObject* pTarget);
    // Pauses every running target and returns them (autoreleased set) for resumeTargets.
    SGSet* pauseAllRunningActions();
    void resumeTargets(SGSet* targetsToResume);

    // One frame of every action.
    void update(float dt) override;
    // Whether the next frame steps any action (a target that is not paused holds one).
    bool hasRunningActions() const;

private:
    void removeActionAtIndex(unsigned int uIndex, tHashElement* pElement);
    void deleteHashElement(tHashElement* pElement);
    void salvageCurrentAction(tHashElement* pElement);

    SGOrderedHash<const SGObject*, tHashElement> m_targets;
    tHashElement* m_pCurrentTarget;
    bool m_bCurrentTargetSalvaged;
};
} // namespace sg2d
