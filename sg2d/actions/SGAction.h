#pragma once

#include "sg2d/cocoa/SGObject.h"

namespace sg2d
{
class SGNode;

// The tag of an action that has none.
constexpr int kSGActionTagInvalid = -1;

// Something that changes a node over time. The action manager owns running actions and steps them every frame;
// an action holds its targets without retaining them.
class SGAction : public SGObject
{
public:
    SGAction();

    static SGAction* create();

    SGObject* copyWithZone(SGZone* pZone) override;
    // update receives the normalised time (0 at the start, 1 at the end; eased times may leave 0..1).
    void update(float time) override;
    virtual bool isDone();
    virtual void startWithTarget(SGNode* pTarget);
    // Clears the target; the start target stays.
    virtual void stop();
    // step receives the frame's delta time in seconds.
    virtual void step(float dt);

    int getTag() const { return m_nTag; }
    void setTag(int nTag) { m_nTag = nTag; }
    SGNode* getTarget() const { return m_pTarget; }
    void setTarget(SGNode* pTarget) { m_pTarget = pTarget; }
    SGNode* getStartTarget() const { return m_pStartTarget; }

protected:
    SGNode* m_pStartTarget;
    SGNode* m_pTarget;
    int m_nTag;
};
} // namespace sg2d
