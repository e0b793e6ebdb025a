// The host's memory-manager interface: blocks from the C heap, counted, with a
// failure switch and an optional collector for tests.
#pragma once

#include "Quadrix/MemoryInterfaces.h"
#include "Core/HostObject.h"

#include <cstddef>
#include <set>

namespace StandIn
{
class HostMemoryManager final : public HostObject<Quadrix::Debug::IQXMemoryManager>
{
public:
    ~HostMemoryManager() override;

    int32_t GetCollector(Quadrix::Debug::IMemoryCollector** out) override;
    int32_t Allocate(uint32_t size, void** out) override;
    int32_t Free(void* block) override;

    // The collector handed out to managers that track; the caller keeps it alive.
    void SetCollector(Quadrix::Debug::IMemoryCollector* collector) { mCollector = collector; }
    void FailAllocations(bool fail) { mFail = fail; }
    std::size_t LiveBlocks() const { return mBlocks.size(); }

private:
    std::set<void*> mBlocks;
    Quadrix::Debug::IMemoryCollector* mCollector = nullptr;
    bool mFail = false;
};
} // namespace StandIn
