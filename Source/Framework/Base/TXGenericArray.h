// Blocks for the framework's arrays: from the host while a callback block is
// known, from the C library otherwise. The caller keeps the origin flag and
// hands it back.
#pragma once

#include <cstdint>

inline constexpr char kBlockFromSystem = 0;
inline constexpr char kBlockFromHost = 1;

// Sets `fromHost` to the block's origin; null when no block could be had.
void* TXGenericArray_Allocate(char& fromHost, uint32_t size);
// A host block is given back only while a callback block is known.
void TXGenericArray_Dispose(char fromHost, char* block);
