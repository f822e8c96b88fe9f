/*
 * Presents one text on a shared page as a texture: the name, format and pixel dimensions are the
 * page's, while the content size and origin describe the text alone. Texture coordinates worked
 * out from those pixel dimensions thus match the texture that is bound.
 */
#include "sg2d/label_nodes/SGLabelPageTexture.h"

#include "sg2d/SGDirector.h"
#include "sg2d/label_nodes/SGLabelPage.h"

namespace sg2d
{
SGLabelPageTexture::SGLabelPageTexture(SGLabelPage* pPage, unsigned int x, unsigned int y, unsigned int nWidth,
                                       unsigned int nHeight)
    : m_pPage(pPage), m_x(x), m_y(y), m_nWidth(nWidth), m_nHeight(nHeight)
{
    m_pPage->retain();
}

SGLabelPageTexture::~SGLabelPageTexture()
{
    // The rectangle goes back first, since the release after it may drop the last reference to the
    // page.
    m_pPage->releaseRect(m_x, m_y, m_nWidth, m_nHeight);
    m_pPage->release();
}

SGTexture2DPixelFormat SGLabelPageTexture::getPixelFormat()
{
    return m_pPage->getPixelFormat();
}

unsigned int SGLabelPageTexture::getPixelsWide()
{
    return m_pPage->getPixelsWide();
}

unsigned int SGLabelPageTexture::getPixelsHigh()
{
    return m_pPage->getPixelsHigh();
}

GLuint SGLabelPageTexture::getName()
{
    return m_pPage->getName();
}

SGSize SGLabelPageTexture::getContentSize()
{
    const float fScale = SGDirector::sharedDirector()->getContentScaleFactor();
    const SGSize pixels = getTextSizeInPixels();
    return SGSize(pixels.width / fScale, pixels.height / fScale);
}

SGPoint SGLabelPageTexture::getOrigin() const
{
    // Steps over the border: a rectangle at (100, 32) has its text at (101, 33).
    return SGPoint(static_cast<float>(m_x + 1), static_cast<float>(m_y + 1));
}

SGSize SGLabelPageTexture::getTextSizeInPixels() const
{
    return SGSize(static_cast<float>(m_nWidth - 2), static_cast<float>(m_nHeight - 2));
}

size_t SGLabelPageTexture::getBytes() const
{
    // RGBA4444 takes 2 bytes a texel, so 102 by 32 gives 6528.
    return static_cast<size_t>(m_nWidth) * m_nHeight * 2;
}
} // namespace sg2d
