#include "sg2d/platform/SGImage.h"

#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/platform/SGTextLayout.h"
#include "sg2d/platform/linux/SGFreeTypeFont.h"
#include "sg2d/platform/linux/SGImageDecoder.h"

#include <cstring>
#include <vector>

namespace sg2d
{
SGImage::SGImage()
    : m_nWidth(0), m_nHeight(0), m_nBitsPerComponent(0), m_pData(nullptr), m_bHasAlpha(false), m_bPreMulti(false)
{
}

SGImage::~SGImage()
{
    delete[] m_pData;
}

bool SGImage::takePixels(unsigned char* pPixels, int nWidth, int nHeight, bool bHasAlpha, bool bPremultiplied)
{
    delete[] m_pData;
    m_pData = pPixels;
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
        if (nWidth <= 0 || nHeight <= 0 || nWidth > 0xFFFF || nHeight > 0xFFFF ||
            static_cast<long long>(nWidth) * nHeight * 4 > nDataLen)
            return false;
        const size_t nBytes = static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 4;
        unsigned char* pPixels = new unsigned char[nBytes];
        std::memcpy(pPixels, pData, nBytes);
        takePixels(pPixels, nWidth, nHeight, true, false);
        m_nBitsPerComponent = nBitsPerComponent;
        return true;
    }
    SGImageDecoder::Result decoded;
    std::string strError;
    if (!SGImageDecoder::decode(static_cast<const unsigned char*>(pData), static_cast<size_t>(nDataLen), decoded,
                                strError))
    {
        SGLog("SGImage::initWithImageData(): cannot decode the image: %s", strError.c_str());
        return false;
    }
    unsigned char* pPixels = new unsigned char[decoded.pixels.size()];
    std::memcpy(pPixels, decoded.pixels.data(), decoded.pixels.size());
    // Every decoded image reports alpha; only those that had it are premultiplied.
    return takePixels(pPixels, decoded.nWidth, decoded.nHeight, true, decoded.bPremultiplied);
}

bool SGImage::initWithImageFileThreadSafe(const char* fullpath, int imageType)
{
    std::vector<unsigned char> data;
    if (!SGFileUtils::readFile(fullpath, data))
    {
        SGLog("SGImage::initWithImageFileThreadSafe(): cannot read %s", fullpath ? fullpath : "(null)");
        return false;
    }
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
    SGTextLayout::Plan plan;
    if (!SGTextLayout::plan(*pFont, SGTextLayout::decodeUTF8(pText), nWidth, nHeight, eAlignMask, nSize, bTruncate,
                            plan) ||
        plan.nBitmapWidth > 0xFFFF || plan.nBitmapHeight > 0xFFFF)
        return false;
    const size_t nBytes = static_cast<size_t>(plan.nBitmapWidth) * static_cast<size_t>(plan.nBitmapHeight) * 4;
    unsigned char* pPixels = new unsigned char[nBytes]();
    float fBaseline = static_cast<float>(plan.nVerticalOffset) + pFont->ascender();
    for (const SGTextLayout::Line& line : plan.drawn.lines)
    {
        pFont->drawLine(line.text, SGTextLayout::lineX(plan, line, eAlignMask), fBaseline, pPixels, plan.nBitmapWidth,
                        plan.nBitmapHeight);
        fBaseline += pFont->lineHeight();
    }
    return takePixels(pPixels, plan.nBitmapWidth, plan.nBitmapHeight, true, true);
}
} // namespace sg2d
