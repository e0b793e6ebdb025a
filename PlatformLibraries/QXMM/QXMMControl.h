// Test controls of the stand-in memory-manager framework.
#pragma once

namespace StandIn::QXMMControl
{
extern long sFailAfter;
extern long sLiveBlocks;

// After `count` more successful allocations every allocation fails; -1 never.
void FailAllocationsAfter(long count);
void Reset();
// Blocks allocated and not yet freed, over all partitions.
long LiveBlocks();
} // namespace StandIn::QXMMControl
