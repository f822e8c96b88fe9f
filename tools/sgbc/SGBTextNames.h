#pragma once

#include "extensions/SGBReader/SGBFormat.h"

#include <cstdint>
#include <optional>
#include <string>

// The names the layout text gives to numbers: position, size and scale types, blend factors, member and callback
// targets, control events and easings. A number without a name is written as the number.
namespace sgbc
{
std::string NameOfValue(sg2d::extension::SGBFieldDomain domain, uint32_t uValue);
std::optional<uint32_t> ValueOfName(sg2d::extension::SGBFieldDomain domain, const std::string& strText);
// Whether the value is one the reader knows for its domain.
bool IsKnownValue(sg2d::extension::SGBFieldDomain domain, uint32_t uValue);

std::string NameOfEasing(uint32_t uEasing);
std::optional<uint32_t> EasingOfName(const std::string& strText);

// A whole number of the text, or nothing.
std::optional<uint32_t> ParseUnsigned(const std::string& strText);
} // namespace sgbc
