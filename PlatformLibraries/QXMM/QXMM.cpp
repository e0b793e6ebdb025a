// The platform's memory-manager framework as this stand-in provides it: named
// partitions over the C heap, with a failure switch for tests.
#include "QXMM.h"
#include "QXMMControl.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace
{
class HeapPartition final : public QXMM::Partition
{
public:
    void* Allocate(std::size_t size) override
    {
        if (StandIn::QXMMControl::sFailAfter == 0) return nullptr;
        if (StandIn::QXMMControl::sFailAfter > 0) --StandIn::QXMMControl::sFailAfter;
        void* block = std::malloc(size == 0 ? 1 : size);
        if (block != nullptr) ++StandIn::QXMMControl::sLiveBlocks;
        return block;
    }

    void Deallocate(void* block) override
    {
        if (block == nullptr) return;
        --StandIn::QXMMControl::sLiveBlocks;
        std::free(block);
    }
};

// Partitions live as long as the process, as the platform's do: a module's static
// texts give their blocks back during exit, after any static map here would be gone.
std::map<std::string, std::unique_ptr<HeapPartition>>& Partitions()
{
    static auto* partitions = new std::map<std::string, std::unique_ptr<HeapPartition>>;
    return *partitions;
}
} // namespace

namespace StandIn::QXMMControl
{
long sFailAfter = -1;
long sLiveBlocks = 0;

void FailAllocationsAfter(long count)
{
    sFailAfter = count;
}

void Reset()
{
    sFailAfter = -1;
}

long LiveBlocks()
{
    return sLiveBlocks;
}
} // namespace StandIn::QXMMControl

QXMM::Partition* QXMM::Partition::GetPartitionByIdentifier(const char* identifier, bool create)
{
    if (identifier == nullptr) return nullptr;
    auto& partitions = Partitions();
    auto found = partitions.find(identifier);
    if (found != partitions.end()) return found->second.get();
    if (!create) return nullptr;
    auto& slot = partitions[identifier];
    slot = std::make_unique<HeapPartition>();
    return slot.get();
}
