/*
 * Turns positions, sizes and scales stored with a type number into the values a node takes. The
 * type picks the formula: measured from another corner, as a percentage of the container, or
 * multiplied by the resolution scale. Nothing is kept between calls. The resolution types ask
 * SGBReader for its scale at the time of the call, so results already handed out do not follow a
 * later change of it.
 */
#include "extensions/SGBReader/SGBRelativePositioning.h"

#include "extensions/SGBReader/SGBFormat.h"
#include "extensions/SGBReader/SGBReader.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/sgMacros.h"

#include <cmath>

namespace sg2d::extension
{
namespace
{
// A percentage of a length, truncated toward zero to a whole number.
float Percent(float fLength, float fPercent)
{
    // Multiplies before dividing: 33 percent of 50 is 16.5 and gives 16, while -16.5 would give
    // -16.
    return std::trunc(fLength * fPercent / 100.0f);
}
} // namespace

sg2d::SGPoint getAbsolutePosition(const sg2d::SGPoint& pt, int nType, const sg2d::SGSize& containerSize,
                                  const char* /*szPropName*/)
{
    const float fWidth = containerSize.width;
    const float fHeight = containerSize.height;
    switch (nType)
    {
    case kSGBPositionTypeRelativeBottomLeft:
        return pt;
    case kSGBPositionTypeRelativeTopLeft:
        // Only y is flipped, since the offset is saved downward from the top edge: 20 in a
        // container 320 high gives 300.
        return sg2d::SGPoint(pt.x, fHeight - pt.y);
    case kSGBPositionTypeRelativeTopRight:
        return sg2d::SGPoint(fWidth - pt.x, fHeight - pt.y);
    case kSGBPositionTypeRelativeBottomRight:
        return sg2d::SGPoint(fWidth - pt.x, pt.y);
    case kSGBPositionTypePercent:
        return sg2d::SGPoint(Percent(fWidth, pt.x), Percent(fHeight, pt.y));
    case kSGBPositionTypeMultiplyResolution:
    {
        const float fScale = SGBReader::getResolutionScale();
        return sg2d::SGPoint(pt.x * fScale, pt.y * fScale);
    }
    default:
        // An unknown type puts the point at the origin, unlike getAbsoluteSize, which hands an
        // unknown type's value back unchanged.
        return sg2d::SGPoint(0.0f, 0.0f);
    }
}

sg2d::SGSize getAbsoluteSize(const sg2d::SGSize& size, int nType, const sg2d::SGSize& containerSize)
{
    const float fWidth = containerSize.width;
    const float fHeight = containerSize.height;
    switch (nType)
    {
    case kSGBSizeTypePercent:
        return sg2d::SGSize(Percent(fWidth, size.width), Percent(fHeight, size.height));
    case kSGBSizeTypeRelativeContainer:
        // The saved size is a margin taken off the container: 80 in a width of 480 gives 400.
        return sg2d::SGSize(fWidth - size.width, fHeight - size.height);
    case kSGBSizeTypeHorizontalPercent:
        return sg2d::SGSize(Percent(fWidth, size.width), size.height);
    case kSGBSizeTypeVerticalPercent:
        return sg2d::SGSize(size.width, Percent(fHeight, size.height));
    case kSGBSizeTypeMultiplyResolution:
    {
        const float fScale = SGBReader::getResolutionScale();
        return sg2d::SGSize(size.width * fScale, size.height * fScale);
    }
    default:
        return size;
    }
}

void setRelativeScale(sg2d::SGNode* pNode, float fScaleX, float fScaleY, int nType, const char* /*szPropName*/)
{
    SGAssert(pNode);
    // With another type the scales are set exactly as passed.
    if (nType == kSGBScaleTypeMultiplyResolution)
    {
        const float fScale = SGBReader::getResolutionScale();
        fScaleX *= fScale;
        fScaleY *= fScale;
    }
    pNode->setScaleX(fScaleX);
    pNode->setScaleY(fScaleY);
}
} // namespace sg2d::extension
