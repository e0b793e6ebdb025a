// The 80-bit extended number that older host records carry: a 64-bit
// significand with an explicit leading bit, least significant byte first, then a
// 16-bit word of the sign (top bit) and a 15-bit exponent biased by 16383.
#pragma once

#include "ByteSwap.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct Float80
{
    uint64_t significand;
    uint16_t signAndExponent;
};
#pragma pack(pop)
static_assert(sizeof(Float80) == 10);
static_assert(offsetof(Float80, significand) == 0);
static_assert(offsetof(Float80, signAndExponent) == 8);

using extended80_hx = Float80;

// Reverses all ten bytes, as a record of the other byte order holds them.
inline void ByteSwapEXTENDED80(Float80& value)
{
    ByteSwapBytes(&value, sizeof value);
}
