#pragma once

#include <string>

namespace sg2d
{
// The smallest power of two not below x; 0 for 0.
unsigned long sgNextPOT(unsigned long x);

// The text with its ASCII letters in lower case (file extensions are matched on it).
std::string sgLowerCase(std::string strText);

// Whether szPart stands anywhere in the text.
bool sgContains(const std::string& strText, const char* szPart);
} // namespace sg2d
