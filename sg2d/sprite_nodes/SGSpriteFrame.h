#pragma once

#include "sg2d/cocoa/SGGeometry.h"
#include "sg2d/cocoa/SGObject.h"

#include <string>

namespace sg2d
{
class SGTexture2D;

// One image of a sprite sheet: a texture (or the name of its file) and the rectangle the image occupies in it,
// with the trim offset and untrimmed size. Kept in points and in pixels; the initialisers take pixels.
class SGSpriteFrame : public SGObject
{
public:
    SGSpriteFrame();
    ~SGSpriteFrame() override;

    // A whole unrotated rectangle given in points.
    static SGSpriteFrame* createWithTexture(SGTexture2D* pTexture, const SGRect& rect);
    static SGSpriteFrame* createWithTexture(SGTexture2D* pTexture, const SGRect& rectInPixels, bool rotated,
                                            const SGPoint& offsetInPixels, const SGSize& originalSizeInPixels);

    bool initWithTexture(SGTexture2D* pTexture, const SGRect& rect);
    bool initWithTexture(SGTexture2D* pTexture, const SGRect& rectInPixels, bool rotated, const SGPoint& offsetInPixels,
                         const SGSize& originalSizeInPixels);
    bool initWithTextureFilename(const char* szFileName, const SGRect& rectInPixels, bool rotated,
                                 const SGPoint& offsetInPixels, const SGSize& originalSizeInPixels);

    // The frame's texture; without one, the texture cache's texture of the file name (not stored here).
    SGTexture2D* getTexture();
    void setTexture(SGTexture2D* pTexture);

    const SGPoint& getOffset() const { return m_obOffset; }
    const SGSize& getOriginalSize() const { return m_obOriginalSize; }
    const SGRect& getRect() const { return m_obRect; }
    const SGRect& getRectInPixels() const { return m_obRectInPixels; }
    const SGPoint& getOffsetInPixels() const { return m_obOffsetInPixels; }
    const SGSize& getOriginalSizeInPixels() const { return m_obOriginalSizeInPixels; }
    bool isRotated() const { return m_bRotated; }
    const std::string& getTextureFilename() const { return m_strTextureFilename; }

    SGObject* copyWithZone(SGZone* pZone) override;

private:
    void setPixelGeometry(const SGRect& rectInPixels, bool rotated, const SGPoint& offsetInPixels,
                          const SGSize& originalSizeInPixels);

    SGPoint m_obOffset;
    SGSize m_obOriginalSize;
    SGRect m_obRectInPixels;
    bool m_bRotated;
    SGRect m_obRect;
    SGPoint m_obOffsetInPixels;
    SGSize m_obOriginalSizeInPixels;
    SGTexture2D* m_pTexture;
    std::string m_strTextureFilename;
};
} // namespace sg2d
