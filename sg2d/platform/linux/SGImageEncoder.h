#pragma once

#include <string>

namespace sg2d
{
// Writes RGBA pixels (rows from top to bottom) as PNG files.
class SGImageEncoder
{
public:
    // How the file is opened: a present file replaced, or the file made new (a present file or link, even a
    // dangling one, is an error and stays as it was).
    enum class EOpen
    {
        kReplace,
        kCreateNew,
    };

    // False with the reason in strError when the file cannot be written; a partly written file is removed.
    [[nodiscard]] static bool writePNG(const std::string& strPath, const unsigned char* pPixels, int nWidth,
                                       int nHeight, bool bAlpha, std::string& strError, EOpen eOpen = EOpen::kReplace);
};
} // namespace sg2d
