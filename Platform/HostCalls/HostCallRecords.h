// Records that host calls hand over by value. Their layouts are the host's
// 32-bit ones, so they are packed explicitly and their offsets checked here;
// the module and the stand-in host both see these declarations.
#pragma once

#include <cstddef>
#include <cstdint>

// The four palette indexes of an object's or a class's colours. It travels as
// one 8-byte argument (kind d): callers copy its bytes into that argument.
struct HXColorRecord
{
    int16_t fillFore;
    int16_t fillBack;
    int16_t penFore;
    int16_t penBack;
};
static_assert(sizeof(HXColorRecord) == 8);
static_assert(offsetof(HXColorRecord, fillFore) == 0);
static_assert(offsetof(HXColorRecord, fillBack) == 2);
static_assert(offsetof(HXColorRecord, penFore) == 4);
static_assert(offsetof(HXColorRecord, penBack) == 6);

// One worksheet cell border as passed by value (kind border): a double and a
// 16-bit value, 12 bytes in the host's argument list. What the two hold is the
// host's business; the module passes them through.
#pragma pack(push, 4)
struct HXBorderRecord
{
    double value;
    int16_t code;
};
#pragma pack(pop)
static_assert(sizeof(HXBorderRecord) == 12);
static_assert(alignof(HXBorderRecord) == 4);
static_assert(offsetof(HXBorderRecord, value) == 0);
static_assert(offsetof(HXBorderRecord, code) == 8);
