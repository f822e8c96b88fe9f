/*
 * Records which part of a texture makes up one image, and supplies that texture on request. The
 * initialisers end in setPixelGeometry, which stores the pixel values and derives the points from
 * them with the director's content scale factor. The texture is either held directly or looked up
 * by file name when getTexture is called.
 */
#include "sg2d/sprite_nodes/SGSpriteFrame.h"

#include "sg2d/SGDirector.h"
#include "sg2d/sgMacros.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/textures/SGTextureCache.h"

namespace sg2d
{
namespace
{
float contentScale()
{
    return SGDirector::sharedDirector()->getContentScaleFactor();
}
} // namespace

SGSpriteFrame::SGSpriteFrame() : m_bRotated(false), m_pTexture(nullptr)
{
}

SGSpriteFrame::~SGSpriteFrame()
{
    SG_SAFE_RELEASE(m_pTexture);
}

SGSpriteFrame* SGSpriteFrame::createWithTexture(SGTexture2D* pTexture, const SGRect& rect)
{
    SGSpriteFrame* pFrame = new SGSpriteFrame();
    pFrame->initWithTexture(pTexture, rect);
    pFrame->autorelease();
    return pFrame;
}

SGSpriteFrame* SGSpriteFrame::createWithTexture(SGTexture2D* pTexture, const SGRect& rectInPixels, bool rotated,
                                                const SGPoint& offsetInPixels, const SGSize& originalSizeInPixels)
{
    SGSpriteFrame* pFrame = new SGSpriteFrame();
    pFrame->initWithTexture(pTexture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
    pFrame->autorelease();
    return pFrame;
}

// Converts points to pixels for the other overload: at a scale of 2, 10 by 20 points become 20 by
// 40 pixels, which setPixelGeometry divides back to 10 by 20. A zero offset and an original size
// equal to the rectangle mean that nothing was trimmed.
bool SGSpriteFrame::initWithTexture(SGTexture2D* pTexture, const SGRect& rect)
{
    const float fScale = contentScale();
    SGRect rectInPixels(rect.origin.x * fScale, rect.origin.y * fScale, rect.size.width * fScale,
                        rect.size.height * fScale);
    return initWithTexture(pTexture, rectInPixels, false, SGPoint(0, 0), rectInPixels.size);
}

bool SGSpriteFrame::initWithTexture(SGTexture2D* pTexture, const SGRect& rectInPixels, bool rotated,
                                    const SGPoint& offsetInPixels, const SGSize& originalSizeInPixels)
{
    sgAssignRetained(m_pTexture, pTexture);
    setPixelGeometry(rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
    return true;
}

bool SGSpriteFrame::initWithTextureFilename(const char* szFileName, const SGRect& rectInPixels, bool rotated,
                                            const SGPoint& offsetInPixels, const SGSize& originalSizeInPixels)
{
    SG_SAFE_RELEASE(m_pTexture);
    // Cleared so that getTexture turns to the file name, and so that the destructor does not
    // release the old texture a second time.
    m_pTexture = nullptr;
    m_strTextureFilename = szFileName ? szFileName : "";
    setPixelGeometry(rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
    return true;
}

// The points are worked out once, with the scale factor of this moment; a later change of the
// factor leaves them as they are until the frame is initialised again.
void SGSpriteFrame::setPixelGeometry(const SGRect& rectInPixels, bool rotated, const SGPoint& offsetInPixels,
                                     const SGSize& originalSizeInPixels)
{
    const float fScale = contentScale();
    m_obRectInPixels = rectInPixels;
    m_obRect = SGRect(rectInPixels.origin.x / fScale, rectInPixels.origin.y / fScale, rectInPixels.size.width / fScale,
                      rectInPixels.size.height / fScale);
    m_obOffsetInPixels = offsetInPixels;
    m_obOffset = SGPoint(offsetInPixels.x / fScale, offsetInPixels.y / fScale);
    m_obOriginalSizeInPixels = originalSizeInPixels;
    m_obOriginalSize = SGSize(originalSizeInPixels.width / fScale, originalSizeInPixels.height / fScale);
    m_bRotated = rotated;
}

// A texture held by the frame wins over the file name. The cache is asked again on each call that
// relies on the name, and its result is returned even when null.
SGTexture2D* SGSpriteFrame::getTexture()
{
    if (m_pTexture)
        return m_pTexture;
    if (!m_strTextureFilename.empty())
        return SGTextureCache::sharedTextureCache()->addImage(m_strTextureFilename.c_str());
    return nullptr;
}

void SGSpriteFrame::setTexture(SGTexture2D* pTexture)
{
    sgAssignRetained(m_pTexture, pTexture);
}

// The copy is not autoreleased, so the caller owns it. Its points are recomputed from the pixel
// values.
SGObject* SGSpriteFrame::copyWithZone(SGZone* /*pZone*/)
{
    SGSpriteFrame* pCopy = new SGSpriteFrame();
    pCopy->initWithTextureFilename(m_strTextureFilename.c_str(), m_obRectInPixels, m_bRotated, m_obOffsetInPixels,
                                   m_obOriginalSizeInPixels);
    // Has to follow initWithTextureFilename, which drops the texture the frame holds.
    pCopy->setTexture(m_pTexture);
    return pCopy;
}
} // namespace sg2d
