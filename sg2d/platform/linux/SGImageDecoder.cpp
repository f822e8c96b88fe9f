/*
 * Turns PNG, JPEG or TIFF bytes held in memory into tightly packed 8-bit RGBA rows, top row first.
 * decode() clears the result and picks a decoder by the leading bytes; that decoder checks the
 * size limits, allocates the pixels and fills them through its library. Colours come out
 * multiplied by alpha where the image has alpha, and JPEG output is opaque. A failed decode can
 * leave pixels allocated in the result, so the return value decides.
 */
#include "sg2d/platform/linux/SGImageDecoder.h"

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace sg2d
{
namespace
{
// Sizes beyond these are refused before anything is allocated: the engine's images are 16-bit sized, and no image
// of the game comes near 8192 x 8192 pixels (a header claiming more would take gigabytes).
const size_t kMaxSide = 65535;
// Needed besides the side limit: 65535 x 1024 is 67,107,840 pixels and passes, while one row more
// exceeds 67,108,864. At 4 bytes a pixel the largest output is 256 MiB.
const size_t kMaxPixels = 8192u * 8192u;
// libtiff decodes a strip or tile at a time into a buffer of its own, sized from the header's samples per pixel,
// bits per sample and rows per strip: these bound that buffer before libtiff allocates it.
const uint16_t kMaxTiffSamples = 8;
const uint16_t kMaxTiffBits = 16;
const uint64_t kMaxTiffChunk = 64u * 1024u * 1024u;

bool StartsWith(const unsigned char* pData, size_t nLength, const void* pMagic, size_t nMagic)
{
    return nLength >= nMagic && std::memcmp(pData, pMagic, nMagic) == 0;
}

bool CheckSize(long nWidth, long nHeight, std::string& strError)
{
    // The signs are tested before the casts to size_t, which would turn a negative into a huge
    // number; with both sides at most 65535 the product cannot overflow.
    if (nWidth <= 0 || nHeight <= 0 || static_cast<size_t>(nWidth) > kMaxSide ||
        static_cast<size_t>(nHeight) > kMaxSide ||
        static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) > kMaxPixels)
    {
        strError = "unsupported size " + std::to_string(nWidth) + " x " + std::to_string(nHeight);
        return false;
    }
    return true;
}

bool CheckTiffLayout(TIFF* pTiff, std::string& strError)
{
    uint16_t nSamples = 0;
    uint16_t nBits = 0;
    TIFFGetFieldDefaulted(pTiff, TIFFTAG_SAMPLESPERPIXEL, &nSamples);
    TIFFGetFieldDefaulted(pTiff, TIFFTAG_BITSPERSAMPLE, &nBits);
    // libtiff returns 0 when the size calculation overflows, so zero is refused below like a size
    // over the limit.
    const uint64_t nChunk = TIFFIsTiled(pTiff) ? TIFFTileSize64(pTiff) : TIFFStripSize64(pTiff);
    if (nSamples == 0 || nSamples > kMaxTiffSamples || nBits == 0 || nBits > kMaxTiffBits || nChunk == 0 ||
        nChunk > kMaxTiffChunk)
    {
        strError = "unsupported TIFF layout: " + std::to_string(nSamples) + " samples of " + std::to_string(nBits) +
                   " bits, " + std::to_string(nChunk) + " bytes a strip";
        return false;
    }
    return true;
}

struct JpegErrorManager
{
    // Must stay the first member: libjpeg knows just this part, and JpegErrorExit() casts its
    // address back to the whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char szMessage[JMSG_LENGTH_MAX];
};

// libjpeg requires that this handler not return, so it stores the message and jumps to the
// setjmp() in decodeJPEG().
void JpegErrorExit(j_common_ptr pInfo)
{
    auto* pManager = reinterpret_cast<JpegErrorManager*>(pInfo->err);
    pInfo->err->format_message(pInfo, pManager->szMessage);
    std::longjmp(pManager->jump, 1);
}

void JpegSilence(j_common_ptr, int)
{
}

// Reads a TIFF from memory through libtiff's client interface.
struct TiffMemory
{
    const unsigned char* pData;
    toff_t nLength;
    toff_t nOffset;
};

tsize_t TiffRead(thandle_t handle, tdata_t pBuffer, tsize_t nSize)
{
    auto* pMemory = static_cast<TiffMemory*>(handle);
    // A read is cut at the end of the data: with 100 bytes, an offset of 90 and 16 asked for, 10
    // are copied. An offset at or past the end gives 0 instead of an unsigned wrap.
    const toff_t nLeft = pMemory->nOffset < pMemory->nLength ? pMemory->nLength - pMemory->nOffset : 0;
    const toff_t nRead = static_cast<toff_t>(nSize) < nLeft ? static_cast<toff_t>(nSize) : nLeft;
    std::memcpy(pBuffer, pMemory->pData + pMemory->nOffset, nRead);
    pMemory->nOffset += nRead;
    return static_cast<tsize_t>(nRead);
}

tsize_t TiffWrite(thandle_t, tdata_t, tsize_t)
{
    return 0;
}

toff_t TiffSeek(thandle_t handle, toff_t nOffset, int nWhence)
{
    auto* pMemory = static_cast<TiffMemory*>(handle);
    // toff_t is unsigned, so a negative offset arrives as a huge value and the sum wraps back: -8
    // from the end of 100 bytes gives 92. Positions past the end are accepted here and handled by
    // TiffRead().
    toff_t nBase = nWhence == SEEK_CUR ? pMemory->nOffset : nWhence == SEEK_END ? pMemory->nLength : 0;
    pMemory->nOffset = nBase + nOffset;
    return pMemory->nOffset;
}

int TiffClose(thandle_t)
{
    return 0;
}

toff_t TiffSize(thandle_t handle)
{
    return static_cast<TiffMemory*>(handle)->nLength;
}

int TiffMap(thandle_t, tdata_t*, toff_t*)
{
    // Zero tells libtiff that no mapping is available, so it uses the read and seek callbacks.
    return 0;
}

void TiffUnmap(thandle_t, tdata_t, toff_t)
{
}

// libtiff reports through process-wide handlers: the decoder gives its own reason instead.
void SilenceTiff()
{
    static std::once_flag s_once;
    std::call_once(s_once,
                   []()
                   {
                       TIFFSetErrorHandler(nullptr);
                       TIFFSetWarningHandler(nullptr);
                   });
}
} // namespace

void SGImageDecoder::premultiply(unsigned char* pPixels, size_t nBytes)
{
    // Adding 127 rounds to nearest: 101 at alpha 128 is 12928 / 255 = 50.7 and gives 51, where
    // plain division gives 50. Alpha itself stays as it is; running this twice would darken the
    // colours again.
    for (size_t i = 0; i + 3 < nBytes; i += 4)
    {
        const unsigned int nAlpha = pPixels[i + 3];
        for (size_t c = 0; c < 3; ++c)
            pPixels[i + c] = static_cast<unsigned char>((pPixels[i + c] * nAlpha + 127) / 255);
    }
}

bool SGImageDecoder::decode(const unsigned char* pData, size_t nLength, Result& result, std::string& strError)
{
    static const unsigned char kPNG[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const unsigned char kJPEG[] = {0xFF, 0xD8, 0xFF};
    result = Result();
    if (StartsWith(pData, nLength, kPNG, sizeof(kPNG)))
        return decodePNG(pData, nLength, result, strError);
    if (StartsWith(pData, nLength, kJPEG, sizeof(kJPEG)))
        return decodeJPEG(pData, nLength, result, strError);
    if (StartsWith(pData, nLength, "II*\0", 4) || StartsWith(pData, nLength, "MM\0*", 4))
        return decodeTIFF(pData, nLength, result, strError);
    strError = "not a PNG, JPEG or TIFF image";
    return false;
}

bool SGImageDecoder::decodePNG(const unsigned char* pData, size_t nLength, Result& result, std::string& strError)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, pData, nLength))
    {
        strError = std::string("bad PNG: ") + image.message;
        return false;
    }
    if (!CheckSize(image.width, image.height, strError))
    {
        // Needed because the read stops half way; png_image_finish_read() frees libpng's state
        // itself, on failure too.
        png_image_free(&image);
        return false;
    }
    // Read before the next line overwrites the file's format with the output format.
    result.bHasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    const size_t nBytes = PNG_IMAGE_SIZE(image);
    result.pixels = std::make_unique_for_overwrite<unsigned char[]>(nBytes);
    if (!png_image_finish_read(&image, nullptr, result.pixels.get(), 0, nullptr))
    {
        strError = std::string("bad PNG: ") + image.message;
        return false;
    }
    result.nWidth = static_cast<int>(image.width);
    result.nHeight = static_cast<int>(image.height);
    if (result.bHasAlpha)
        premultiply(result.pixels.get(), nBytes);
    result.bPremultiplied = result.bHasAlpha;
    return true;
}

bool SGImageDecoder::decodeJPEG(const unsigned char* pData, size_t nLength, Result& result, std::string& strError)
{
    jpeg_decompress_struct info;
    JpegErrorManager errorManager;
    info.err = jpeg_std_error(&errorManager.base);
    errorManager.base.error_exit = JpegErrorExit;
    errorManager.base.emit_message = JpegSilence;
    // Made before the jump point: a jump back must not skip a destructor.
    std::vector<unsigned char> row;
    // setjmp() returns 0 now; an error in a later libjpeg call returns here a second time with 1.
    // The result belongs to the caller, so pixels allocated by then stay owned.
    if (setjmp(errorManager.jump))
    {
        jpeg_destroy_decompress(&info);
        strError = std::string("bad JPEG: ") + errorManager.szMessage;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, pData, static_cast<unsigned long>(nLength));
    jpeg_read_header(&info, TRUE);
    // libjpeg has no conversion from these to RGB, so they are refused before the output space is
    // set.
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
    {
        jpeg_destroy_decompress(&info);
        strError = "CMYK JPEG images are not read";
        return false;
    }
    // Has to come between reading the header, which sets a default, and starting; greyscale files
    // are then expanded to three components too.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (!CheckSize(info.output_width, info.output_height, strError) || info.output_components != 3)
    {
        jpeg_destroy_decompress(&info);
        if (strError.empty())
            strError = "unexpected JPEG colour components";
        return false;
    }
    const size_t nWidth = info.output_width;
    result.pixels = std::make_unique_for_overwrite<unsigned char[]>(nWidth * info.output_height * 4);
    row.resize(nWidth * 3);
    while (info.output_scanline < info.output_height)
    {
        // Worked out before the read, which advances output_scanline.
        unsigned char* pOut = result.pixels.get() + static_cast<size_t>(info.output_scanline) * nWidth * 4;
        JSAMPROW pRow = row.data();
        // A damaged file still hands back every row: the fresh memory never shows through.
        jpeg_read_scanlines(&info, &pRow, 1);
        for (size_t x = 0; x < nWidth; ++x, pOut += 4)
        {
            // Three bytes in, four out: pixel 2 takes row bytes 6 to 8 and lands at output bytes 8
            // to 10, with opaque alpha at 11.
            std::memcpy(pOut, &row[x * 3], 3);
            pOut[3] = 255;
        }
    }
    result.nWidth = static_cast<int>(info.output_width);
    result.nHeight = static_cast<int>(info.output_height);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool SGImageDecoder::decodeTIFF(const unsigned char* pData, size_t nLength, Result& result, std::string& strError)
{
    SilenceTiff();
    TiffMemory memory = {pData, static_cast<toff_t>(nLength), 0};
    TIFF* pTiff =
        TIFFClientOpen("memory", "rm", &memory, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap, TiffUnmap);
    if (pTiff == nullptr)
    {
        strError = "bad TIFF header";
        return false;
    }
    // Zero stands when a tag is missing, and CheckSize() then refuses the image.
    uint32_t nWidth = 0;
    uint32_t nHeight = 0;
    uint16_t nExtraSamples = 0;
    uint16_t* pExtraTypes = nullptr;
    TIFFGetField(pTiff, TIFFTAG_IMAGEWIDTH, &nWidth);
    TIFFGetField(pTiff, TIFFTAG_IMAGELENGTH, &nHeight);
    TIFFGetFieldDefaulted(pTiff, TIFFTAG_EXTRASAMPLES, &nExtraSamples, &pExtraTypes);
    bool bDecoded = CheckSize(nWidth, nHeight, strError) && CheckTiffLayout(pTiff, strError);
    if (bDecoded)
    {
        // libtiff hands every pixel as A, B, G, R from high to low bits: R, G, B, A bytes in memory on this
        // little-endian machine, with the colours multiplied by alpha.
        // Cleared: libtiff goes on past a damaged strip and leaves its pixels as they were.
        result.pixels = std::make_unique<unsigned char[]>(static_cast<size_t>(nWidth) * nHeight * 4);
        // Top-left orientation matches the row order of the other decoders (libtiff's plain call
        // starts at the bottom); the final 0 tells it not to stop at the first error.
        bDecoded = TIFFReadRGBAImageOriented(pTiff, nWidth, nHeight, reinterpret_cast<uint32_t*>(result.pixels.get()),
                                             ORIENTATION_TOPLEFT, 0) != 0;
        if (!bDecoded)
            strError = "bad TIFF data";
    }
    TIFFClose(pTiff);
    if (!bDecoded)
        return false;
    result.nWidth = static_cast<int>(nWidth);
    result.nHeight = static_cast<int>(nHeight);
    // A file with extra samples counts as having alpha. libtiff has already multiplied the
    // colours, so premultiply() must not run here.
    result.bHasAlpha = nExtraSamples > 0;
    result.bPremultiplied = result.bHasAlpha;
    return true;
}
} // namespace sg2d
