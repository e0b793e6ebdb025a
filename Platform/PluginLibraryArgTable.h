// The argument table of a call into another plug-in library: ten typed argument
// slots and a result slot. It passes between the module and the host within one
// call, so it is declared here once for both. The host's original layout kept
// handles and pointers in 32 bits at offset 4 of a 260-byte slot; here the value
// area starts at 8 and those values are pointer-wide.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kPluginLibraryArgCount = 10;
inline constexpr std::size_t kPluginLibraryValueSize = 256;

struct PluginLibraryArg
{
    int16_t type; // the type code; 0 for none yet
    // Read by the accessor's kind: a 16- or 32-bit integer, a pointer or handle,
    // a double, a WorldPt or WorldPt3, a byte, a length-prefixed string, or a
    // dynamic text (below).
    alignas(8) unsigned char value[kPluginLibraryValueSize];
};

// A dynamic text in the value area: code 22 keeps a pointer to host memory,
// code 23 a host handle; the other of the two is null.
inline constexpr std::size_t kDynTextHandleOffset = 0;
inline constexpr std::size_t kDynTextPointerOffset = 8;
inline constexpr std::size_t kDynTextLengthOffset = 16; // 32-bit

struct PluginLibraryArgTable
{
    PluginLibraryArg args[kPluginLibraryArgCount];
    PluginLibraryArg result;
};

static_assert(offsetof(PluginLibraryArg, type) == 0);
static_assert(offsetof(PluginLibraryArg, value) == 8);
static_assert(sizeof(PluginLibraryArg) == 264);
static_assert(offsetof(PluginLibraryArgTable, args) == 0);
static_assert(offsetof(PluginLibraryArgTable, result) == 10 * 264);
static_assert(sizeof(PluginLibraryArgTable) == 11 * 264);
static_assert(kDynTextLengthOffset + sizeof(int32_t) <= kPluginLibraryValueSize);
static_assert(kDynTextPointerOffset % alignof(void*) == 0 && kDynTextHandleOffset % alignof(void*) == 0);
