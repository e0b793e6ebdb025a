// The blocks the stand-in SDK hands out: counted, so tests can see leaks and
// double releases, and able to fail on request.
#pragma once

#include <cstddef>
#include <set>

namespace StandIn
{
class SDKBlocks
{
public:
    SDKBlocks() = default;
    ~SDKBlocks();
    SDKBlocks(const SDKBlocks&) = delete;
    SDKBlocks& operator=(const SDKBlocks&) = delete;

    void* Allocate(std::size_t size);
    // Blocks it never handed out (or handed back already) are left alone and counted.
    void Release(void* block);

    std::size_t Live() const { return mLive.size(); }
    std::size_t ForeignReleases() const { return mForeignReleases; }
    // After `count` more successful allocations every allocation fails; -1 never.
    void FailAllocationsAfter(long count) { mFailAfter = count; }

private:
    std::set<void*> mLive;
    std::size_t mForeignReleases = 0;
    long mFailAfter = -1;
};
} // namespace StandIn
