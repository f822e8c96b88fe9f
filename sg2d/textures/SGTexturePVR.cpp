/*
 * Turns the bytes of a PVR file into one GL texture. initWithContentsOfFile reads or inflates the
 * file into a malloc'ed buffer, unpackPVRData checks the header and records where each mipmap
 * level lies inside that buffer, and createGLTexture uploads the levels from there. The order is
 * fixed: the upload relies on the table index, size and level addresses that unpacking left in the
 * members, and the buffer is freed right after it. A failing step stores its reason through
 * refuse, and initWithContentsOfFile logs it.
 */
#include "sg2d/textures/SGTexturePVR.h"

#include "sg2d/SGConfiguration.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/shaders/sgGLStateCache.h"
#include "sg2d/support/sgUtils.h"
#include "sg2d/support/zip_support/ZipUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sg2d
{
namespace
{
const unsigned int kHeaderLength = 52;
const uint32_t kPVRTag = 0x21525650;
const unsigned int kPixelTypeMask = 0xFF;
const GLenum kGL_BGRA = 0x80E1;

enum
{
    kPVRTC2BPP = 0x18,
    kPVRTC4BPP = 0x19,
    kBGRA8888 = 0x1A
};

struct PVRFormat
{
    uint32_t nPixelType;
    GLenum eInternalFormat;
    // Zero in the compressed rows, whose upload call takes neither a pixel format nor a type.
    GLenum eFormat;
    GLenum eType;
    unsigned int nBitsPerPixel;
    bool bCompressed;
    SGTexture2DPixelFormat eEngineFormat;
};

// Rows may stand in any order, but a pixel type must appear once, since the first match wins. For
// the GL, BGRA8888 differs from RGBA8888 only in the order of the source bytes, so the engine is
// told RGBA8888 for both.
const PVRFormat kPVRFormats[] = {
    {0x10, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, kSGTexture2DPixelFormat_RGBA4444},
    {0x11, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, kSGTexture2DPixelFormat_RGB5A1},
    {0x12, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, kSGTexture2DPixelFormat_RGBA8888},
    {0x13, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, kSGTexture2DPixelFormat_RGB565},
    {0x15, GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, kSGTexture2DPixelFormat_RGB888},
    {0x1B, GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, kSGTexture2DPixelFormat_A8},
    {0x16, GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, kSGTexture2DPixelFormat_I8},
    {0x17, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, kSGTexture2DPixelFormat_AI88},
    {kPVRTC2BPP, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 0, 0, 2, true, kSGTexture2DPixelFormat_PVRTC2},
    {kPVRTC4BPP, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 0, 0, 4, true, kSGTexture2DPixelFormat_PVRTC4},
    {kBGRA8888, GL_RGBA, kGL_BGRA, GL_UNSIGNED_BYTE, 32, false, kSGTexture2DPixelFormat_RGBA8888},
};

// Builds the value byte by byte, so neither the host's byte order nor the alignment of pBytes
// matters: hex 34 00 00 00 gives 52. Widening comes before the shift, since a byte of 0x80 or more
// shifted by 24 would not fit a signed int.
uint32_t ReadLittleEndian(const unsigned char* pBytes)
{
    return static_cast<uint32_t>(pBytes[0]) | (static_cast<uint32_t>(pBytes[1]) << 8) |
           (static_cast<uint32_t>(pBytes[2]) << 16) | (static_cast<uint32_t>(pBytes[3]) << 24);
}

// Bytes of one level at the size: PVRTC counts whole blocks (8 x 4 pixels at 2 bits, 4 x 4 at 4 bits, at least
// 2 x 2 blocks); plain formats count pixels.
unsigned long LevelLength(const PVRFormat& format, unsigned int nWidth, unsigned int nHeight)
{
    if (!format.bCompressed)
        return static_cast<unsigned long>(nWidth) * nHeight * format.nBitsPerPixel / 8;
    const bool b2BPP = format.nPixelType == kPVRTC2BPP;
    const unsigned long nBlockSize = b2BPP ? 8 * 4 : 4 * 4;
    // Both formats come to 8 bytes a block (32 * 2 / 8 and 16 * 4 / 8). At 4 bits a 256 x 256
    // level takes 64 * 64 * 8 = 32768 bytes, while a 4 x 4 level is raised from one block to 2 x 2
    // and takes 32.
    const unsigned long nBlocksWide = std::max(2u, b2BPP ? nWidth / 8 : nWidth / 4);
    const unsigned long nBlocksHigh = std::max(2u, nHeight / 4);
    return nBlocksWide * nBlocksHigh * (nBlockSize * format.nBitsPerPixel / 8);
}
} // namespace

SGTexturePVR::SGTexturePVR()
    : m_asMipmaps(), m_uNumberOfMipmaps(0), m_uTableFormatIndex(0), m_uWidth(0), m_uHeight(0), m_uName(0),
      m_bHasAlpha(false), m_bRetainName(false), m_eFormat(kSGTexture2DPixelFormat_Default)
{
}

SGTexturePVR::~SGTexturePVR()
{
    // Whoever takes over the GL name must set the retain flag before the reader goes.
    if (m_uName != 0 && !m_bRetainName)
        sgGLDeleteTexture(m_uName);
}

bool SGTexturePVR::refuse(const std::string& strReason)
{
    m_strError = strReason;
    return false;
}

bool SGTexturePVR::initWithContentsOfFile(const char* path)
{
    const std::string strLower = sgLowerCase(path ? path : "");
    unsigned char* pData = nullptr;
    long nLength = 0;
    if (sgContains(strLower, ".sgz"))
        nLength = ZipUtils::sgInflateSGZFile(path, &pData);
    else if (sgContains(strLower, ".gz"))
        nLength = ZipUtils::sgInflateGZipFile(path, &pData);
    else
    {
        unsigned long nSize = 0;
        unsigned char* pFile = SGFileUtils::sharedFileUtils()->getFileData(path, "rb", &nSize);
        // One kind of buffer for every road: the inflaters return malloc'ed bytes.
        pData = pFile ? static_cast<unsigned char*>(std::malloc(nSize ? nSize : 1)) : nullptr;
        if (pData)
            std::memcpy(pData, pFile, nSize);
        // An empty file still gets a one-byte buffer, so it passes with length 0 and is refused by
        // the header check; -1 means there are no bytes at all.
        nLength = pData ? static_cast<long>(nSize) : -1;
        delete[] pFile;
    }
    m_uNumberOfMipmaps = 0;
    m_uName = 0;
    m_uWidth = m_uHeight = 0;
    m_bHasAlpha = false;
    m_bRetainName = false;
    bool bLoaded = nLength >= 0 || refuse("the bytes cannot be read");
    bLoaded = bLoaded && unpackPVRData(pData, static_cast<unsigned int>(nLength)) && createGLTexture();
    // The level addresses point into this buffer, so it must outlive the upload, and what
    // getMipmap returns must not be read through afterwards.
    std::free(pData);
    if (!bLoaded)
    {
        SGLog("SGTexturePVR::initWithContentsOfFile(): refused %s: %s", path ? path : "", m_strError.c_str());
        // May destroy this object, so no member may be touched after it; the value returned is a
        // local.
        release();
    }
    return bLoaded;
}

bool SGTexturePVR::unpackPVRData(unsigned char* data, unsigned int len)
{
    // Checked before any field is read; it also keeps len - kHeaderLength below from wrapping.
    if (data == nullptr || len < kHeaderLength)
        return refuse("shorter than the PVR header");
    if (ReadLittleEndian(data + 44) != kPVRTag)
        return refuse("not a PVR version 2 file");
    const uint32_t nHeight = ReadLittleEndian(data + 4);
    const uint32_t nWidth = ReadLittleEndian(data + 8);
    const uint32_t nPixelType = ReadLittleEndian(data + 16) & kPixelTypeMask;
    const uint32_t nDataLength = ReadLittleEndian(data + 20);
    SGConfiguration* pConfiguration = SGConfiguration::sharedConfiguration();
    if (!pConfiguration->supportsNPOT() && (nWidth != sgNextPOT(nWidth) || nHeight != sgNextPOT(nHeight)))
        return refuse("the sides are not powers of two");
    const PVRFormat* pFormat = nullptr;
    for (unsigned int i = 0; i < sizeof(kPVRFormats) / sizeof(kPVRFormats[0]) && !pFormat; ++i)
        if (kPVRFormats[i].nPixelType == nPixelType)
        {
            pFormat = &kPVRFormats[i];
            m_uTableFormatIndex = i;
        }
    if (pFormat == nullptr)
    {
        char szType[16];
        std::snprintf(szType, sizeof(szType), "0x%02X", nPixelType);
        return refuse(std::string("unknown pixel type ") + szType);
    }
    if (nPixelType == kBGRA8888 && !pConfiguration->supportsBGRA8888())
        return refuse("BGRA8888 textures need the GL extension GL_IMG_texture_format_BGRA888, which this GL lacks");
    if (nWidth == 0 || nHeight == 0 || nWidth > 0xFFFF || nHeight > 0xFFFF)
        return refuse("bad size " + std::to_string(nWidth) + " x " + std::to_string(nHeight));
    // A file of 1000 bytes has 948 after the header, so a claim of 949 is refused. Bytes beyond
    // the claim are ignored.
    if (nDataLength > len - kHeaderLength)
        return refuse("the header claims " + std::to_string(nDataLength) + " bytes of data, the file holds " +
                      std::to_string(len - kHeaderLength));
    m_uWidth = nWidth;
    m_uHeight = nHeight;
    m_bHasAlpha = ReadLittleEndian(data + 40) != 0;
    m_eFormat = pFormat->eEngineFormat;

    unsigned int nOffset = 0;
    unsigned int nLevelWidth = nWidth;
    unsigned int nLevelHeight = nHeight;
    m_uNumberOfMipmaps = 0;
    // Cuts the data level by level, halving each side down to 1: an 8 x 8 RGBA8888 file with 340
    // bytes of data gives levels of 256, 64, 16 and 4. A level takes at least one byte, so the
    // offset advances in each round and the loop ends.
    while (nOffset < nDataLength)
    {
        if (m_uNumberOfMipmaps >= SG_PVRMIPMAP_MAX)
            return refuse("more than " + std::to_string(SG_PVRMIPMAP_MAX) + " mipmap levels");
        const unsigned long nLength = LevelLength(*pFormat, nLevelWidth, nLevelHeight);
        if (nLength > nDataLength - nOffset)
            return refuse("level " + std::to_string(m_uNumberOfMipmaps) + " needs " + std::to_string(nLength) +
                          " bytes, " + std::to_string(nDataLength - nOffset) + " are left");
        m_asMipmaps[m_uNumberOfMipmaps].address = data + kHeaderLength + nOffset;
        m_asMipmaps[m_uNumberOfMipmaps].len = static_cast<unsigned int>(nLength);
        ++m_uNumberOfMipmaps;
        nOffset += static_cast<unsigned int>(nLength);
        nLevelWidth = std::max(nLevelWidth >> 1, 1u);
        nLevelHeight = std::max(nLevelHeight >> 1, 1u);
    }
    return true;
}

bool SGTexturePVR::createGLTexture()
{
    // Without levels no texture is made and the name stays 0, yet this counts as success.
    if (m_uNumberOfMipmaps == 0)
        return true;
    const PVRFormat& format = kPVRFormats[m_uTableFormatIndex];
    if (format.bCompressed && !SGConfiguration::sharedConfiguration()->supportsPVRTC())
        return refuse("PVRTC textures need the GL extension GL_IMG_texture_compression_pvrtc, which this GL lacks");
    if (m_uName != 0)
        sgGLDeleteTexture(m_uName);
    // Errors left by earlier GL calls would be blamed on the first level, so they are drained; the
    // limit of 8 keeps a GL that reports errors without end from hanging the load.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i)
    {
    }
    // Rows are packed without padding: an RGB888 row 3 pixels wide is 9 bytes, where GL's default
    // alignment of 4 would step 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &m_uName);
    // Through the state cache: a bind behind its back would leave it naming another texture as bound.
    sgGLBindTexture2D(m_uName);
    // A lone level needs a filter without mipmaps, since the GL treats a texture lacking its
    // smaller levels as incomplete under a mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    m_uNumberOfMipmaps == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    unsigned int nWidth = m_uWidth;
    unsigned int nHeight = m_uHeight;
    for (unsigned int i = 0; i < m_uNumberOfMipmaps; ++i)
    {
        const GLint nLevel = static_cast<GLint>(i);
        if (format.bCompressed)
            glCompressedTexImage2D(GL_TEXTURE_2D, nLevel, format.eInternalFormat, static_cast<GLsizei>(nWidth),
                                   static_cast<GLsizei>(nHeight), 0, static_cast<GLsizei>(m_asMipmaps[i].len),
                                   m_asMipmaps[i].address);
        else
            glTexImage2D(GL_TEXTURE_2D, nLevel, static_cast<GLint>(format.eInternalFormat),
                         static_cast<GLsizei>(nWidth), static_cast<GLsizei>(nHeight), 0, format.eFormat, format.eType,
                         m_asMipmaps[i].address);
        // Checked after each level so that the reason names the one that failed. The texture stays
        // in m_uName for the destructor to delete.
        const GLenum eError = glGetError();
        if (eError != GL_NO_ERROR)
            return refuse("the GL refused level " + std::to_string(i) + ": error " + std::to_string(eError));
        nWidth = std::max(nWidth >> 1, 1u);
        nHeight = std::max(nHeight >> 1, 1u);
    }
    return true;
}
} // namespace sg2d
