// Host memory: relocatable handles and plain blocks, all below 2 GiB.
#pragma once

#include "NodeAllocator.h"
#include "QXTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>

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
    bool IsHandle(Handle h) const
    {
        // Calls come in runs on one block (a record, its format): the last one
        // found answers without a hash.
        if (h != nullptr && h == mLastFound) return true;
        if (mHandles.count(h) == 0) return false;
        mLastFound = h;
        return true;
    }
    bool IsLocked(Handle h) const { return HasState(h, kLocked); }
    void SetLocked(Handle h, bool locked) { SetState(h, kLocked, locked); }
    // Blocks the host keeps for itself (drawing objects): the module may resize
    // them but not dispose of them.
    bool IsHostOwned(Handle h) const { return HasState(h, kHostOwned); }
    void SetHostOwned(Handle h, bool owned) { SetState(h, kHostOwned, owned); }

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

    std::size_t LiveHandles() const { return mHandles.size(); }
    std::size_t LivePtrs() const { return mPtrs.size(); }

    void Install(RoutineTable& routines);

private:
    static constexpr std::size_t kNoLimit = ~std::size_t{0};
    static constexpr uint8_t kLocked = 1;
    static constexpr uint8_t kHostOwned = 2;

    bool HasState(Handle h, uint8_t state) const;
    void SetState(Handle h, uint8_t state, bool on);

    // Counts an allocation; true when it must fail.
    bool Refused(std::size_t size) { return ++mAllocations == mFailAt || size > mLimit; }

    // Every live handle with its states, in recycled nodes: a drawing makes and
    // drops handles by the thousand.
    std::unordered_map<Handle, uint8_t, std::hash<Handle>, std::equal_to<Handle>,
                       NodeAllocator<std::pair<const Handle, uint8_t>>>
        mHandles;
    mutable Handle mLastFound = nullptr; // a live handle, or null
    std::size_t mLimit = kNoLimit;
    uint64_t mFailAt = 0;
    uint64_t mAllocations = 0;
    std::unordered_set<void*> mPtrs;
};
} // namespace StandIn
