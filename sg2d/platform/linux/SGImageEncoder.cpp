/*
 * Turns RGBA rows into a PNG file through libpng's simplified write API. A call checks its input,
 * packs the pixels to RGB when alpha is not wanted, opens the file, writes it and closes it.
 * Success is reported only once the close has succeeded too; a failure after the file was opened
 * removes it.
 */
#include "sg2d/platform/linux/SGImageEncoder.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace sg2d
{
bool SGImageEncoder::writePNG(const std::string& strPath, const unsigned char* pPixels, int nWidth, int nHeight,
                              bool bAlpha, std::string& strError, EOpen eOpen)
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
        // Every fourth byte is dropped: a 2x1 image goes from 8 bytes to 6.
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
    // With O_EXCL the file is never opened through a link, dangling or not.
    const int nFlags = O_WRONLY | O_CREAT | O_CLOEXEC | (eOpen == EOpen::kCreateNew ? O_EXCL : O_TRUNC);
    const int nFd = ::open(strPath.c_str(), nFlags, 0644);
    FILE* pFile = nFd < 0 ? nullptr : ::fdopen(nFd, "wb");
    if (pFile == nullptr)
    {
        // Read before close(), which may change errno. A valid descriptor here means that fdopen
        // failed; when open itself failed, a file already present stays untouched.
        strError = std::strerror(errno);
        if (nFd >= 0)
        {
            ::close(nFd);
            std::remove(strPath.c_str());
        }
        return false;
    }
    // A row stride of 0 tells libpng that the rows lie packed without padding.
    const bool bWritten = png_image_write_to_stdio(&image, pFile, 0, pSource, 0, nullptr) != 0;
    if (!bWritten)
        strError = image.message;
    png_image_free(&image);
    // Buffered bytes may reach the disk only here, so a full disk can show up this late; an
    // earlier libpng message is kept.
    if (std::fclose(pFile) != 0 && bWritten)
        strError = std::strerror(errno);
    else if (bWritten)
        return true;
    std::remove(strPath.c_str());
    return false;
}
} // namespace sg2d
