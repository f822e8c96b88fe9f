/*
 * Draws a text into a new image, which the caller must release, or returns null when that fails.
 */
#include "sg2d/textures/SGTextImage.h"

#include "sg2d/platform/SGImage.h"
#include "sg2d/sgMacros.h"

namespace sg2d
{
SGImage* sgCreateTextImage(const char* text, const SGSize& dimensions, int hAlignment, int vAlignment,
                           const char* fontName, float fontSize, bool bTruncate)
{
    // vAlignment indexes the table below, so it must stay within 0 to 2.
    SGAssert(vAlignment >= 0 && vAlignment <= 2);
    static const int kVertical[] = {0x10, 0x30, 0x20};
    // The two alignments use separate bits and are joined with |: vertical 1 and horizontal 2 give
    // 0x32.
    const int nHorizontal = hAlignment == 1 ? 0x3 : hAlignment == 2 ? 0x2 : 0x1;
    auto* pImage = new SGImage();
    if (!pImage->initWithString(text, static_cast<int>(dimensions.width), static_cast<int>(dimensions.height),
                                kVertical[vAlignment] | nHorizontal, fontName, static_cast<int>(fontSize), bTruncate))
    {
        pImage->release();
        return nullptr;
    }
    return pImage;
}
} // namespace sg2d
