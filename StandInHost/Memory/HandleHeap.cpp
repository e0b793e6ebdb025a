#include "HandleHeap.h"

#include "Core/CurrentSession.h"
#include "Core/RoutineTable.h"
#include "LowMemory.h"
#include "Core/RoutineArgs.h"

#include <cstring>

namespace StandIn
{
HandleHeap::~HandleHeap()
{
    for (const auto& [h, state] : mHandles)
    {
        LowMemory::Free(*h);
        LowMemory::Free(h);
    }
    for (void* p : mPtrs)
        LowMemory::Free(p);
}

Handle HandleHeap::NewHandle(std::size_t size)
{
    if (Refused(size)) return nullptr;
    auto* master = static_cast<char**>(LowMemory::Allocate(sizeof(char*)));
    if (master == nullptr) return nullptr;
    *master = static_cast<char*>(LowMemory::Allocate(size));
    if (*master == nullptr)
    {
        LowMemory::Free(master);
        return nullptr;
    }
    mHandles.emplace(master, uint8_t{0});
    return master;
}

bool HandleHeap::SetHandleSize(Handle h, std::size_t size)
{
    if (!IsHandle(h)) return false;
    if (size > LowMemory::SizeOf(*h) && Refused(size)) return false;
    if (size > mLimit) return false;
    if (LowMemory::ResizeInPlace(*h, size)) return true;
    // The host moves an unlocked block to grow it; a locked one stays where it is.
    if (IsLocked(h)) return false;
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
    return IsHandle(h) ? LowMemory::SizeOf(*h) : 0;
}

void HandleHeap::DisposeHandle(Handle h)
{
    if (!IsHandle(h)) return;
    mHandles.erase(h);
    if (mLastFound == h) mLastFound = nullptr;
    LowMemory::Free(*h);
    LowMemory::Free(h);
}

bool HandleHeap::HasState(Handle h, uint8_t state) const
{
    const auto found = mHandles.find(h);
    return found != mHandles.end() && (found->second & state) != 0;
}

void HandleHeap::SetState(Handle h, uint8_t state, bool on)
{
    const auto found = mHandles.find(h);
    if (found == mHandles.end()) return;
    if (on)
        found->second |= state;
    else
        found->second &= static_cast<uint8_t>(~state);
}

void* HandleHeap::NewPtr(std::size_t size)
{
    if (Refused(size)) return nullptr;
    void* p = LowMemory::Allocate(size);
    if (p != nullptr) mPtrs.insert(p);
    return p;
}

void HandleHeap::DisposePtr(void* p)
{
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
            if (!Heap().IsHostOwned(h)) Heap().DisposeHandle(h);
        });
    routines.Install<HXRow_SetHandleState>([](Handle h, int32_t state) { Heap().SetLocked(h, state != 0); });
    routines.Install<HXRow_NewPtr>(
        [](intptr_t size)
        { return reinterpret_cast<intptr_t>(Heap().NewPtr(static_cast<std::size_t>(size))); });
    routines.Install<HXRow_DisposePtr>([](void* p) { Heap().DisposePtr(p); });
}
} // namespace StandIn
