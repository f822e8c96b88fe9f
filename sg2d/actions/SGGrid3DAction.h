#pragma once

#include "sg2d/actions/SGGridAction.h"

namespace sg2d
{
// A grid action over a 3D mesh covering the target's box; subclasses move its vertices in update.
class SGGrid3DAction : public SGGridAction
{
public:
    SGGridBase* getGrid() override;
    SGObject* copyWithZone(SGZone* pZone) override;

    sgVertex3F vertex(const sgGridSize& pos);
    // The vertex before any deformation.
    sgVertex3F originalVertex(const sgGridSize& pos);
    void setVertex(const sgGridSize& pos, const sgVertex3F& vertex);
};
} // namespace sg2d
