#pragma once

#include "sg2d/actions/SGActionInterval.h"
#include "sg2d/sgTypes.h"

namespace sg2d
{
class SGGridBase;

// An interval action that attaches a vertex grid to its target and lets a subclass deform it over time. A grid
// left on the target for reuse is taken over instead of making a new one.
class SGGridAction : public SGActionInterval
{
public:
    SGGridAction();

    SGObject* copyWithZone(SGZone* pZone) override;
    void startWithTarget(SGNode* pTarget) override;
    SGActionInterval* reverse() override;

    virtual bool initWithSize(const sgGridSize& gridSize, float duration);
    // A new grid for the target; the subclass decides its kind.
    virtual SGGridBase* getGrid();

    const sgGridSize& getGridSize() const { return m_sGridSize; }

protected:
    sgGridSize m_sGridSize;
};
} // namespace sg2d
