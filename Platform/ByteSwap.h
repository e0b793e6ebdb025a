// Byte-order reversal of stored values, for records that cross between hosts of
// different byte order.
#pragma once

#include <algorithm>
#include <cstddef>

inline void ByteSwapBytes(void* value, size_t size)
{
    auto* bytes = static_cast<unsigned char*>(value);
    std::reverse(bytes, bytes + size);
}

// Reverses the bytes of each value in place.
template <class... T> inline void ByteSwapEach(T&... values)
{
    (ByteSwapBytes(&values, sizeof(T)), ...);
}
