/*
 * Hands out C-heap blocks and records each one, so Free gives back only its own blocks and the
 * destructor frees whatever is left.
 */
#include "HostMemoryManager.h"

#include <cstdlib>

namespace StandIn
{
HostMemoryManager::~HostMemoryManager()
{
    for (void* block : mBlocks)
        std::free(block);
}

int32_t HostMemoryManager::GetCollector(Quadrix::Debug::IMemoryCollector** out)
{
    // The collector, or null, is written before the call answers 15; a reference is added only
    // when one is handed out.
    if (out == nullptr) return 12;
    *out = mCollector;
    if (mCollector == nullptr) return 15;
    mCollector->AddRef();
    return 0;
}

int32_t HostMemoryManager::Allocate(uint32_t size, void** out)
{
    if (out == nullptr) return 12;
    *out = mFail ? nullptr : std::malloc(size == 0 ? 1 : size);
    if (*out == nullptr) return 12;
    mBlocks.insert(*out);
    return 0;
}

int32_t HostMemoryManager::Free(void* block)
{
    // Only blocks of this manager are given back; anything else is refused.
    if (mBlocks.erase(block) == 0) return 12;
    std::free(block);
    return 0;
}
} // namespace StandIn
