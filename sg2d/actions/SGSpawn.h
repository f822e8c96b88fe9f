#pragma once

#include "sg2d/actions/SGActionInterval.h"
#include "sg2d/actions/sgActionNesting.h"

namespace sg2d
{
// Two actions at the same time; the shorter one is lengthened with a delay. Longer lists nest to the left.
class SGSpawn : public SGActionInterval
{
public:
    SGSpawn();
    ~SGSpawn() override;

    // The actions up to the first null, nested; a single action is returned itself, a null first one gives null.
    template <typename... Rest> static SGFiniteTimeAction* create(SGFiniteTimeAction* pAction1, Rest... rest)
    {
        return sgNestActionList<SGSpawn>(pAction1, rest...);
    }
    static SGSpawn* createWithTwoActions(SGFiniteTimeAction* pAction1, SGFiniteTimeAction* pAction2);

    bool initWithTwoActions(SGFiniteTimeAction* pAction1, SGFiniteTimeAction* pAction2);

    SGObject* copyWithZone(SGZone* pZone) override;
    void startWithTarget(SGNode* pTarget) override;
    void stop() override;
    void update(float time) override;
    SGActionInterval* reverse() override;

private:
    SGFiniteTimeAction* m_pOne;
    SGFiniteTimeAction* m_pTwo;
};
} // namespace sg2d
