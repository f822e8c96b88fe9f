#pragma once

#include <cstdint>
#include <string>

// How the screens write a moment of the server's clock.
namespace ScreenTimes
{
// "HH:MM" of the timestamp in the player's local time (the server's local hour offset applied).
std::string ClockText(int32_t nTimestamp);
} // namespace ScreenTimes
