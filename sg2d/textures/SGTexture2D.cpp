/*
 * Makes one GL texture from raw pixels, a decoded image, rendered text or a PVR file, and draws
 * it. Text becomes an image first, and images pass through initPremultipliedATextureWithImage to
 * initWithData, which creates the GL object and sets the size, format and filter fields; the PVR
 * path takes over a finished GL name instead. Two file-wide settings, the default alpha format and
 * the PVR premultiplied flag, are read while a texture is being made, so they must be set before
 * loading. One of the init methods has to succeed before drawing or changing filters, since those
 * use the GL name and, for drawing, the shader program.
 */
#include "sg2d/textures/SGTexture2D.h"

#include "sg2d/SGConfiguration.h"
#include "sg2d/SGDirector.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGImage.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/shaders/sgGLStateCache.h"
#include "sg2d/support/sgUtils.h"
#include "sg2d/textures/SGPixelConversion.h"
#include "sg2d/textures/SGTextImage.h"
#include "sg2d/textures/SGTexturePVR.h"

#include <algorithm>
#include <vector>

namespace sg2d
{
namespace
{
// Read when an image with alpha becomes a texture; changing it leaves existing textures as they
// are.
SGTexture2DPixelFormat s_eDefaultAlphaPixelFormat = kSGTexture2DPixelFormat_Default;
// Copied into each texture by initWithPVRFile, so it must match the file being loaded at that
// moment.
bool s_bPVRHaveAlphaPremultiplied = false;

// The format and type pair that describes pixels to glTexImage2D and glTexSubImage2D; both calls
// must use the same pair for one texture.
struct UploadFormat
{
    GLenum eFormat;
    GLenum eType;
};

// The default case serves RGBA8888. Compressed formats would fall into it too, which is why
// initWithData asserts on the format before asking.
UploadFormat UploadFormatFor(SGTexture2DPixelFormat ePixelFormat)
{
    switch (ePixelFormat)
    {
    case kSGTexture2DPixelFormat_RGB888:
        return {GL_RGB, GL_UNSIGNED_BYTE};
    case kSGTexture2DPixelFormat_RGB565:
        return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case kSGTexture2DPixelFormat_A8:
        return {GL_ALPHA, GL_UNSIGNED_BYTE};
    case kSGTexture2DPixelFormat_I8:
        return {GL_LUMINANCE, GL_UNSIGNED_BYTE};
    case kSGTexture2DPixelFormat_AI88:
        return {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE};
    case kSGTexture2DPixelFormat_RGBA4444:
        return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case kSGTexture2DPixelFormat_RGB5A1:
        return {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    default:
        return {GL_RGBA, GL_UNSIGNED_BYTE};
    }
}

// Relies on sgNextPOT returning a power of two unchanged: 64 gives 64 and passes, 100 gives 128
// and does not.
bool IsPowerOfTwo(unsigned int nValue)
{
    return nValue == sgNextPOT(nValue);
}

// Converted pixels go up a band of rows at a time into the bound texture: a converted copy of a whole large image
// would add half or more of the image's own size to the memory its load takes.
constexpr size_t kConvertedBandBytes = 64u * 1024u;

// Needs the target texture bound, with storage already allocated at this size and format. It also
// depends on the unpack alignment that initWithData chose for rows of the same width and format.
void UploadConvertedBands(const unsigned char* pRGBA, SGTexture2DPixelFormat ePixelFormat, unsigned int nWidth,
                          unsigned int nHeight)
{
    const UploadFormat upload = UploadFormatFor(ePixelFormat);
    const size_t nRowBytes = static_cast<size_t>(nWidth) * 4;
    // A width of 1024 gives rows of 4096 bytes and bands of 16 rows. A row longer than the band
    // size divides to 0, so the minimum of 1 keeps the loop moving.
    const unsigned int nBandRows = static_cast<unsigned int>(std::max<size_t>(1, kConvertedBandBytes / nRowBytes));
    for (unsigned int y = 0; y < nHeight; y += nBandRows)
    {
        // The last band is cut to the rows left: a height of 100 in bands of 16 ends with 4 rows.
        const unsigned int nRows = std::min(nBandRows, nHeight - y);
        const std::vector<unsigned char> band =
            sgConvertRGBA8888Pixels(pRGBA + y * nRowBytes, static_cast<size_t>(nRows) * nWidth, ePixelFormat);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, static_cast<GLint>(y), static_cast<GLsizei>(nWidth),
                        static_cast<GLsizei>(nRows), upload.eFormat, upload.eType, band.data());
    }
}
} // namespace

SGTexture2D::SGTexture2D()
    : m_ePixelFormat(kSGTexture2DPixelFormat_RGBA8888), m_uPixelsWide(0), m_uPixelsHigh(0), m_uName(0), m_fMaxS(0.0f),
      m_fMaxT(0.0f), m_bHasPremultipliedAlpha(false), m_bHasMipmaps(false), m_pShaderProgram(nullptr)
{
}

SGTexture2D::~SGTexture2D()
{
    SG_SAFE_RELEASE(m_pShaderProgram);
    // Name 0 means no GL texture was ever made or taken over, so there is nothing to delete.
    if (m_uName)
        sgGLDeleteTexture(m_uName);
}

// Null data is allowed: GL then allocates the storage with undefined contents, which
// initPremultipliedATextureWithImage fills afterwards. The content size may be smaller than the
// pixel size when the image fills only part of the texture.
bool SGTexture2D::initWithData(const void* data, SGTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                               unsigned int pixelsHigh, const SGSize& contentSize)
{
    const unsigned int nBytesPerPixel = sgBytesPerPixel(pixelFormat);
    SGAssert(nBytesPerPixel != 0);
    // Rows are tightly packed: a four-byte alignment is only right when every row is a multiple of four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, (pixelsWide * nBytesPerPixel) % 4 == 0 ? 4 : 1);
    glGenTextures(1, &m_uName);
    sgGLBindTexture2D(m_uName);
    // GL's default minification filter expects mipmaps, and without them the texture would be
    // incomplete and sample as black. GL_LINEAR needs only the level uploaded here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpenGL ES 2.0 requires clamping to the edge for sides that are not powers of two, so this
    // wrap mode works for any size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const UploadFormat upload = UploadFormatFor(pixelFormat);
    // OpenGL ES 2.0 wants the internal format equal to the pixel format, hence the same value
    // twice.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(upload.eFormat), static_cast<GLsizei>(pixelsWide),
                 static_cast<GLsizei>(pixelsHigh), 0, upload.eFormat, upload.eType, data);
    SG_CHECK_GL_ERROR_DEBUG();
    m_tContentSize = contentSize;
    m_uPixelsWide = pixelsWide;
    m_uPixelsHigh = pixelsHigh;
    m_ePixelFormat = pixelFormat;
    // The fraction of the texture that the content covers: content 100 wide in 128 pixels gives
    // 0.78125, which drawInRect uses as its right-hand texture coordinate.
    m_fMaxS = contentSize.width / static_cast<float>(pixelsWide);
    m_fMaxT = contentSize.height / static_cast<float>(pixelsHigh);
    m_bHasPremultipliedAlpha = false;
    m_bHasMipmaps = false;
    m_bLinearFilters = true;
    setShaderProgram(SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTexture));
    return true;
}

bool SGTexture2D::initWithImage(SGImage* uiImage)
{
    if (uiImage == nullptr)
    {
        SGLog("SGTexture2D::initWithImage(): no image");
        release();
        return false;
    }
    const unsigned int nMaxTextureSize =
        static_cast<unsigned int>(SGConfiguration::sharedConfiguration()->getMaxTextureSize());
    const unsigned int nWidth = uiImage->getWidth();
    const unsigned int nHeight = uiImage->getHeight();
    // A side exactly equal to the maximum is accepted. The check comes before any GL call, so a
    // refused image leaves no GL texture behind.
    if (nWidth > nMaxTextureSize || nHeight > nMaxTextureSize)
    {
        SGLog("SGTexture2D::initWithImage(): image (%u x %u) is bigger than the supported %u x %u", nWidth, nHeight,
              nMaxTextureSize, nMaxTextureSize);
        release();
        return false;
    }
    return initPremultipliedATextureWithImage(uiImage, nWidth, nHeight);
}

bool SGTexture2D::initPremultipliedATextureWithImage(SGImage* image, unsigned int pixelsWide, unsigned int pixelsHigh)
{
    // Image pixels are always four bytes, R, G, B, A: every other format is packed from them.
    const unsigned char* pRGBA = image->getData();
    const size_t nPixels = static_cast<size_t>(pixelsWide) * pixelsHigh;
    // The default format matters only for images with alpha. Without alpha the component depth
    // decides: 8 bits or more take RGB888, fewer take RGB565.
    SGTexture2DPixelFormat ePixelFormat = s_eDefaultAlphaPixelFormat;
    // Compressed formats come only from their own files, so decoded pixels cannot be packed into them: they take
    // the 16 bits of RGBA4444 when that holds every pixel exactly, the 32 bits of RGBA8888 otherwise.
    if (!image->hasAlpha())
        ePixelFormat =
            image->getBitsPerComponent() >= 8 ? kSGTexture2DPixelFormat_RGB888 : kSGTexture2DPixelFormat_RGB565;
    else if (ePixelFormat == kSGTexture2DPixelFormat_PVRTC4 || ePixelFormat == kSGTexture2DPixelFormat_PVRTC2)
        ePixelFormat =
            sgFitsRGBA4444(pRGBA, nPixels) ? kSGTexture2DPixelFormat_RGBA4444 : kSGTexture2DPixelFormat_RGBA8888;
    // RGBA8888 is already the image's own layout and goes up in one call. Any other format first
    // gets empty storage, then the converted bands.
    const bool bConverted = ePixelFormat != kSGTexture2DPixelFormat_RGBA8888;
    initWithData(bConverted ? nullptr : pRGBA, ePixelFormat, pixelsWide, pixelsHigh,
                 SGSize(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)));
    if (bConverted)
    {
        sgGLBindTexture2D(m_uName);
        UploadConvertedBands(pRGBA, ePixelFormat, pixelsWide, pixelsHigh);
        SG_CHECK_GL_ERROR_DEBUG();
    }
    // Must follow initWithData, which resets this flag to false.
    m_bHasPremultipliedAlpha = image->isPremultipliedAlpha();
    return true;
}

bool SGTexture2D::initWithString(const char* text, const SGSize& dimensions, int hAlignment, int vAlignment,
                                 const char* fontName, float fontSize, bool bTruncate)
{
    SGImage* pImage = sgCreateTextImage(text, dimensions, hAlignment, vAlignment, fontName, fontSize, bTruncate);
    if (pImage == nullptr)
        return false;
    // On failure this object may already have released itself, so no member may be touched after
    // this call. The image is a separate object and is released on either outcome.
    const bool bMade = initWithImage(pImage);
    pImage->release();
    return bMade;
}

bool SGTexture2D::initWithPVRFile(const char* file)
{
    SGTexturePVR* pPVR = new SGTexturePVR();
    if (!pPVR->initWithContentsOfFile(file))
        return false;
    // This texture deletes the name in its own destructor, so the loader must give it up before
    // being released below.
    pPVR->setRetainName(true);
    m_uName = pPVR->getName();
    // The content is taken to fill the whole texture, unlike initWithData, where it may cover a
    // part.
    m_fMaxS = 1.0f;
    m_fMaxT = 1.0f;
    m_uPixelsWide = pPVR->getWidth();
    m_uPixelsHigh = pPVR->getHeight();
    m_tContentSize = SGSize(static_cast<float>(m_uPixelsWide), static_cast<float>(m_uPixelsHigh));
    m_bHasPremultipliedAlpha = s_bPVRHaveAlphaPremultiplied;
    m_ePixelFormat = pPVR->getFormat();
    m_bHasMipmaps = pPVR->getNumberOfMipmaps() > 1;
    // Same rule as setAntiAliasTexParameters: a texture with mipmaps does not count as plainly
    // linear.
    m_bLinearFilters = !m_bHasMipmaps;
    setShaderProgram(SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTexture));
    pPVR->release();
    return true;
}

// The four corners form a triangle strip: lower left, lower right, upper left, upper right. The t
// coordinate runs the other way from y, so the first uploaded row (t = 0) appears at the
// rectangle's upper edge, y + height.
void SGTexture2D::drawInRect(const SGRect& rect)
{
    const GLfloat coordinates[] = {0.0f, m_fMaxT, m_fMaxS, m_fMaxT, 0.0f, 0.0f, m_fMaxS, 0.0f};
    const GLfloat vertices[] = {rect.origin.x,
                                rect.origin.y,
                                rect.origin.x + rect.size.width,
                                rect.origin.y,
                                rect.origin.x,
                                rect.origin.y + rect.size.height,
                                rect.origin.x + rect.size.width,
                                rect.origin.y + rect.size.height};
    sgGLEnableVertexAttribs(kSGVertexAttribFlag_Position | kSGVertexAttribFlag_TexCoords);
    // The program has to be current before its matrix uniform is set, because glUniform calls act
    // on the program in use.
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformForModelViewProjectionMatrix();
    sgGLBindTexture2D(m_uName);
    // With a buffer still bound, GL would read the two array pointers below as offsets into that
    // buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kSGVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glVertexAttribPointer(kSGVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, coordinates);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    SG_INCREMENT_GL_DRAWS(1);
    SG_CHECK_GL_ERROR_DEBUG();
}

// OpenGL ES 2.0 generates mipmaps only for power-of-two sides. The filters are left alone, so the
// smaller levels are not sampled until a later filter call picks a mipmap filter.
void SGTexture2D::generateMipmap()
{
    SGAssert(m_uPixelsWide == sgNextPOT(m_uPixelsWide) && m_uPixelsHigh == sgNextPOT(m_uPixelsHigh));
    sgGLBindTexture2D(m_uName);
    glGenerateMipmap(GL_TEXTURE_2D);
    m_bHasMipmaps = true;
}

void SGTexture2D::setTexParameters(const sgTexParams& texParams)
{
    // OpenGL ES 2.0 cannot repeat a texture along a side that is not a power of two. Each axis is
    // checked alone: 64 x 100 may repeat in S but must clamp in T.
    SGAssert((IsPowerOfTwo(m_uPixelsWide) || texParams.wrapS == GL_CLAMP_TO_EDGE) &&
             (IsPowerOfTwo(m_uPixelsHigh) || texParams.wrapT == GL_CLAMP_TO_EDGE));
    sgGLBindTexture2D(m_uName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(texParams.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(texParams.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(texParams.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(texParams.wrapT));
    // Only plain GL_LINEAR counts; a mipmap filter such as GL_LINEAR_MIPMAP_NEAREST records false.
    m_bLinearFilters = texParams.minFilter == GL_LINEAR && texParams.magFilter == GL_LINEAR;
}

// Smooth sampling. Call it after generateMipmap, not before, for the minification filter to use
// the mipmaps.
void SGTexture2D::setAntiAliasTexParameters()
{
    sgGLBindTexture2D(m_uName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_bHasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    m_bLinearFilters = !m_bHasMipmaps;
}

// Hard-edged sampling, with the nearest mipmap level when there are mipmaps; the order with
// generateMipmap matters here as well.
void SGTexture2D::setAliasTexParameters()
{
    sgGLBindTexture2D(m_uName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_bHasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_bLinearFilters = false;
}

// Computed at each call, so a changed scale factor shows at once: 200 pixels at a factor of 2 are
// 100 points.
SGSize SGTexture2D::getContentSize()
{
    const float fScale = SGDirector::sharedDirector()->getContentScaleFactor();
    return SGSize(m_tContentSize.width / fScale, m_tContentSize.height / fScale);
}

// The texture holds its own reference to the program, which the destructor gives back.
void SGTexture2D::setShaderProgram(SGGLProgram* pShaderProgram)
{
    sgAssignRetained(m_pShaderProgram, pShaderProgram);
}

unsigned int SGTexture2D::bitsPerPixelForFormat()
{
    return bitsPerPixelForFormat(m_ePixelFormat);
}

// RGB888 counts as 32 bits, so a 256 x 256 texture of it adds 262144 bytes to the total of
// SGTextureCache::dumpCachedTextureInfo.
unsigned int SGTexture2D::bitsPerPixelForFormat(SGTexture2DPixelFormat format)
{
    switch (format)
    {
    case kSGTexture2DPixelFormat_RGBA8888:
    case kSGTexture2DPixelFormat_RGB888:
        return 32;
    case kSGTexture2DPixelFormat_RGB565:
    case kSGTexture2DPixelFormat_AI88:
    case kSGTexture2DPixelFormat_RGBA4444:
    case kSGTexture2DPixelFormat_RGB5A1:
        return 16;
    case kSGTexture2DPixelFormat_A8:
    case kSGTexture2DPixelFormat_I8:
        return 8;
    case kSGTexture2DPixelFormat_PVRTC4:
        return 4;
    case kSGTexture2DPixelFormat_PVRTC2:
        return 2;
    }
    // Reached only by a value outside the enum's formats; 0 is returned if the assertion does not
    // stop the program.
    SGAssert(false);
    return 0;
}

// A PVRTC value is accepted but never used directly for decoded images, which take RGBA4444 or
// RGBA8888 instead.
void SGTexture2D::setDefaultAlphaPixelFormat(SGTexture2DPixelFormat format)
{
    s_eDefaultAlphaPixelFormat = format;
}

SGTexture2DPixelFormat SGTexture2D::defaultAlphaPixelFormat()
{
    return s_eDefaultAlphaPixelFormat;
}

void SGTexture2D::PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied)
{
    s_bPVRHaveAlphaPremultiplied = haveAlphaPremultiplied;
}
} // namespace sg2d
