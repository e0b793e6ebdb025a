// Fixed-layout blocks that the module hands to host calls for the host to fill
// or read. Their layouts are the host's 32-bit ones, checked below; the stand-in
// host shares this header.
#pragma once

#include "VariableBlockLayout.h"

#include <cstddef>
#include <cstdint>

// The block in which the host returns the value of an object or program
// variable. Type 8 is a length-prefixed text of up to 255 characters; the other
// types belong to the host.
struct TVariableBlock
{
    static constexpr int32_t kStringType = 8;

    // The stored text (at most 255 characters); false, leaving out alone, for any
    // other type.
    bool GetStr255(unsigned char (&out)[256]) const;
    // Stores a length-prefixed text of at most 254 characters as type 8.
    TVariableBlock& operator=(const unsigned char* text);

    unsigned char value[256];
    int32_t type;
};
static_assert(offsetof(TVariableBlock, type) == VariableBlockLayout::kTypeOffset);
static_assert(sizeof(TVariableBlock) == VariableBlockLayout::kSize);

// The text-format block of the host's text calls. What each field means is the
// host's business: the module only writes the defaults, so the fields are named
// by their byte offsets. Doubles sit on 4-byte boundaries, as in the host's layout.
#pragma pack(push, 4)
struct FormatTextType
{
    FormatTextType();

    unsigned char leading[256]; // not written by the constructor
    uint8_t field256;
    uint8_t field257;
    double field260;
    int16_t field268;
    int32_t field272;
    int32_t field276;
    int16_t field280;
    int16_t field282;
    int32_t field284;
    int16_t field288;
    uint8_t field290;
};
#pragma pack(pop)
static_assert(offsetof(FormatTextType, field256) == 256);
static_assert(offsetof(FormatTextType, field257) == 257);
static_assert(offsetof(FormatTextType, field260) == 260);
static_assert(offsetof(FormatTextType, field268) == 268);
static_assert(offsetof(FormatTextType, field272) == 272);
static_assert(offsetof(FormatTextType, field276) == 276);
static_assert(offsetof(FormatTextType, field280) == 280);
static_assert(offsetof(FormatTextType, field282) == 282);
static_assert(offsetof(FormatTextType, field284) == 284);
static_assert(offsetof(FormatTextType, field288) == 288);
static_assert(offsetof(FormatTextType, field290) == 290);
static_assert(sizeof(FormatTextType) == 292);

inline FormatTextType::FormatTextType()
    : field256(0), field257(0), field260(12.0), field268(2), field272(0), field276(0), field280(1),
      field282(1), field284(0), field288(0), field290(0)
{
}
