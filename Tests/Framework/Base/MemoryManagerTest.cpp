/*
 * Checks how the framework's allocation paths choose between the host's memory and the C library,
 * and how memory managers are created, nested and tracked. RecordingCollector turns each call a
 * tracking manager makes into a log string, so a test can compare the exact sequence of calls.
 * Tests switch the memory source by clearing the global pointers gCBP and gQXCOMCallback or by
 * removing host routines. The fixture's destructor frees the managers and puts back malloc as
 * their storage, because one test replaces it.
 */
#include "Framework/Base/MemoryManager.h"

#include "Framework/Base/QXAllocator.h"
#include "Framework/Base/TXGenericArray.h"
#include "Framework/Base/TXString.h"
#include "Core/HostObject.h"
#include "Support/ModuleHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace QXFC;
using Quadrix::Debug::IMemoryCollector;

namespace
{
class RecordingCollector final : public StandIn::HostObject<IMemoryCollector>
{
public:
    int32_t RegisterAllocation(int32_t kind, void* block, uint32_t size, const TXString& file,
                               int32_t line) override
    {
        log.push_back("alloc " + std::to_string(kind) + " " + std::to_string(size) + " " + file.GetCharPtr() +
                      ":" + std::to_string(line));
        // This is kept so that a release entry can say whether the freed block is the one
        // registered last.
        lastBlock = block;
        return 0;
    }
    int32_t RegisterRelease(int32_t kind, void* block) override
    {
        log.push_back("free " + std::to_string(kind) + (block == lastBlock ? " last" : " other"));
        return 0;
    }
    int32_t VerifyBlock(int32_t kind, void*, uint32_t size, bool* valid) override
    {
        log.push_back("verify " + std::to_string(kind) + " " + std::to_string(size));
        *valid = size < 100;
        return 0;
    }
    int32_t Reserved() override { return 0; }
    int32_t SetMark(void*, const TXString& name) override
    {
        log.push_back(std::string("mark ") + name.GetCharPtr());
        return 0;
    }
    int32_t Dump(const TXString& title) override
    {
        log.push_back(std::string("dump ") + title.GetCharPtr());
        return 0;
    }

    std::vector<std::string> log;
    void* lastBlock = nullptr;
};

class MemoryTest : public ModuleHostTest
{
protected:
    ~MemoryTest() override
    {
        FreeMemoryManagers(nullptr, nullptr);
        MemoryManager::gManagerStorage = &std::malloc;
    }
};
} // namespace

TEST_F(MemoryTest, GenericArrayBlocksGoBackWhereTheyCameFrom)
{
    Enter();
    char fromHost = 0;
    // The flag reports where the block came from, and the same flag is passed back on dispose.
    char* hostBlock = static_cast<char*>(TXGenericArray_Allocate(fromHost, 64));
    ASSERT_NE(hostBlock, nullptr);
    EXPECT_EQ(fromHost, kBlockFromHost);
    EXPECT_EQ(host.Memory().LivePtrs(), 1u);

    gCBP = nullptr;
    // With gCBP cleared, disposing of a host block frees nothing and the host still counts it
    // live; the next block then comes from the system.
    TXGenericArray_Dispose(kBlockFromHost, hostBlock); // no callback block: not freed
    EXPECT_EQ(host.Memory().LivePtrs(), 1u);
    char* systemBlock = static_cast<char*>(TXGenericArray_Allocate(fromHost, 64));
    EXPECT_EQ(fromHost, kBlockFromSystem);
    TXGenericArray_Dispose(kBlockFromSystem, systemBlock);

    gCBP = host.Block();
    TXGenericArray_Dispose(kBlockFromHost, hostBlock);
    EXPECT_EQ(host.Memory().LivePtrs(), 0u);
}

TEST_F(MemoryTest, AllocatorTakesHostMemoryAndReportsFailures)
{
    Enter();
    {
        std::vector<double, qxallocator<double>> values;
        for (int i = 0; i < 100; ++i)
            values.push_back(i);
        EXPECT_EQ(values[99], 99.0);
        EXPECT_EQ(host.Memory().LivePtrs(), 1u);
    }
    EXPECT_EQ(host.Memory().LivePtrs(), 0u);

    qxallocator<double> allocator;
    // SIZE_MAX / 4 doubles is more bytes than a size_t can hold, and this is reported as
    // bad_array_new_length.
    EXPECT_THROW(allocator.allocate(SIZE_MAX / 4), std::bad_array_new_length);
    host.Routines().Remove<HXRow_NewPtr>();
    std::vector<int, qxallocator<int>> refused;
    // With the host's NewPtr routine removed, the allocation fails and is thrown as bad_alloc.
    EXPECT_THROW(refused.push_back(1), std::bad_alloc);

    gCBP = nullptr; // before the first entry: the C library
    std::vector<int, qxallocator<int>> early{1, 2, 3};
    EXPECT_EQ(early.size(), 3u);
}

TEST_F(MemoryTest, ManagersMadeOnFirstUseOutsideEvents)
{
    // No event has been entered, so no managers exist until GetMManager builds them; later calls
    // return the same manager.
    EXPECT_FALSE(HasAllocatedMemroyManagers());
    MManager* general = GetMManager();
    ASSERT_NE(general, nullptr);
    EXPECT_TRUE(HasAllocatedMemroyManagers());
    EXPECT_NE(GetQXMManager(), nullptr);
    EXPECT_EQ(GetMManager(), general);
}

TEST_F(MemoryTest, NestedEventsPutTheOuterPairBack)
{
    MemoryManagerFrame outer;
    ASSERT_TRUE(outer.IsReady());
    MManager* outerGeneral = g_pMManager;
    MManager* outerHost = g_pQXMManager;
    // This block is allocated through the outer general manager and freed below through the inner
    // one.
    void* block = GetMManager()->AllocateMemory(16, __FILE__, __LINE__);
    {
        MemoryManagerFrame inner;
        EXPECT_TRUE(inner.IsReady());
        EXPECT_NE(g_pMManager, outerGeneral);
        GetMManager()->FreeMemory(block); // a block outlives the manager that made it
    }
    // Leaving the inner frame restores both outer manager pointers.
    EXPECT_EQ(g_pMManager, outerGeneral);
    EXPECT_EQ(g_pQXMManager, outerHost);
}

TEST_F(MemoryTest, AFrameWithoutManagersIsNotReady)
{
    // When storage for the managers always fails, the frame cannot build them, and Dump is still
    // accepted on that frame.
    MemoryManager::gManagerStorage = [](std::size_t) -> void* { return nullptr; };
    {
        MemoryManagerFrame frame;
        EXPECT_FALSE(frame.IsReady());
        frame.Dump("nothing to dump");
    }
    EXPECT_FALSE(HasAllocatedMemroyManagers());
}

TEST_F(MemoryTest, BlocksComeFromTheHostManagerWhenOffered)
{
    Enter();
    MManager withHost(false, false);
    void* hostBlock = withHost.AllocateMemory(40, __FILE__, __LINE__);
    ASSERT_NE(hostBlock, nullptr);
    EXPECT_EQ(host.MemoryManager().LiveBlocks(), 1u);
    EXPECT_TRUE(withHost.VerifyPointer(hostBlock, 40));

    // With the registry callback cleared, the next manager allocates from the C library, so the
    // host's count stays at 1.
    gQXCOMCallback = nullptr; // a manager made without the host's registry uses the C library
    MManager withoutHost(false, false);
    void* systemBlock = withoutHost.AllocateMemory(40, __FILE__, __LINE__);
    ASSERT_NE(systemBlock, nullptr);
    EXPECT_EQ(host.MemoryManager().LiveBlocks(), 1u);

    // Each block goes back where it came from, whichever manager frees it.
    withHost.FreeMemory(systemBlock);
    EXPECT_EQ(host.MemoryManager().LiveBlocks(), 1u);
    Enter();
    withoutHost.FreeMemory(hostBlock);
    EXPECT_EQ(host.MemoryManager().LiveBlocks(), 0u);
    withoutHost.FreeMemory(nullptr);

    host.MemoryManager().FailAllocations(true);
    // A refused host allocation comes back as null here, whereas qxallocator throws.
    EXPECT_EQ(withHost.AllocateMemory(8, __FILE__, __LINE__), nullptr);
}

TEST_F(MemoryTest, TrackingManagersReportToTheirCollector)
{
    Enter();
    RecordingCollector hostSide;
    host.MemoryManager().SetCollector(&hostSide);
    {
        MManager tracked(true, true);
        // The tracking manager holds one reference to the host's collector for as long as it
        // lives.
        EXPECT_EQ(hostSide.References(), 1u);
        void* block = tracked.AllocateMemory(24, "Control.cpp", 12);
        EXPECT_TRUE(tracked.VerifyPointer(block, 24));
        tracked.SetMemoryMark(block, "controls");
        tracked.FreeMemory(block);
        tracked.DumpMemory("CExtMenuDBMenu");
    }
    EXPECT_EQ(hostSide.References(), 0u);
    // Kind 1 marks calls made through the host's collector, and the freed block is the one just
    // allocated, hence "last".
    const std::vector<std::string> expected = {"alloc 1 24 Control.cpp:12", "verify 1 24", "mark controls",
                                               "free 1 last", "dump CExtMenuDBMenu"};
    EXPECT_EQ(hostSide.log, expected);

    RecordingCollector librarySide;
    host.Registry().Offer(Quadrix::Debug::IID_MemoryCollector, &librarySide);
    host.Registry().Withdraw(Quadrix::Debug::IID_QXMemoryManager);
    // With the memory manager withdrawn and a collector offered in the registry, this manager
    // reports to that collector with kind 2.
    MManager library(false, true);
    void* block = library.AllocateMemory(8, "Layout.cpp", 3);
    library.FreeMemory(block);
    const std::vector<std::string> libraryLog = {"alloc 2 8 Layout.cpp:3", "free 2 last"};
    EXPECT_EQ(librarySide.log, libraryLog);

    MManager untracked(true, false);
    // Without tracking, verification passes even at 1000 bytes, a size the recording collector
    // would reject.
    EXPECT_TRUE(untracked.VerifyPointer(nullptr, 1000));
}
