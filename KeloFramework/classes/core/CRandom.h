#pragma once

#include <cstdint>

// The framework's linear congruential generator; every user keeps and seeds its own 32-bit state.
class CRandom
{
public:
    // The next value, 0 to 32767.
    static int getRand(uint32_t& state);
    // A value from min to max inclusive (max must not be min - 1).
    static int getRandSigned(uint32_t& state, int min, int max);
};
