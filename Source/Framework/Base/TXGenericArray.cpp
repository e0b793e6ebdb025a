/*
 * Allocates and frees raw array blocks, from the host through gCBP when it is set, otherwise from
 * malloc; Dispose must receive the origin flag Allocate recorded.
 */
#include "Framework/Base/TXGenericArray.h"

#include "Framework/HostAccess/HostCalls.h"

#include <cstdlib>

void* TXGenericArray_Allocate(char& fromHost, uint32_t size)
{
    fromHost = gCBP != nullptr ? kBlockFromHost : kBlockFromSystem;
    if (gCBP != nullptr) return reinterpret_cast<void*>(HX_NewPtr(gCBP, size));
    return std::malloc(size);
}

void TXGenericArray_Dispose(char fromHost, char* block)
{
    // The flag, not the current gCBP, picks the release path, so a malloc block is freed with free
    // even after gCBP is set.
    if (fromHost == kBlockFromHost)
        HX_DisposePtr(gCBP, block);
    else
        std::free(block);
}
