// Values at byte offsets of host blocks whose layouts are given byte for byte:
// always copied, never read through a cast of the block.
#pragma once

#include <cstddef>
#include <cstring>

template <class T> T ReadAt(const void* block, std::size_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const unsigned char*>(block) + offset, sizeof(T));
    return value;
}

template <class T> void WriteAt(void* block, std::size_t offset, T value)
{
    std::memcpy(static_cast<unsigned char*>(block) + offset, &value, sizeof(T));
}
