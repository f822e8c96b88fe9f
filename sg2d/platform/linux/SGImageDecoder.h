#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace sg2d
{
// Decodes PNG, JPEG and TIFF files (recognised by their first bytes) into RGBA rows from top to bottom. Pixels of
// images with alpha come premultiplied; the others are opaque. Safe on any thread. The pixels of PNG and JPEG
// images are written into fresh memory that is not cleared first: a sheet is megabytes, and the decoder writes
// every byte of it anyway.
class SGImageDecoder
{
public:
    struct Result
    {
        int nWidth = 0;
        int nHeight = 0;
        // nWidth * nHeight * 4 bytes.
        std::unique_ptr<unsigned char[]> pixels;
        bool bHasAlpha = false;
        bool bPremultiplied = false;
    };

    // False with the reason in strError when the bytes are no image these decoders read.
    [[nodiscard]] static bool decode(const unsigned char* pData, size_t nLength, Result& result, std::string& strError);

    // Multiplies R, G and B of every pixel by its alpha (rounded).
    static void premultiply(unsigned char* pPixels, size_t nBytes);

private:
    static bool decodePNG(const unsigned char* pData, size_t nLength, Result& result, std::string& strError);
    static bool decodeJPEG(const unsigned char* pData, size_t nLength, Result& result, std::string& strError);
    static bool decodeTIFF(const unsigned char* pData, size_t nLength, Result& result, std::string& strError);
};
} // namespace sg2d
