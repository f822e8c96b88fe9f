/*
 * Gives the target a grid when the action starts, either by reusing the one it holds or by
 * installing a new one from the subclass's getGrid. The node's own getGrid only returns what it
 * holds.
 */
#include "sg2d/actions/SGGridAction.h"

#include "sg2d/actions/SGReverseTime.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGZone.h"
#include "sg2d/effects/SGGrid.h"
#include "sg2d/sgMacros.h"

namespace sg2d
{
SGGridAction::SGGridAction() : m_sGridSize{0, 0}
{
}

bool SGGridAction::initWithSize(const sgGridSize& gridSize, float duration)
{
    initWithDuration(duration);
    m_sGridSize = gridSize;
    return true;
}

SGObject* SGGridAction::copyWithZone(SGZone* pZone)
{
    SGGridAction* pCopy = sgBeginCopy<SGGridAction, SGActionInterval>(this, pZone);
    pCopy->initWithSize(m_sGridSize, m_fDuration);
    return pCopy;
}

SGGridBase* SGGridAction::getGrid()
{
    // Subclasses that install a grid must override this.
    SGAssert(0);
    return nullptr;
}

void SGGridAction::startWithTarget(SGNode* pTarget)
{
    SGActionInterval::startWithTarget(pTarget);
    SGGridBase* pTargetGrid = pTarget->getGrid();
    if (pTargetGrid && pTargetGrid->getReuseGrid() > 0)
    {
        const sgGridSize& size = pTargetGrid->getGridSize();
        // Reuse needs an active grid with equal counts both ways: 15 by 10 doesn't match 16 by 10.
        bool bReusable = pTargetGrid->isActive() && size.x == m_sGridSize.x && size.y == m_sGridSize.y;
        SGAssert(bReusable);
        if (bReusable)
            pTargetGrid->reuse();
        // The target keeps its present grid, deformations included.
        return;
    }
    // The old grid is switched off while the target still holds it.
    if (pTargetGrid && pTargetGrid->isActive())
        pTargetGrid->setActive(false);
    pTarget->setGrid(getGrid());
    // getGrid may have returned null, so the result is tested before it is switched on.
    if (pTarget->getGrid())
        pTarget->getGrid()->setActive(true);
}

SGActionInterval* SGGridAction::reverse()
{
    // Wraps this same action instead of building an opposite one.
    return SGReverseTime::create(this);
}
} // namespace sg2d
