// Memory below 2 GiB, so that a 32-bit slot of a host block can hold an address.
// Freed space is merged with its free neighbours and serves a request of any
// size; freed bytes are poisoned under AddressSanitizer and filled with
// kFreedByte otherwise, so a read through a stale pointer shows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace StandIn::LowMemory
{
inline constexpr unsigned char kFreedByte = 0xDB;

// Zero-filled; null when the low address space is exhausted or the size cannot fit in it.
void* Allocate(std::size_t size);
void Free(void* block);
// The usable size of a block from Allocate.
std::size_t SizeOf(const void* block);
// Changes the block's size where it lies (shrinking, or growing into free space
// just after it); false, with the block unchanged, when it cannot.
bool ResizeInPlace(void* block, std::size_t size);

// Failure injection: at most `bytes` more of the low address space are mapped
// from now on (what is mapped already stays usable).
void LimitFurtherMapping(std::size_t bytes);
void ClearMappingLimit();
} // namespace StandIn::LowMemory
