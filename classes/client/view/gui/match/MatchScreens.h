#pragma once

#include <string>

// What the match screens share.
namespace MatchScreens
{
std::string Localize(const char* szKey);
// "%d" of the number.
std::string Number(int nValue);
} // namespace MatchScreens
