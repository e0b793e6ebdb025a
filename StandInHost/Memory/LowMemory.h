// Memory below 2 GiB, so that a 32-bit slot of a host block can hold an address.
#pragma once

#include <cstddef>

namespace StandIn::LowMemory
{
// Zero-filled; null when the low address space is exhausted or the size cannot fit in it.
void* Allocate(std::size_t size);
void Free(void* block);
// The usable size of a block from Allocate.
std::size_t SizeOf(const void* block);
} // namespace StandIn::LowMemory
