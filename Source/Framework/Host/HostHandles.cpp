/*
 * Thin wrappers over the host's handle calls, made through the callback block.
 */
#include "Framework/Host/HostHandles.h"

#include "Framework/HostAccess/HostCalls.h"

#include <cstring>

int32_t HandleSize(Handle h)
{
    int32_t size = 0;
    if (h != nullptr) HX_GetHandleSize(gCBP, h, &size);
    return size;
}

void HX_PointerToHandle(CallBackBlock* cbp, const void* pointer, Handle& handle, int32_t size)
{
    handle = size >= 0 ? reinterpret_cast<Handle>(HX_NewHandle(cbp, size)) : nullptr;
    if (handle == nullptr) return;
    // A handle whose block could not be made is disposed and reported as null, so callers see a
    // single failure case.
    if (*handle == nullptr)
    {
        HX_DisposeHandle(cbp, handle);
        handle = nullptr;
        return;
    }
    if (pointer != nullptr && size > 0) std::memcpy(*handle, pointer, static_cast<std::size_t>(size));
}
