// Small helpers over host handles, for the record handlers.
#pragma once

#include "CallBackBlock.h"
#include "QXTypes.h"

#include <cstdint>

// The handle's size in bytes; 0 for a null handle or a host without the call.
int32_t HandleSize(Handle h);

// A new host handle of `size` bytes holding a copy of `pointer`'s bytes; null
// (and nothing copied) when the host makes none.
void HX_PointerToHandle(CallBackBlock* cbp, const void* pointer, Handle& handle, int32_t size);
