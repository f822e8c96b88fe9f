#pragma once

#include <string>

namespace sg2d
{
// Writes RGBA pixels (rows from top to bottom) as PNG files.
class SGImageEncoder
{
public:
    // False with the reason in strError when the file cannot be written; a partly written file is removed.
    [[nodiscard]] static bool writePNG(const std::string& strPath, const unsigned char* pPixels, int nWidth,
                                       int nHeight, bool bAlpha, std::string& strError);
};
} // namespace sg2d
