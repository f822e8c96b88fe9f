#pragma once

#include "sg2d/textures/SGTexture2D.h"

#include <cstddef>

namespace sg2d
{
class SGLabelPage;

// The rectangle of a label page that holds one text: drawn from the page's texture, at the text's own size. Gives
// its rectangle back to the page when it goes. Its texture rectangle starts at getOrigin(), in pixels.
class SGLabelPageTexture : public SGTexture2D
{
public:
    // Holds the page; the rectangle (x, y, width, height) includes the border of one texel around the text.
    SGLabelPageTexture(SGLabelPage* pPage, unsigned int x, unsigned int y, unsigned int nWidth, unsigned int nHeight);
    ~SGLabelPageTexture() override;

    SGTexture2DPixelFormat getPixelFormat() override;
    unsigned int getPixelsWide() override;
    unsigned int getPixelsHigh() override;
    GLuint getName() override;
    SGSize getContentSize() override;

    // Where the text starts on the page, in pixels.
    SGPoint getOrigin() const;
    // Pixels of the text, border excluded.
    SGSize getTextSizeInPixels() const;
    // Bytes of the page the rectangle takes.
    size_t getBytes() const;

private:
    SGLabelPage* m_pPage;
    unsigned int m_x;
    unsigned int m_y;
    unsigned int m_nWidth;
    unsigned int m_nHeight;
};
} // namespace sg2d
