/*
 * Fills one RGBA buffer from raw bytes, an encoded file or rendered text, and writes it out as
 * PNG. Each source checks its input, builds a new buffer and hands it to takePixels only at the
 * end, so a refused call leaves the earlier image as it was. A file goes through initWithImageData
 * to decodeImageData, which hands its error text back for the caller to log.
 */
#include "sg2d/platform/SGImage.h"

#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/platform/SGTextLayout.h"
#include "sg2d/platform/linux/SGFreeTypeFont.h"
#include "sg2d/platform/linux/SGImageDecoder.h"
#include "sg2d/platform/linux/SGImageEncoder.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace sg2d
{
SGImage::SGImage() : m_nWidth(0), m_nHeight(0), m_nBitsPerComponent(0), m_bHasAlpha(false), m_bPreMulti(false)
{
}

SGImage::~SGImage() = default;

// Takes over the buffer and sets the fields that describe it in one place. The size is narrowed to
// 16 bits, where 65536 would become 0, so both sides must be within 65535. The result is always
// true, which lets a caller end with this call.
bool SGImage::takePixels(std::unique_ptr<unsigned char[]>&& pixels, int nWidth, int nHeight, bool bHasAlpha,
                         bool bPremultiplied)
{
    m_pixels = std::move(pixels);
    m_nWidth = static_cast<unsigned short>(nWidth);
    m_nHeight = static_cast<unsigned short>(nHeight);
    m_nBitsPerComponent = 8;
    m_bHasAlpha = bHasAlpha;
    m_bPreMulti = bPremultiplied;
    return true;
}

bool SGImage::initWithImageData(const void* pData, int nDataLen, int eFmt, int nWidth, int nHeight,
                                int nBitsPerComponent)
{
    if (pData == nullptr || nDataLen <= 0)
        return false;
    if (eFmt == kFmtRawData)
    {
        // The byte count is taken in 64 bits, since 65535 × 65535 × 4 does not fit an int. A 2 × 2
        // image needs 16 bytes; a longer buffer is accepted and its tail ignored.
        if (nWidth <= 0 || nHeight <= 0 || nWidth > 0xFFFF || nHeight > 0xFFFF ||
            static_cast<long long>(nWidth) * nHeight * 4 > nDataLen)
            return false;
        const size_t nBytes = static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 4;
        auto pixels = std::make_unique_for_overwrite<unsigned char[]>(nBytes);
        std::memcpy(pixels.get(), pData, nBytes);
        takePixels(std::move(pixels), nWidth, nHeight, true, false);
        // Must follow takePixels, which sets this field to 8.
        m_nBitsPerComponent = nBitsPerComponent;
        return true;
    }
    std::string strError;
    if (!decodeImageData(pData, static_cast<size_t>(nDataLen), strError))
    {
        SGLog("SGImage::initWithImageData(): cannot decode the image: %s", strError.c_str());
        return false;
    }
    return true;
}

bool SGImage::decodeImageData(const void* pData, size_t nDataLen, std::string& strError)
{
    SGImageDecoder::Result decoded;
    if (pData == nullptr ||
        !SGImageDecoder::decode(static_cast<const unsigned char*>(pData), nDataLen, decoded, strError))
        return false;
    // Every decoded image reports alpha; only those that had it are premultiplied.
    return takePixels(std::move(decoded.pixels), decoded.nWidth, decoded.nHeight, true, decoded.bPremultiplied);
}

bool SGImage::initWithImageFileThreadSafe(const char* fullpath, int imageType)
{
    std::vector<unsigned char> data;
    if (!SGFileUtils::readFile(fullpath, data))
    {
        SGLog("SGImage::initWithImageFileThreadSafe(): cannot read %s", fullpath ? fullpath : "(null)");
        return false;
    }
    // An empty file arrives with length 0 and is refused there without a log line. The raw format
    // code is refused too, because the size passed is 0 × 0.
    return initWithImageData(data.data(), static_cast<int>(data.size()), imageType, 0, 0, 8);
}

bool SGImage::initWithString(const char* pText, int nWidth, int nHeight, int eAlignMask, const char* pFontName,
                             int nSize, bool bTruncate)
{
    if (pText == nullptr)
        return false;
    std::unique_ptr<SGFreeTypeFont> pFont = SGFreeTypeFont::create(pFontName, nSize);
    if (pFont == nullptr)
    {
        SGLog("SGImage::initWithString(): no font for \"%s\" at size %d", pFontName ? pFontName : "", nSize);
        return false;
    }
    // The plan fixes the bitmap's size before anything is allocated. Sides over 65535 are refused,
    // as the image keeps them in 16 bits.
    SGTextLayout::Plan plan;
    if (!SGTextLayout::plan(*pFont, SGTextLayout::decodeUTF8(pText), nWidth, nHeight, eAlignMask, nSize, bTruncate,
                            plan) ||
        plan.nBitmapWidth > 0xFFFF || plan.nBitmapHeight > 0xFFFF)
        return false;
    const size_t nBytes = static_cast<size_t>(plan.nBitmapWidth) * static_cast<size_t>(plan.nBitmapHeight) * 4;
    // Cleared: the glyphs are blended over it. An empty plan keeps no pixels at all.
    auto pixels = nBytes > 0 ? std::make_unique<unsigned char[]>(nBytes) : nullptr;
    // The baseline lies one ascender below the top of the text: with an offset of 10, an ascender
    // of 12 and a line height of 16, the lines are drawn at 22, 38 and 54.
    float fBaseline = static_cast<float>(plan.nVerticalOffset) + pFont->ascender();
    for (const SGTextLayout::Line& line : plan.drawn.lines)
    {
        pFont->drawLine(line.text, SGTextLayout::lineX(plan, line, eAlignMask), fBaseline, pixels.get(),
                        plan.nBitmapWidth, plan.nBitmapHeight);
        fBaseline += pFont->lineHeight();
    }
    return takePixels(std::move(pixels), plan.nBitmapWidth, plan.nBitmapHeight, true, true);
}

bool SGImage::saveToFile(const char* pszFilePath, bool bIsToRGB)
{
    const std::string strPath = pszFilePath ? pszFilePath : "";
    // The last four characters; a shorter path gives an empty extension and is refused. Only the
    // two spellings tested below pass, so "a.Png" is refused as well.
    const std::string strExtension = strPath.size() >= 4 ? strPath.substr(strPath.size() - 4) : "";
    if (strExtension != ".png" && strExtension != ".PNG")
    {
        SGLog("SGImage::saveToFile(): only PNG files are written: \"%s\"", strPath.c_str());
        return false;
    }
    if (m_pixels == nullptr)
    {
        SGLog("SGImage::saveToFile(): no pixels to write to \"%s\"", strPath.c_str());
        return false;
    }
    std::string strError;
    // The flag is turned round: the encoder is told whether to write alpha, bIsToRGB whether to
    // leave it out.
    if (!SGImageEncoder::writePNG(strPath, m_pixels.get(), m_nWidth, m_nHeight, !bIsToRGB, strError))
    {
        SGLog("SGImage::saveToFile(): cannot write \"%s\": %s", strPath.c_str(), strError.c_str());
        return false;
    }
    return true;
}
} // namespace sg2d
