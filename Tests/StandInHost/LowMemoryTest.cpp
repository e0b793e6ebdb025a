// Host memory that recovers: freed space serves any size, freed bytes show,
// and a locked handle stays where it is.
#include "Support/ModuleHost.h"

#include "Memory/LowMemory.h"

#include <cstring>
#include <vector>

namespace
{
namespace LowMemory = StandIn::LowMemory;
using LowMemoryTest = ModuleHostTest;

TEST_F(LowMemoryTest, SpaceFreedByLargeBlocksServesSmallAndLargerOnes)
{
    LowMemory::LimitFurtherMapping(std::size_t{8} << 20);
    std::vector<Handle> blocks;
    while (auto h = reinterpret_cast<Handle>(HX_NewHandle(cbp(), 60000)))
        blocks.push_back(h);
    EXPECT_EQ(HX_NewHandle(cbp(), 60000), 0); // exhausted: null, as the host answers
    ASSERT_GT(blocks.size(), 100u);
    for (Handle h : blocks)
        HX_DisposeHandle(cbp(), h);
    auto small = reinterpret_cast<Handle>(HX_NewHandle(cbp(), 100));
    auto larger = reinterpret_cast<Handle>(HX_NewHandle(cbp(), 900000)); // several freed blocks merged
    LowMemory::ClearMappingLimit();
    EXPECT_NE(small, nullptr);
    EXPECT_NE(larger, nullptr);
}

TEST_F(LowMemoryTest, FreedBytesCannotBeReadUnnoticed)
{
    auto h = reinterpret_cast<Handle>(HX_NewHandle(cbp(), 64));
    ASSERT_NE(h, nullptr);
    volatile char* stale = *h;
    HX_DisposeHandle(cbp(), h);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_DEATH((void)stale[8], "use-after-poison");
#else
    EXPECT_EQ(static_cast<unsigned char>(stale[8]), LowMemory::kFreedByte);
#endif
}

TEST_F(LowMemoryTest, ALockedHandleThatCannotGrowInPlaceStaysPut)
{
    auto h = reinterpret_cast<Handle>(HX_NewHandle(cbp(), 100));
    auto neighbour = reinterpret_cast<Handle>(HX_NewHandle(cbp(), 100));
    ASSERT_NE(neighbour, nullptr);
    std::memcpy(*h, "kept", 4);
    char* where = *h;
    HX_HLock(cbp(), h);
    const bool grown = HX_SetHandleSize(cbp(), h, 200000);
    EXPECT_EQ(*h, where);
    int32_t size = 0;
    HX_GetHandleSize(cbp(), h, &size);
    EXPECT_EQ(size, grown ? 200000 : 100);
    EXPECT_EQ(std::memcmp(*h, "kept", 4), 0);
    // Shrinking never moves; unlocked, growing may.
    EXPECT_TRUE(HX_SetHandleSize(cbp(), h, 10));
    EXPECT_EQ(*h, where);
    HX_HUnlock(cbp(), h);
    EXPECT_TRUE(HX_SetHandleSize(cbp(), h, 200000));
    EXPECT_EQ(std::memcmp(*h, "kept", 4), 0);
    EXPECT_EQ((*h)[199999], 0);
}
} // namespace
