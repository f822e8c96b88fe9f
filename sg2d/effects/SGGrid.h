#pragma once

#include "sg2d/cocoa/SGObject.h"

namespace sg2d
{
class SGNode;

// A grid draws a node through a deformable mesh: while active, the node's visit captures through it.
// The capture, the mesh and the drawing come with the grid effects; these are the hooks the node's visit calls.
class SGGridBase : public SGObject
{
public:
    SGGridBase() : m_bActive(false) {}

    bool isActive() const { return m_bActive; }
    virtual void setActive(bool bActive) { m_bActive = bActive; }

    virtual void beforeDraw(SGNode*) {}
    virtual void afterDraw(SGNode*) {}

protected:
    bool m_bActive;
};
} // namespace sg2d
