/*
 * Rounds numbers up to a power of two, and lower-cases and searches strings.
 */
#include "sg2d/support/sgUtils.h"

#include <algorithm>
#include <cctype>

namespace sg2d
{
// Smears the highest set bit of x - 1 into all lower bits, then adds 1: 5 gives 4, then 7, then 8.
// Subtracting first keeps an exact power, so 4 stays 4.
unsigned long sgNextPOT(unsigned long x)
{
    x = x - 1;
    x = x | (x >> 1);
    x = x | (x >> 2);
    x = x | (x >> 4);
    x = x | (x >> 8);
    x = x | (x >> 16);
    x = x | (x >> 32);
    return x + 1;
}

std::string sgLowerCase(std::string strText)
{
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(strText.begin(), strText.end(), strText.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return strText;
}

bool sgContains(const std::string& strText, const char* szPart)
{
    return strText.find(szPart) != std::string::npos;
}
} // namespace sg2d
