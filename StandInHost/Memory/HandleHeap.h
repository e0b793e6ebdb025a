// Host memory: relocatable handles and plain blocks, all below 2 GiB.
#pragma once

#include "QXTypes.h"

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace StandIn
{
class RoutineTable;

class HandleHeap
{
public:
    HandleHeap() = default;
    ~HandleHeap();
    HandleHeap(const HandleHeap&) = delete;
    HandleHeap& operator=(const HandleHeap&) = delete;

    Handle NewHandle(std::size_t size);
    bool SetHandleSize(Handle h, std::size_t size);
    std::size_t GetHandleSize(Handle h) const;
    void DisposeHandle(Handle h);
    bool IsHandle(Handle h) const { return MasterOf(h) != nullptr; }
    bool IsLocked(Handle h) const { return HasState(h, kLocked); }
    void SetLocked(Handle h, bool locked) { SetState(h, kLocked, locked); }
    // Blocks the host keeps for itself (drawing objects): the module may resize
    // them but not dispose of them.
    bool IsHostOwned(Handle h) const { return HasState(h, kHostOwned); }
    void SetHostOwned(Handle h, bool owned) { SetState(h, kHostOwned, owned); }
    // A word the host keeps with a live handle (the drawing: where its object
    // lies); 0 for a new handle and for anything that is no live handle.
    uint32_t TagOf(Handle h) const
    {
        const Master* master = MasterOf(h);
        return master != nullptr ? master->tag : 0;
    }
    void SetTag(Handle h, uint32_t tag);

    // Failure injection: no handle or block larger than `maxBytes` can be made or grown to.
    void SetAllocationLimit(std::size_t maxBytes) { mLimit = maxBytes; }
    void ClearAllocationLimit() { mLimit = kNoLimit; }
    // Failure injection: the nth allocation from now (counted from 1: a new handle
    // or block, or a handle grown) fails and the others succeed; 0 fails none.
    void FailAllocation(uint64_t n)
    {
        mFailAt = n;
        mAllocations = 0;
    }
    // Allocations made since the last FailAllocation.
    uint64_t Allocations() const { return mAllocations; }

    void* NewPtr(std::size_t size);
    void DisposePtr(void* p);

    std::size_t LiveHandles() const { return mLiveHandles; }
    std::size_t LivePtrs() const { return mPtrs.size(); }

    void Install(RoutineTable& routines);

private:
    static constexpr std::size_t kNoLimit = ~std::size_t{0};
    static constexpr uint8_t kLocked = 1;
    static constexpr uint8_t kHostOwned = 2;

    // A handle is the address of its master pointer. Masters lie in regions of
    // low address space that live as long as the heap (mapped at once, their
    // pages touched only as masters are handed out), so a handle is told from a
    // stray pointer by where it points, without reading through it.
    struct Master
    {
        char* block; // first: the handle points here
        uint32_t tag;
        uint8_t state;
        bool live;
    };
    static_assert(sizeof(Master) == 16);
    struct Region
    {
        uintptr_t begin;
        uintptr_t end;
    };

    const Master* MasterOf(Handle h) const
    {
        const auto at = reinterpret_cast<uintptr_t>(h);
        // Nearly always the first region holds every handle.
        const Region* region =
            !mRegions.empty() && at - mRegions[0].begin < mRegions[0].end - mRegions[0].begin ? &mRegions[0]
                                                                                              : RegionOf(at);
        if (region == nullptr || (at - region->begin) % sizeof(Master) != 0) return nullptr;
        const auto* master = reinterpret_cast<const Master*>(at);
        return master->live ? master : nullptr;
    }
    Master* MasterOf(Handle h)
    {
        return const_cast<Master*>(static_cast<const HandleHeap&>(*this).MasterOf(h));
    }
    const Region* RegionOf(uintptr_t at) const;
    // A free master, from a new region when none is left; null when no low memory can be had.
    Master* TakeMaster();
    bool HasState(Handle h, uint8_t state) const;
    void SetState(Handle h, uint8_t state, bool on);

    // Counts an allocation; true when it must fail.
    bool Refused(std::size_t size) { return ++mAllocations == mFailAt || size > mLimit; }

    std::vector<Region> mRegions; // the first one made first, the others by address
    Master* mUnused = nullptr;    // the newest region's masters never handed out
    Master* mUnusedEnd = nullptr;
    std::vector<Master*> mFreeMasters; // the last one freed is used first
    std::size_t mLiveHandles = 0;
    std::size_t mLimit = kNoLimit;
    uint64_t mFailAt = 0;
    uint64_t mAllocations = 0;
    std::unordered_set<void*> mPtrs;
};
} // namespace StandIn
