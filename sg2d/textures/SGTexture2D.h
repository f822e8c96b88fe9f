#pragma once

#include "sg2d/cocoa/SGGeometry.h"
#include "sg2d/cocoa/SGObject.h"
#include "sg2d/platform/SGGL.h"

namespace sg2d
{
class SGGLProgram;
class SGImage;

// Pixel formats of textures (the values are stored in files and passed as integers).
enum SGTexture2DPixelFormat
{
    kSGTexture2DPixelFormat_RGBA8888 = 0,
    kSGTexture2DPixelFormat_RGB888,
    kSGTexture2DPixelFormat_RGB565,
    kSGTexture2DPixelFormat_A8,
    kSGTexture2DPixelFormat_I8,
    kSGTexture2DPixelFormat_AI88,
    kSGTexture2DPixelFormat_RGBA4444,
    kSGTexture2DPixelFormat_RGB5A1,
    kSGTexture2DPixelFormat_PVRTC4,
    kSGTexture2DPixelFormat_PVRTC2,
    kSGTexture2DPixelFormat_Default = kSGTexture2DPixelFormat_RGBA8888
};

// Sampling parameters: GL filter and wrap enums.
struct sgTexParams
{
    GLuint minFilter;
    GLuint magFilter;
    GLuint wrapS;
    GLuint wrapT;
};

// One OpenGL ES 2.0 texture with what the engine needs to draw from it: format, size in pixels, the part that holds
// the image (maxS, maxT), premultiplied colours, mipmaps and its shader program. Main thread only.
class SGTexture2D : public SGObject
{
public:
    SGTexture2D();
    ~SGTexture2D() override;

    // Uploads the pixels (tightly packed rows, bottom of the texture first as GL reads them). Compressed formats
    // are asserted against: they come only from PVR files.
    bool initWithData(const void* data, SGTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                      unsigned int pixelsHigh, const SGSize& contentSize);
    // A texture of the image's own size in the default alpha format. On failure (no image, or a side beyond the GL
    // maximum texture size, logged) the texture RELEASES ITSELF and false is returned: the caller must not touch
    // or release it again.
    bool initWithImage(SGImage* uiImage);
    // The conversion and upload behind initWithImage.
    bool initPremultipliedATextureWithImage(SGImage* image, unsigned int pixelsWide, unsigned int pixelsHigh);
    // Text rendered by the label rules; alignments 0 left / top, 1 centre, 2 right / bottom. False when the text
    // cannot be rendered; a failure of the following initWithImage releases the texture as that does.
    bool initWithString(const char* text, const SGSize& dimensions, int hAlignment, int vAlignment,
                        const char* fontName, float fontSize, bool bTruncate = false);
    // The texture of a PVR version 2 file (plain, ".gz" or ".sgz"); false (logged) leaves the texture untouched.
    bool initWithPVRFile(const char* file);

    // Draws the texture over the rectangle (in the current model-view-projection space) with its program.
    void drawInRect(const SGRect& rect);

    // Asserts power-of-two sides.
    void generateMipmap();
    // Asserts that each side is a power of two or clamps to the edge.
    void setTexParameters(const sgTexParams& texParams);
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    virtual SGTexture2DPixelFormat getPixelFormat() { return m_ePixelFormat; }
    virtual unsigned int getPixelsWide() { return m_uPixelsWide; }
    virtual unsigned int getPixelsHigh() { return m_uPixelsHigh; }
    virtual GLuint getName() { return m_uName; }
    virtual float getMaxS() { return m_fMaxS; }
    virtual void setMaxS(float maxS) { m_fMaxS = maxS; }
    virtual float getMaxT() { return m_fMaxT; }
    virtual void setMaxT(float maxT) { m_fMaxT = maxT; }
    // In points: pixels divided by the director's content scale factor.
    virtual SGSize getContentSize();
    virtual SGGLProgram* getShaderProgram() { return m_pShaderProgram; }
    virtual void setShaderProgram(SGGLProgram* pShaderProgram);

    const SGSize& getContentSizeInPixels() const { return m_tContentSize; }
    bool hasPremultipliedAlpha() const { return m_bHasPremultipliedAlpha; }
    bool hasMipmaps() const { return m_bHasMipmaps; }
    // True when both filters are GL_LINEAR, as the texture last set them.
    bool filtersLinearly() const { return m_bLinearFilters; }
    unsigned int bitsPerPixelForFormat();
    static unsigned int bitsPerPixelForFormat(SGTexture2DPixelFormat format);

    // The format of textures made from images and text that carry alpha (RGBA8888 at start).
    static void setDefaultAlphaPixelFormat(SGTexture2DPixelFormat format);
    static SGTexture2DPixelFormat defaultAlphaPixelFormat();
    // Whether PVR files hold premultiplied colours (false at start).
    static void PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);

private:
    SGTexture2DPixelFormat m_ePixelFormat;
    unsigned int m_uPixelsWide;
    unsigned int m_uPixelsHigh;
    GLuint m_uName;
    float m_fMaxS;
    float m_fMaxT;
    SGSize m_tContentSize;
    bool m_bHasPremultipliedAlpha;
    bool m_bHasMipmaps;
    bool m_bLinearFilters = true;
    SGGLProgram* m_pShaderProgram;
};
} // namespace sg2d
