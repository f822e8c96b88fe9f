/*
 * Advances the caller's state by one multiply-and-add step per draw, so equal seeds repeat the
 * same sequence.
 */
#include "KeloFramework/classes/core/CRandom.h"

#include <cassert>

int CRandom::getRand(uint32_t& state)
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fff);
}

int CRandom::getRandSigned(uint32_t& state, int min, int max)
{
    // Unsigned, so a wide range cannot overflow; -2 to 2 gives 5.
    const uint32_t uDiv = static_cast<uint32_t>(max) - static_cast<uint32_t>(min) + 1u;
    assert(uDiv > 0);
    return static_cast<int>(static_cast<uint32_t>(min) + static_cast<uint32_t>(getRand(state)) % uDiv);
}
