/*
 * Builds a mesh the size of the target and gives subclasses access to its vertices. The accessors
 * work on the grid the target holds, so they need the action to have been started.
 */
#include "sg2d/actions/SGGrid3DAction.h"

#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGZone.h"
#include "sg2d/effects/SGGrid3D.h"

namespace sg2d
{
SGGridBase* SGGrid3DAction::getGrid()
{
    // The target must be set first, since its position and size shape the mesh.
    const SGPoint& position = m_pTarget->getPosition();
    const SGSize& size = m_pTarget->getContentSize();
    return SGGrid3D::create(m_sGridSize, SGRect(position.x, position.y, size.width, size.height));
}

SGObject* SGGrid3DAction::copyWithZone(SGZone* pZone)
{
    SGGrid3DAction* pCopy = sgBeginCopy<SGGrid3DAction, SGGridAction>(this, pZone);
    return pCopy;
}

sgVertex3F SGGrid3DAction::vertex(const sgGridSize& pos)
{
    // The cast isn't checked: the target's grid must exist and be an SGGrid3D.
    return static_cast<SGGrid3D*>(m_pTarget->getGrid())->vertex(pos);
}

sgVertex3F SGGrid3DAction::originalVertex(const sgGridSize& pos)
{
    // Working from these positions keeps a deformation from building up frame after frame.
    return static_cast<SGGrid3D*>(m_pTarget->getGrid())->undeformedVertex(pos);
}

void SGGrid3DAction::setVertex(const sgGridSize& pos, const sgVertex3F& vertex)
{
    static_cast<SGGrid3D*>(m_pTarget->getGrid())->setVertex(pos, vertex);
}
} // namespace sg2d
