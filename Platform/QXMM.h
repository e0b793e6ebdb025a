// The host maker's memory-manager framework: named partitions that allocate and
// free blocks. Provided by the platform library libqxmm.
#pragma once

#include <cstddef>

namespace QXMM
{
class Partition
{
public:
    virtual ~Partition() = default;
    // Null when the partition cannot supply the block.
    virtual void* Allocate(std::size_t size) = 0;
    virtual void Deallocate(void* block) = 0;

    // The partition of that name; created on first request when `create` is set.
    static Partition* GetPartitionByIdentifier(const char* identifier, bool create);
};
} // namespace QXMM
