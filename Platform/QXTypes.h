// Basic value types of the host interface shared by the module and the host.
#pragma once

#include <cstdint>
#include <cstring>

// The host interface's one-byte truth value (0 or 1).
using Boolean = unsigned char;

// A relocatable host block: a pointer to a master pointer.
using Handle = char**;

// A handle of a host drawing object, owned by the host.
using TQObjectHandle = char**;

// The kind of a polyshape vertex as the host's vertex calls read and write it
// (HX_GetVertex writes one through its third out-address): 0 corner, 1 Bezier,
// 2 cubic, 3 arc, 4 the second arc kind.
using VertexType = int16_t;

// A 16-byte identifier of an interface or an extension group of the host's
// component model: a 32-bit number, two 16-bit numbers and eight bytes, the
// numbers stored least significant byte first. Compared byte by byte.
struct QXIID
{
    uint8_t bytes[16];

    friend bool operator==(const QXIID& a, const QXIID& b) { return std::memcmp(a.bytes, b.bytes, 16) == 0; }
    friend bool operator!=(const QXIID& a, const QXIID& b) { return !(a == b); }
};
static_assert(sizeof(QXIID) == 16);
