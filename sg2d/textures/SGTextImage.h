#pragma once

#include "sg2d/cocoa/SGGeometry.h"

namespace sg2d
{
class SGImage;

// The text rendered by the label rules into a new image (the caller releases it); alignments 0 left / top,
// 1 centre, 2 right / bottom. Null when the text cannot be rendered.
SGImage* sgCreateTextImage(const char* text, const SGSize& dimensions, int hAlignment, int vAlignment,
                           const char* fontName, float fontSize, bool bTruncate);
} // namespace sg2d
