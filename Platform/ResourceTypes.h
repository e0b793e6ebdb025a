// Types of the host's numbered resources: four characters packed into 32 bits,
// the first in the top byte.
#pragma once

#include <cstdint>

using ResType = uint32_t;

constexpr ResType MakeResType(const char (&code)[5])
{
    return static_cast<ResType>(static_cast<unsigned char>(code[0])) << 24 |
           static_cast<ResType>(static_cast<unsigned char>(code[1])) << 16 |
           static_cast<ResType>(static_cast<unsigned char>(code[2])) << 8 |
           static_cast<ResType>(static_cast<unsigned char>(code[3]));
}

// A string list: a 16-bit count in native order, then that many length-prefixed strings.
inline constexpr ResType kResType_StringList = MakeResType("STR#");
// A text: its bytes, the resource's size being its length.
inline constexpr ResType kResType_Text = MakeResType("TEXT");
