#pragma once

#include "sg2d/cocoa/SGObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace sg2d
{
// A block of decoded pixels, the step between a file or a text and a texture: always 4 bytes a pixel in the order
// R, G, B, A, rows from top to bottom.
class SGImage : public SGObject
{
public:
    // Format codes of initWithImageData: only raw data changes the decoding; files are recognised by content.
    enum EImageFormat
    {
        kFmtJpg = 0,
        kFmtPng,
        kFmtTiff,
        kFmtRawData,
        kFmtUnKnown
    };

    // Alignment code of initWithString: vertical in the high nibble (1 top, 2 bottom, 3 centre), horizontal in the
    // low one (1 left, 2 right, 3 centre).
    enum ETextAlign
    {
        kAlignCenter = 0x33,
        kAlignTop = 0x13,
        kAlignTopRight = 0x12,
        kAlignRight = 0x32,
        kAlignBottomRight = 0x22,
        kAlignBottom = 0x23,
        kAlignBottomLeft = 0x21,
        kAlignLeft = 0x31,
        kAlignTopLeft = 0x11
    };

    SGImage();
    ~SGImage() override;

    // Decodes PNG, JPEG or TIFF bytes (any format code but raw), or copies width × height raw RGBA pixels.
    // Images with alpha come premultiplied; those without get an opaque fourth byte. A file that cannot be
    // decoded is refused with a log line.
    [[nodiscard]] bool initWithImageData(const void* pData, int nDataLen, int eFmt = kFmtUnKnown, int nWidth = 0,
                                         int nHeight = 0, int nBitsPerComponent = 8);
    // As initWithImageData for the bytes of a file, with the reason for a refusal handed back instead of logged; safe
    // on any thread.
    [[nodiscard]] bool decodeImageData(const void* pData, size_t nDataLen, std::string& strError);
    // Reads the file as passed and decodes it; safe on any thread (a failed read is logged, not shown).
    [[nodiscard]] bool initWithImageFileThreadSafe(const char* fullpath, int imageType = kFmtUnKnown);
    // Renders the text white on transparent with the label layout rules; 0 for width or height means not
    // constrained. With truncation, text wider than the width ends in "...". Main thread.
    [[nodiscard]] bool initWithString(const char* pText, int nWidth = 0, int nHeight = 0, int eAlignMask = kAlignCenter,
                                      const char* pFontName = nullptr, int nSize = 0, bool bTruncate = false);

    // Writes the pixels as a PNG file (the only format written; another extension is refused with a log line),
    // without the alpha channel when bIsToRGB is set.
    [[nodiscard]] bool saveToFile(const char* pszFilePath, bool bIsToRGB = true);

    virtual unsigned short getWidth() { return m_nWidth; }
    virtual unsigned short getHeight() { return m_nHeight; }
    virtual int getBitsPerComponent() { return m_nBitsPerComponent; }
    unsigned char* getData() { return m_pixels.get(); }
    int getDataLen() const { return m_nWidth * m_nHeight * 4; }
    bool hasAlpha() const { return m_bHasAlpha; }
    bool isPremultipliedAlpha() const { return m_bPreMulti; }

private:
    // Keeps the pixels themselves: a decoded image is never copied.
    bool takePixels(std::unique_ptr<unsigned char[]>&& pixels, int nWidth, int nHeight, bool bHasAlpha,
                    bool bPremultiplied);

    unsigned short m_nWidth;
    unsigned short m_nHeight;
    int m_nBitsPerComponent;
    // m_nWidth * m_nHeight * 4 bytes.
    std::unique_ptr<unsigned char[]> m_pixels;
    bool m_bHasAlpha;
    bool m_bPreMulti;
};
} // namespace sg2d
