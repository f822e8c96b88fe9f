#pragma once

#include "sg2d/actions/SGActionInterval.h"
#include "sg2d/actions/sgActionNesting.h"

namespace sg2d
{
class SGArray;

// Two actions one after the other; longer chains nest to the left.
class SGSequence : public SGActionInterval
{
public:
    SGSequence();
    ~SGSequence() override;

    // The actions up to the first null, nested; a single action is returned itself, a null first one gives null.
    template <typename... Rest> static SGFiniteTimeAction* create(SGFiniteTimeAction* pAction1, Rest... rest)
    {
        return sgNestActionList<SGSequence>(pAction1, rest...);
    }
    // The array's actions in index order (the array must not be empty).
    static SGFiniteTimeAction* createWithArray(SGArray* arrayOfActions);
    static SGSequence* createWithTwoActions(SGFiniteTimeAction* pActionOne, SGFiniteTimeAction* pActionTwo);

    bool initWithTwoActions(SGFiniteTimeAction* pActionOne, SGFiniteTimeAction* pActionTwo);

    SGObject* copyWithZone(SGZone* pZone) override;
    void startWithTarget(SGNode* pTarget) override;
    void stop() override;
    void update(float t) override;
    SGActionInterval* reverse() override;

private:
    SGFiniteTimeAction* m_pActions[2];
    float m_split;
    int m_last;
};
} // namespace sg2d
