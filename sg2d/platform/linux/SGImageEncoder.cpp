#include "sg2d/platform/linux/SGImageEncoder.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace sg2d
{
bool SGImageEncoder::writePNG(const std::string& strPath, const unsigned char* pPixels, int nWidth, int nHeight,
                              bool bAlpha, std::string& strError)
{
    if (pPixels == nullptr || nWidth <= 0 || nHeight <= 0)
    {
        strError = "no pixels";
        return false;
    }
    const size_t nPixels = static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight);
    std::vector<unsigned char> rows;
    const unsigned char* pSource = pPixels;
    if (!bAlpha)
    {
        rows.resize(nPixels * 3);
        for (size_t i = 0; i < nPixels; ++i)
            std::memcpy(&rows[i * 3], &pPixels[i * 4], 3);
        pSource = rows.data();
    }
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(nWidth);
    image.height = static_cast<png_uint_32>(nHeight);
    image.format = bAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, strPath.c_str(), 0, pSource, 0, nullptr) == 0)
    {
        strError = image.message;
        png_image_free(&image);
        std::remove(strPath.c_str());
        return false;
    }
    return true;
}
} // namespace sg2d
