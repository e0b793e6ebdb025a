// Length-prefixed texts as the host's older calls exchange them: a length byte,
// then the characters; out-buffers hold 256 bytes.
#pragma once

#include "RoutineArgs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace StandIn
{
// The text at a routine's text argument; empty for null.
inline std::string FromPascal(const unsigned char* p)
{
    return p != nullptr ? std::string(reinterpret_cast<const char*>(p + 1), p[0]) : std::string();
}

inline std::string FromPascal(intptr_t address)
{
    return FromPascal(reinterpret_cast<const unsigned char*>(address));
}

// Writes at most 255 characters into a 256-byte buffer.
inline void ToPascal(unsigned char* p, std::string_view text)
{
    if (p == nullptr) return;
    const std::size_t n = std::min<std::size_t>(text.size(), 255);
    p[0] = static_cast<unsigned char>(n);
    std::memcpy(p + 1, text.data(), n);
}

inline void ToPascal(intptr_t address, std::string_view text)
{
    ToPascal(reinterpret_cast<unsigned char*>(address), text);
}

} // namespace StandIn
