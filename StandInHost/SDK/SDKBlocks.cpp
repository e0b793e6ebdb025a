/*
 * Allocates with malloc and records each live block in a set; the destructor frees any leftovers,
 * and releases of unknown blocks are only counted.
 */
#include "SDK/SDKBlocks.h"

#include <cstdlib>

namespace StandIn
{
SDKBlocks::~SDKBlocks()
{
    for (void* block : mLive)
        std::free(block);
}

void* SDKBlocks::Allocate(std::size_t size)
{
    if (mFailAfter == 0) return nullptr;
    if (mFailAfter > 0) --mFailAfter;
    // A zero-size request still gets one byte, so it returns a real pointer.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr) mLive.insert(block);
    return block;
}

void SDKBlocks::Release(void* block)
{
    if (block == nullptr) return;
    if (mLive.erase(block) == 0)
    {
        ++mForeignReleases;
        return;
    }
    std::free(block);
}
} // namespace StandIn
