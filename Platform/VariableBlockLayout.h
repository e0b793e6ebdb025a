// The value block of the host's object and program variables, as the host
// reads and writes it: a 256-byte value area, then a 32-bit type tag. The
// module's TVariableBlock has this layout; the host reads it by offsets.
#pragma once

#include <cstddef>
#include <cstdint>

struct TVariableBlock;

namespace VariableBlockLayout
{
inline constexpr std::size_t kValueSize = 256;
inline constexpr std::size_t kTypeOffset = 256;
inline constexpr std::size_t kSize = 260;
} // namespace VariableBlockLayout

// What the value area holds.
enum EVariableBlockType : int32_t
{
    kVariableBoolean = 0, // one byte
    kVariableShort = 1,   // 16-bit integer
    kVariableReal = 3,    // double
    kVariableRect = 5,    // four doubles: top, left, bottom, right
    kVariableReals3 = 6,  // three doubles
    kVariableLong = 7,    // 32-bit integer
    kVariableString = 8,  // length-prefixed text of up to 255 characters
};
