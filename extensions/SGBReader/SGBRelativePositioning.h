#pragma once

#include "sg2d/cocoa/SGGeometry.h"

namespace sg2d
{
class SGNode;
}

namespace sg2d::extension
{
// The absolute position of a point saved with a position type, inside a container of the given size.
sg2d::SGPoint getAbsolutePosition(const sg2d::SGPoint& pt, int nType, const sg2d::SGSize& containerSize,
                                  const char* szPropName);
// The size saved with a size type, inside a container of the given size.
sg2d::SGSize getAbsoluteSize(const sg2d::SGSize& size, int nType, const sg2d::SGSize& containerSize);
// Sets both scales of the node, multiplied by the resolution scale for scale type 1.
void setRelativeScale(sg2d::SGNode* pNode, float fScaleX, float fScaleY, int nType, const char* szPropName);
} // namespace sg2d::extension
