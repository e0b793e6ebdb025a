// Host memory: relocatable handles and plain blocks, all below 2 GiB.
#pragma once

#include "QXTypes.h"

#include <cstddef>
#include <set>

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
    bool IsHandle(Handle h) const { return mHandles.count(h) != 0; }
    bool IsLocked(Handle h) const { return mLocked.count(h) != 0; }
    void SetLocked(Handle h, bool locked);

    void* NewPtr(std::size_t size);
    void DisposePtr(void* p);

    std::size_t LiveHandles() const { return mHandles.size(); }
    std::size_t LivePtrs() const { return mPtrs.size(); }

    void Install(RoutineTable& routines);

private:
    std::set<Handle> mHandles;
    std::set<Handle> mLocked;
    std::set<void*> mPtrs;
};
} // namespace StandIn
