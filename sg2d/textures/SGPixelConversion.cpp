/*
 * Repacks four-byte RGBA pixels into the layout of another texture format. The converter picks a
 * layout by format and leaves the loop to one of two helpers: one builds a 16-bit value per pixel,
 * the other copies chosen bytes. For the formats sgBytesPerPixel lists, the result is the pixel
 * count times the size it gives, so a format added to one switch needs its match in the other.
 */
#include "sg2d/textures/SGPixelConversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace sg2d
{
namespace
{
template <class Pack> std::vector<unsigned char> Pack16(const unsigned char* pRGBA, size_t nPixels, Pack pack)
{
    std::vector<unsigned char> packed(nPixels * 2);
    for (size_t i = 0; i < nPixels; ++i)
    {
        const unsigned char* p = pRGBA + i * 4;
        const uint16_t nValue = pack(p[0], p[1], p[2], p[3]);
        // Copied as bytes because the vector promises no 16-bit values; on a little-endian machine
        // 0xF800 is stored as 00 F8.
        std::memcpy(&packed[i * 2], &nValue, 2);
    }
    return packed;
}

// The channels are byte offsets within a pixel, written in the order given: {0, 3} turns 10 20 30
// 40 into 10 40.
std::vector<unsigned char> PickBytes(const unsigned char* pRGBA, size_t nPixels, std::initializer_list<int> channels)
{
    std::vector<unsigned char> packed;
    packed.reserve(nPixels * channels.size());
    for (size_t i = 0; i < nPixels; ++i)
        for (int c : channels)
            packed.push_back(pRGBA[i * 4 + static_cast<size_t>(c)]);
    return packed;
}
} // namespace

std::vector<unsigned char> sgConvertRGBA8888Pixels(const unsigned char* pRGBA, size_t nPixels,
                                                   SGTexture2DPixelFormat eFormat)
{
    switch (eFormat)
    {
    case kSGTexture2DPixelFormat_RGB565:
        // Low bits are cut off, not rounded. Red 255, green 128, blue 0 give 31 << 11 | 32 << 5 |
        // 0, which is 0xFC00.
        return Pack16(pRGBA, nPixels,
                      [](unsigned r, unsigned g, unsigned b, unsigned)
                      { return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); });
    case kSGTexture2DPixelFormat_RGBA4444:
        // Keeps the upper half of each byte: 0x12, 0x34, 0x56, 0x78 become 0x1357.
        return Pack16(pRGBA, nPixels,
                      [](unsigned r, unsigned g, unsigned b, unsigned a) {
                          return static_cast<uint16_t>(((r >> 4) << 12) | ((g >> 4) << 8) | ((b >> 4) << 4) | (a >> 4));
                      });
    case kSGTexture2DPixelFormat_RGB5A1:
        // Alpha keeps only its top bit: 127 becomes 0 and 128 becomes 1.
        return Pack16(pRGBA, nPixels,
                      [](unsigned r, unsigned g, unsigned b, unsigned a) {
                          return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 3) << 6) | ((b >> 3) << 1) | (a >> 7));
                      });
    case kSGTexture2DPixelFormat_RGB888:
        return PickBytes(pRGBA, nPixels, {0, 1, 2});
    case kSGTexture2DPixelFormat_A8:
        return PickBytes(pRGBA, nPixels, {3});
    case kSGTexture2DPixelFormat_I8:
        return PickBytes(pRGBA, nPixels, {0});
    case kSGTexture2DPixelFormat_AI88:
        return PickBytes(pRGBA, nPixels, {0, 3});
    // A format without a case above gets the pixels copied unchanged, four bytes each.
    default:
        return std::vector<unsigned char>(pRGBA, pRGBA + nPixels * 4);
    }
}

bool sgFitsRGBA4444(const unsigned char* pRGBA, size_t nPixels)
{
    const unsigned char* pEnd = pRGBA + nPixels * 4;
    // A byte fits when its two halves are equal: 0x33 does, 0x34 would come back as 0x33. With no
    // pixels the answer is true.
    return std::all_of(pRGBA, pEnd, [](unsigned char c) { return (c >> 4) == (c & 0x0F); });
}

unsigned int sgBytesPerPixel(SGTexture2DPixelFormat eFormat)
{
    switch (eFormat)
    {
    case kSGTexture2DPixelFormat_RGBA8888:
        return 4;
    case kSGTexture2DPixelFormat_RGB888:
        return 3;
    case kSGTexture2DPixelFormat_RGB565:
    case kSGTexture2DPixelFormat_AI88:
    case kSGTexture2DPixelFormat_RGBA4444:
    case kSGTexture2DPixelFormat_RGB5A1:
        return 2;
    case kSGTexture2DPixelFormat_A8:
    case kSGTexture2DPixelFormat_I8:
        return 1;
    default:
        return 0;
    }
}
} // namespace sg2d
