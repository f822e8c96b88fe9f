#pragma once

#include <cstdint>

// An RGB colour of three bytes, as the engine tints nodes with.
struct SColorRGB
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    bool operator==(const SColorRGB&) const = default;
};
