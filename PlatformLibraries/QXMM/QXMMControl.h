// Test controls of the stand-in memory-manager framework.
#pragma once

namespace StandIn::QXMMControl
{
extern long sFailAfter;
extern long sLiveBlocks;
extern unsigned long sFailAt;
extern unsigned long sAllocations;

// After `count` more successful allocations every allocation fails; -1 never.
void FailAllocationsAfter(long count);
// The nth allocation from now (counted from 1) fails and the others succeed; 0
// fails none. Allocations are counted from here on either way.
void FailAllocation(unsigned long n);
unsigned long Allocations();
void Reset();
// Blocks allocated and not yet freed, over all partitions.
long LiveBlocks();
} // namespace StandIn::QXMMControl
