// Length-prefixed texts as the host's older calls exchange them: a length byte,
// then the characters; out-buffers hold 256 bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace StandIn
{
// The text at a routine's word argument; empty for null.
inline std::string FromPascal(intptr_t address)
{
    const auto* p = reinterpret_cast<const unsigned char*>(address);
    return p != nullptr ? std::string(reinterpret_cast<const char*>(p + 1), p[0]) : std::string();
}

// Writes at most 255 characters into a 256-byte buffer at a word argument.
inline void ToPascal(intptr_t address, std::string_view text)
{
    auto* p = reinterpret_cast<unsigned char*>(address);
    if (p == nullptr) return;
    const std::size_t n = std::min<std::size_t>(text.size(), 255);
    p[0] = static_cast<unsigned char>(n);
    std::memcpy(p + 1, text.data(), n);
}

// Writes a value of type T through a word argument that holds its address.
template <class T> void WriteOut(intptr_t address, const T& value)
{
    if (address != 0) std::memcpy(reinterpret_cast<void*>(address), &value, sizeof(T));
}

template <class T> T ReadIn(intptr_t address)
{
    T value{};
    if (address != 0) std::memcpy(&value, reinterpret_cast<const void*>(address), sizeof(T));
    return value;
}
} // namespace StandIn
