#include "Support/ModuleHost.h"

#include "QXMMControl.h"

#include <cstring>
#include <string>

namespace
{
using HostMemoryTest = ModuleHostTest;

TEST_F(HostMemoryTest, HandlesLiveBelowTwoGigabytesAndKeepTheirBytesWhenResized)
{
    // Kept so the count after dispose can be compared without knowing how many handles the fixture
    // made.
    const std::size_t before = host.Memory().LiveHandles(); // the drawing's own objects
    auto h = reinterpret_cast<Handle>(HX_NewHandle(cbp(), 10));
    ASSERT_NE(h, nullptr);
    // Both the handle and its block must lie below 2^31 = 2147483648.
    EXPECT_LT(reinterpret_cast<uintptr_t>(h), uintptr_t{1} << 31);
    EXPECT_LT(reinterpret_cast<uintptr_t>(*h), uintptr_t{1} << 31);
    std::memcpy(*h, "abcdefghij", 10);
    // Growing from 10 to 5000 bytes must keep the first 10.
    EXPECT_TRUE(HX_SetHandleSize(cbp(), h, 5000));
    int32_t size = 0;
    HX_GetHandleSize(cbp(), h, &size);
    EXPECT_EQ(size, 5000);
    EXPECT_EQ(std::memcmp(*h, "abcdefghij", 10), 0);

    HX_HLock(cbp(), h);
    EXPECT_TRUE(host.Memory().IsLocked(h));
    HX_HUnlock(cbp(), h);
    EXPECT_FALSE(host.Memory().IsLocked(h));

    HX_DisposeHandle(cbp(), h);
    EXPECT_EQ(host.Memory().LiveHandles(), before);
}

TEST_F(HostMemoryTest, ADisposedHandleIsNoLongerAnsweredAfterBeingAskedAbout)
{
    auto h = reinterpret_cast<Handle>(HX_NewHandle(cbp(), 24));
    auto other = reinterpret_cast<Handle>(HX_NewHandle(cbp(), 8));
    ASSERT_NE(h, nullptr);
    ASSERT_NE(other, nullptr);
    int32_t size = 0;
    HX_GetHandleSize(cbp(), h, &size); // the heap now remembers it
    EXPECT_EQ(size, 24);
    HX_DisposeHandle(cbp(), h);
    // After dispose the handle is no longer recognized and has size 0; other still answers 8, so
    // the dispose did not disturb a neighbour.
    EXPECT_FALSE(host.Memory().IsHandle(h));
    EXPECT_EQ(host.Memory().GetHandleSize(h), 0u);
    EXPECT_FALSE(host.Memory().IsHandle(nullptr));
    HX_GetHandleSize(cbp(), other, &size);
    EXPECT_EQ(size, 8);
    HX_DisposeHandle(cbp(), other);
}

// Handles are told from other pointers by where they point, never by reading
// through them: none of these is a handle, has a size, a tag or a state.
TEST_F(HostMemoryTest, StrayAndStalePointersAreNoHandles)
{
    StandIn::HandleHeap& memory = host.Memory();
    const Handle h = memory.NewHandle(16);
    const Handle stale = memory.NewHandle(16);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(stale, nullptr);
    // A tag and host-owned state on h let the test check afterwards that no stray pointer read or
    // changed them.
    memory.SetTag(h, 7);
    memory.SetHostOwned(h, true);
    memory.DisposeHandle(stale);
    char* local = nullptr;
    const struct
    {
        const char* what;
        Handle pointer;
    } cases[] = {
        {"null", nullptr},
        {"a pointer on the stack", &local},
        {"inside a handle's master", reinterpret_cast<Handle>(reinterpret_cast<char*>(h) + 4)},
        {"a master never handed out", reinterpret_cast<Handle>(reinterpret_cast<char*>(h) + (16 << 12))},
        {"a handle's block", reinterpret_cast<Handle>(*h)},
        {"a disposed handle", stale},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(memory.IsHandle(c.pointer));
        EXPECT_EQ(memory.GetHandleSize(c.pointer), 0u);
        EXPECT_EQ(memory.TagOf(c.pointer), 0u);
        EXPECT_FALSE(memory.IsHostOwned(c.pointer));
        memory.SetTag(c.pointer, 9); // ignored
    }
    // After SetTag(…, 9) on every stray pointer, h still has tag 7.
    EXPECT_EQ(memory.TagOf(h), 7u);
    EXPECT_TRUE(memory.IsHostOwned(h));
    // A handle made after a dispose starts without tag or state, wherever it lies.
    const Handle again = memory.NewHandle(4);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(memory.TagOf(again), 0u);
    EXPECT_FALSE(memory.IsHostOwned(again));
    memory.DisposeHandle(again);
    memory.SetHostOwned(h, false);
    memory.DisposeHandle(h);
}

TEST_F(HostMemoryTest, SizesBeyondLowMemoryAreRefused)
{
    // A negative 32-bit size reaches the routine sign-extended, as a huge one.
    EXPECT_EQ(HX_NewHandle(cbp(), -1), 0);
    EXPECT_EQ(HX_NewPtr(cbp(), int32_t{-8}), 0);
    // Exactly 2^31 is already refused.
    EXPECT_EQ(HX_NewHandle(cbp(), intptr_t{1} << 31), 0);
    auto h = reinterpret_cast<Handle>(HX_NewHandle(cbp(), 4));
    ASSERT_NE(h, nullptr);
    std::memcpy(*h, "abcd", 4);
    // A refused resize returns false and leaves size 4 and the bytes as they were.
    EXPECT_FALSE(HX_SetHandleSize(cbp(), h, -2));
    int32_t size = 0;
    HX_GetHandleSize(cbp(), h, &size);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(std::memcmp(*h, "abcd", 4), 0);
    HX_DisposeHandle(cbp(), h);
}

TEST_F(HostMemoryTest, PlainBlocksComeAndGo)
{
    auto p = reinterpret_cast<void*>(HX_NewPtr(cbp(), 100));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(host.Memory().LivePtrs(), 1u);
    HX_DisposePtr(cbp(), p);
    EXPECT_EQ(host.Memory().LivePtrs(), 0u);
}

// The nth allocation from the plan on fails, whatever makes it (a handle, a
// block, a handle grown), and only it; a handle that fails to grow keeps its bytes.
TEST_F(HostMemoryTest, TheNthAllocationFailsAndNoOther)
{
    // Each run makes four allocations in order: 1 handle, 2 block, 3 growth, 4 another handle.
    // Only the nth fails, except that for n = 1 there is no handle to grow, so 3 also comes out
    // false; for n = 3 the handle keeps its size 4.
    for (uint64_t n = 1; n <= 4; ++n)
    {
        SCOPED_TRACE("allocation #" + std::to_string(n));
        host.Memory().FailAllocation(n);
        auto h = reinterpret_cast<Handle>(HX_NewHandle(cbp(), 4));
        auto p = reinterpret_cast<void*>(HX_NewPtr(cbp(), 16));
        const bool grown = h != nullptr && HX_SetHandleSize(cbp(), h, 1 << 16);
        auto other = reinterpret_cast<Handle>(HX_NewHandle(cbp(), 4));
        const bool made[] = {h != nullptr, p != nullptr, grown, other != nullptr};
        for (uint64_t i = 1; i <= 4; ++i)
            EXPECT_EQ(made[i - 1], i != n && !(i == 3 && n == 1)) << "allocation " << i;
        if (h != nullptr && !grown)
        {
            int32_t size = 0;
            HX_GetHandleSize(cbp(), h, &size);
            EXPECT_EQ(size, 4);
        }
        // Failure injection is turned off before disposing, so cleanup is not affected.
        host.Memory().FailAllocation(0);
        for (Handle made : {h, other})
            if (made != nullptr) HX_DisposeHandle(cbp(), made);
        if (p != nullptr) HX_DisposePtr(cbp(), p);
    }
}

TEST(MainPartition, FailureInjectionRefusesAllocations)
{
    // The second argument true asks for the main partition, which must be found.
    QXMM::Partition* partition = QXMM::Partition::GetPartitionByIdentifier("QXMainPartition", true);
    ASSERT_NE(partition, nullptr);
    // After this call the first allocation succeeds and the second gets null; Reset comes before
    // Deallocate, so freeing runs with no failure plan.
    StandIn::QXMMControl::FailAllocationsAfter(1);
    void* first = partition->Allocate(8);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(partition->Allocate(8), nullptr);
    StandIn::QXMMControl::Reset();
    partition->Deallocate(first);
    // An unknown identifier with false gives null.
    EXPECT_EQ(QXMM::Partition::GetPartitionByIdentifier("NoSuchPartition", false), nullptr);
}
} // namespace
