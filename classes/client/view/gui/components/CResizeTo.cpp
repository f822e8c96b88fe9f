/*
 * Changes a node's content size evenly over time: starting the action records the target's current
 * size and its distance from the wanted one, and every update sets the start plus that fraction of
 * the distance.
 */
#include "classes/client/view/gui/components/CResizeTo.h"

#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGZone.h"

using namespace sg2d;

CResizeTo* CResizeTo::create(float fDuration, const SGSize& size)
{
    CResizeTo* pAction = new CResizeTo();
    pAction->InitWithSize(fDuration, size);
    pAction->autorelease();
    return pAction;
}

bool CResizeTo::InitWithSize(float fDuration, const SGSize& size)
{
    if (!initWithDuration(fDuration))
        return false;
    m_endSize = size;
    return true;
}

SGObject* CResizeTo::copyWithZone(SGZone* pZone)
{
    // InitWithSize hands the copy the duration and the end size; its start size and deltas are
    // measured when the copy itself starts.
    CResizeTo* pCopy = sgBeginCopy<CResizeTo, SGActionInterval>(this, pZone);
    pCopy->InitWithSize(m_fDuration, m_endSize);
    return pCopy;
}

void CResizeTo::startWithTarget(SGNode* pTarget)
{
    SGActionInterval::startWithTarget(pTarget);
    m_startSize = pTarget->getContentSize();
    m_fDeltaWidth = m_endSize.width - m_startSize.width;
    m_fDeltaHeight = m_endSize.height - m_startSize.height;
}

void CResizeTo::update(float fTime)
{
    if (m_pTarget)
        m_pTarget->setContentSize(
            SGSize(m_startSize.width + fTime * m_fDeltaWidth, m_startSize.height + fTime * m_fDeltaHeight));
}
