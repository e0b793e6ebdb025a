/*
 * Hands out relocatable handles, each the address of a master pointer kept in low regions, and
 * plain blocks recorded in a set, all taken from LowMemory. TakeMaster reuses the most recently
 * freed master first, then takes masters from the newest region, and maps a new region only when
 * that one runs out. MasterOf accepts an address as a handle only if it lies in a region, falls on
 * a master boundary and that master is live. The routines installed for the module reach the
 * current session's heap through Heap.
 */
#include "HandleHeap.h"

#include "Core/CurrentSession.h"
#include "Core/RoutineTable.h"
#include "LowMemory.h"
#include "Core/RoutineArgs.h"

#include <algorithm>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace StandIn
{
namespace
{
// Masters in a region: a million handles in 16 MiB of address space.
constexpr std::size_t kRegionMasters = std::size_t{1} << 20;

// A freed master is filled with the freed byte and, under AddressSanitizer, also poisoned;
// TakeMaster unpoisons it before reuse.
void PoisonMaster([[maybe_unused]] char** block)
{
    std::memset(block, LowMemory::kFreedByte, sizeof *block); // a read through a stale handle shows
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(block, sizeof *block);
#endif
}

void UnpoisonMaster([[maybe_unused]] char** block)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(block, sizeof *block);
#endif
}
} // namespace

HandleHeap::~HandleHeap()
{
    // mUnused lies only in the newest region, so the break stops that region early and every older
    // region is walked to its end.
    for (const Region& region : mRegions)
    {
        for (auto* master = reinterpret_cast<Master*>(region.begin);
             master != reinterpret_cast<Master*>(region.end); ++master)
        {
            if (master == mUnused) break; // the rest was never handed out
            // A freed master is poisoned, so it is unpoisoned before its live flag is read.
            UnpoisonMaster(&master->block);
            if (master->live) LowMemory::Free(master->block);
        }
        LowMemory::Free(reinterpret_cast<void*>(region.begin));
    }
    for (void* p : mPtrs)
        LowMemory::Free(p);
}

// The first region is checked by MasterOf itself. The regions after it are sorted by begin, so
// upper_bound finds the first one beginning above the address, and the one before it is the only
// candidate. For example, with later regions at 0x1000–0x2000 and 0x5000–0x6000, the address
// 0x1800 lands on the first of them and lies below its end.
const HandleHeap::Region* HandleHeap::RegionOf(uintptr_t at) const
{
    if (mRegions.size() < 2) return nullptr;
    auto after =
        std::upper_bound(mRegions.begin() + 1, mRegions.end(), at,
                         [](uintptr_t address, const Region& region) { return address < region.begin; });
    // The address lies below every later region.
    if (after == mRegions.begin() + 1) return nullptr;
    const Region& region = *(after - 1);
    return at < region.end ? &region : nullptr;
}

HandleHeap::Master* HandleHeap::TakeMaster()
{
    if (!mFreeMasters.empty())
    {
        Master* master = mFreeMasters.back();
        mFreeMasters.pop_back();
        UnpoisonMaster(&master->block);
        return master;
    }
    if (mUnused == mUnusedEnd)
    {
        // A mapping of its own: its pages are zero (no master is live) until touched.
        auto* masters = static_cast<Master*>(LowMemory::Allocate(kRegionMasters * sizeof(Master)));
        if (masters == nullptr) return nullptr;
        const Region region{reinterpret_cast<uintptr_t>(masters),
                            reinterpret_cast<uintptr_t>(masters + kRegionMasters)};
        // New regions go in by address after the first, which keeps index 0 so MasterOf's fast
        // check still sees it.
        const auto later = mRegions.empty() ? mRegions.end() : mRegions.begin() + 1;
        mRegions.insert(std::upper_bound(later, mRegions.end(), region.begin,
                                         [](uintptr_t address, const Region& r)
                                         { return address < r.begin; }),
                        region);
        mUnused = masters;
        mUnusedEnd = masters + kRegionMasters;
    }
    return mUnused++;
}

Handle HandleHeap::NewHandle(std::size_t size)
{
    // Refused counts this as an allocation even when it refuses it.
    if (Refused(size)) return nullptr;
    auto* block = static_cast<char*>(LowMemory::Allocate(size));
    if (block == nullptr) return nullptr;
    // The block is taken before the master, and it is given back when no master can be had.
    Master* master = TakeMaster();
    if (master == nullptr)
    {
        LowMemory::Free(block);
        return nullptr;
    }
    *master = Master{block, 0, 0, true};
    ++mLiveHandles;
    return &master->block;
}

bool HandleHeap::SetHandleSize(Handle h, std::size_t size)
{
    if (!IsHandle(h)) return false;
    // Refused, which counts an allocation, is asked only when the block grows; the limit on the
    // next line also holds when shrinking.
    if (size > LowMemory::SizeOf(*h) && Refused(size)) return false;
    if (size > mLimit) return false;
    // Resizing in place comes first, so a locked handle can still grow when the block after it is
    // free.
    if (LowMemory::ResizeInPlace(*h, size)) return true;
    // The host moves an unlocked block to grow it; a locked one stays where it is.
    if (IsLocked(h)) return false;
    // A move copies the smaller of the two sizes, and the new bytes come zeroed from Allocate. The
    // master is repointed, so the handle itself does not change.
    const std::size_t old = LowMemory::SizeOf(*h);
    auto* block = static_cast<char*>(LowMemory::Allocate(size));
    if (block == nullptr) return false;
    std::memcpy(block, *h, old < size ? old : size);
    LowMemory::Free(*h);
    *h = block;
    return true;
}

std::size_t HandleHeap::GetHandleSize(Handle h) const
{
    const Master* master = MasterOf(h);
    return master != nullptr ? LowMemory::SizeOf(master->block) : 0;
}

void HandleHeap::DisposeHandle(Handle h)
{
    // Because MasterOf requires the live flag, an unknown or already disposed handle is ignored.
    Master* master = MasterOf(h);
    if (master == nullptr) return;
    LowMemory::Free(master->block);
    *master = Master{nullptr, 0, 0, false};
    PoisonMaster(&master->block);
    mFreeMasters.push_back(master);
    --mLiveHandles;
}

void HandleHeap::SetTag(Handle h, uint32_t tag)
{
    if (Master* master = MasterOf(h)) master->tag = tag;
}

bool HandleHeap::HasState(Handle h, uint8_t state) const
{
    const Master* master = MasterOf(h);
    // True when any of the given state bits is set.
    return master != nullptr && (master->state & state) != 0;
}

void HandleHeap::SetState(Handle h, uint8_t state, bool on)
{
    Master* master = MasterOf(h);
    if (master == nullptr) return;
    if (on)
        master->state |= state;
    else
        master->state &= static_cast<uint8_t>(~state);
}

void* HandleHeap::NewPtr(std::size_t size)
{
    if (Refused(size)) return nullptr;
    void* p = LowMemory::Allocate(size);
    // Recording the block lets DisposePtr ignore pointers it did not make and lets the destructor
    // free what is left.
    if (p != nullptr) mPtrs.insert(p);
    return p;
}

void HandleHeap::DisposePtr(void* p)
{
    // Null, a pointer that is not recorded, or one already disposed is ignored.
    if (mPtrs.erase(p) != 0) LowMemory::Free(p);
}

namespace
{
HandleHeap& Heap()
{
    return CurrentMemory();
}
} // namespace

void HandleHeap::Install(RoutineTable& routines)
{
    // Sizes arrive as intptr_t, so a negative size becomes huge once cast and LowMemory::Allocate
    // refuses it.
    routines.Install<HXRow_NewHandle>(
        [](intptr_t size)
        { return reinterpret_cast<intptr_t>(Heap().NewHandle(static_cast<std::size_t>(size))); });
    routines.Install<HXRow_SetHandleSize>(
        [](Handle h, intptr_t size) -> Boolean
        { return Heap().SetHandleSize(h, static_cast<std::size_t>(size)); });
    routines.Install<HXRow_ReduceHandleSize>(
        [](intptr_t h, intptr_t size) { Heap().SetHandleSize(AsHandle(h), static_cast<std::size_t>(size)); });
    routines.Install<HXRow_GetHandleSize>([](Handle h, int32_t* out)
                                          { WriteOut(out, static_cast<int32_t>(Heap().GetHandleSize(h))); });
    routines.Install<HXRow_DisposeHandle>(
        [](Handle h)
        {
            // Host-owned handles are left alone; the module may only resize them.
            if (!Heap().IsHostOwned(h)) Heap().DisposeHandle(h);
        });
    // Any nonzero state locks and zero unlocks; the host-owned bit is left as it is.
    routines.Install<HXRow_SetHandleState>([](Handle h, int32_t state) { Heap().SetLocked(h, state != 0); });
    routines.Install<HXRow_NewPtr>(
        [](intptr_t size)
        { return reinterpret_cast<intptr_t>(Heap().NewPtr(static_cast<std::size_t>(size))); });
    routines.Install<HXRow_DisposePtr>([](void* p) { Heap().DisposePtr(p); });
}
} // namespace StandIn
