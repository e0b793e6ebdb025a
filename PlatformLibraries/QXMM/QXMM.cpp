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
        using namespace StandIn::QXMMControl;
        if (++sAllocations == sFailAt) return nullptr;
        if (sFailAfter == 0) return nullptr;
        if (sFailAfter > 0) --sFailAfter;
        void* block = std::malloc(size == 0 ? 1 : size);
        if (block != nullptr) ++sLiveBlocks;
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
unsigned long sFailAt = 0;
unsigned long sAllocations = 0;

void FailAllocationsAfter(long count)
{
    sFailAfter = count;
}

void FailAllocation(unsigned long n)
{
    sFailAt = n;
    sAllocations = 0;
}

unsigned long Allocations()
{
    return sAllocations;
}

void Reset()
{
    sFailAfter = -1;
    sFailAt = 0;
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
