#pragma once

#include "sg2d/textures/SGTexture2D.h"

#include <cstddef>
#include <vector>

namespace sg2d
{
// Pixels of RGBA8888 images (bytes R, G, B, A) packed for the GL upload of another format: 16-bit formats as
// native-order values, the high bits of each channel first (RGB565: R5 G6 B5; RGBA4444: R4 G4 B4 A4;
// RGB5A1: R5 G5 B5 A1), RGB888 as three bytes, A8 as the alpha byte, I8 as the red byte (images are grey or
// white where luminance is wanted), AI88 as red then alpha. RGBA8888 itself is returned as it is.
std::vector<unsigned char> sgConvertRGBA8888Pixels(const unsigned char* pRGBA, size_t nPixels,
                                                   SGTexture2DPixelFormat eFormat);
// True when RGBA4444 holds the pixels exactly: every channel of every pixel is a multiple of 17, whose four bits
// expand back to the same byte.
bool sgFitsRGBA4444(const unsigned char* pRGBA, size_t nPixels);
// Bytes per pixel of the uncompressed formats (0 for the compressed ones).
unsigned int sgBytesPerPixel(SGTexture2DPixelFormat eFormat);
} // namespace sg2d
