/*
 * Holds small test images as RGBA pixels and encodes them as PNG or JPEG bytes in memory or as a
 * TIFF file on disk. The encoders take the same Pixels value, so one source image can be written
 * in several formats. They copy the samples row by row without multiplying colour by alpha, and
 * leave the alpha byte out where the format or the flag has none.
 */
#pragma once

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/sg2d/SGTestFiles.h"

// Small image files written at run time with the same libraries the engine reads them with.
namespace sg2d_test
{
// RGBA pixels, rows from top to bottom.
struct Pixels
{
    // The encoders index by these sizes, so rgba must hold nWidth * nHeight * 4 bytes. In an image
    // 4 pixels wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    int nWidth;
    int nHeight;
    std::vector<uint8_t> rgba;
};

// A width x height image of one colour.
inline Pixels Solid(int nWidth, int nHeight, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    Pixels pixels{nWidth, nHeight, {}};
    for (int i = 0; i < nWidth * nHeight; ++i)
        pixels.rgba.insert(pixels.rgba.end(), {r, g, b, a});
    return pixels;
}

// A PNG of the pixels, with or without its alpha channel.
inline std::string EncodePNG(const Pixels& pixels, bool bAlpha)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    // libpng's simplified API needs a zeroed struct with the version set before its first call.
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.nWidth);
    image.height = static_cast<png_uint_32>(pixels.nHeight);
    image.format = bAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // Packs 4 or 3 bytes per pixel without row padding: two pixels give 8 bytes with alpha, 6
    // without.
    std::vector<uint8_t> source;
    for (size_t i = 0; i < pixels.rgba.size(); i += 4)
        source.insert(source.end(), pixels.rgba.begin() + static_cast<long>(i),
                      pixels.rgba.begin() + static_cast<long>(i) + (bAlpha ? 4 : 3));
    // With a null buffer the first call only reports the size needed; the second one writes. The
    // row stride of 0 means tightly packed rows.
    png_alloc_size_t nSize = 0;
    png_image_write_to_memory(&image, nullptr, &nSize, 0, source.data(), 0, nullptr);
    std::string strBytes(nSize, '\0');
    png_image_write_to_memory(&image, strBytes.data(), &nSize, 0, source.data(), 0, nullptr);
    strBytes.resize(nSize);
    return strBytes;
}

// A JPEG of the pixels' colours at the highest quality.
inline std::string EncodeJPEG(const Pixels& pixels)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error handler must be in place before the compressor is created, since creation can
    // already report an error.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // Starting from a null buffer makes libjpeg allocate one, which the caller has to free.
    unsigned char* pBuffer = nullptr;
    unsigned long nSize = 0;
    jpeg_mem_dest(&info, &pBuffer, &nSize);
    info.image_width = static_cast<JDIMENSION>(pixels.nWidth);
    info.image_height = static_cast<JDIMENSION>(pixels.nHeight);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space and reset the quality, so this call stays between the
    // two.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(pixels.nWidth) * 3);
    while (info.next_scanline < info.image_height)
    {
        for (int x = 0; x < pixels.nWidth; ++x)
            std::memcpy(&row[static_cast<size_t>(x) * 3],
                        &pixels.rgba[(static_cast<size_t>(info.next_scanline) * pixels.nWidth + x) * 4], 3);
        JSAMPROW pRow = row.data();
        jpeg_write_scanlines(&info, &pRow, 1);
    }
    // Finishing flushes the last bytes and settles pBuffer and nSize, so the copy must come after
    // it.
    jpeg_finish_compress(&info);
    std::string strBytes(reinterpret_cast<char*>(pBuffer), nSize);
    jpeg_destroy_compress(&info);
    std::free(pBuffer);
    return strBytes;
}

// An uncompressed TIFF file of the pixels, with unassociated alpha or without alpha.
inline void WriteTIFF(const std::filesystem::path& path, const Pixels& pixels, bool bAlpha)
{
    // TIFFOpen does not create missing directories.
    std::filesystem::create_directories(path.parent_path());
    TIFF* pTiff = TIFFOpen(path.c_str(), "w");
    const uint16_t nSamples = bAlpha ? 4 : 3;
    TIFFSetField(pTiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(pixels.nWidth));
    TIFFSetField(pTiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(pixels.nHeight));
    TIFFSetField(pTiff, TIFFTAG_SAMPLESPERPIXEL, nSamples);
    TIFFSetField(pTiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(pTiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    // Contiguous means the samples of a pixel lie side by side, as they do in the row built below.
    TIFFSetField(pTiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(pTiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    if (bAlpha)
    {
        // Marks the fourth sample as alpha that has not been multiplied into the colours.
        const uint16_t nExtra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(pTiff, TIFFTAG_EXTRASAMPLES, 1, &nExtra);
    }
    std::vector<uint8_t> row(static_cast<size_t>(pixels.nWidth) * nSamples);
    for (int y = 0; y < pixels.nHeight; ++y)
    {
        for (int x = 0; x < pixels.nWidth; ++x)
            std::memcpy(&row[static_cast<size_t>(x) * nSamples],
                        &pixels.rgba[(static_cast<size_t>(y) * pixels.nWidth + x) * 4], nSamples);
        TIFFWriteScanline(pTiff, row.data(), static_cast<uint32_t>(y), 0);
    }
    TIFFClose(pTiff);
}
} // namespace sg2d_test
