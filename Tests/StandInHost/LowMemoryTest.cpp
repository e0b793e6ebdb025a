// Host memory that recovers: freed space serves any size, freed bytes show,
// and a locked handle stays where it is.
#include "Support/ModuleHost.h"

#include "Memory/LowMemory.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <vector>

namespace
{
namespace LowMemory = StandIn::LowMemory;
using LowMemoryTest = ModuleHostTest;

TEST_F(LowMemoryTest, SpaceFreedByLargeBlocksServesSmallAndLargerOnes)
{
    // 8 << 20 is 8,388,608 bytes, room for about 139 blocks of 60000 bytes, so the loop can pass
    // the 100 blocks checked below before the limit stops it.
    LowMemory::LimitFurtherMapping(std::size_t{8} << 20);
    std::vector<Handle> blocks;
    while (auto h = reinterpret_cast<Handle>(HX_NewHandle(cbp(), 60000)))
        blocks.push_back(h);
    EXPECT_EQ(HX_NewHandle(cbp(), 60000), 0); // exhausted: null, as the host answers
    ASSERT_GT(blocks.size(), 100u);
    for (Handle h : blocks)
        HX_DisposeHandle(cbp(), h);
    auto small = reinterpret_cast<Handle>(HX_NewHandle(cbp(), 100));
    // 900000 bytes equals 15 blocks of 60000, more than any single freed block holds, and the
    // limit is still in force here.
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
    // Under AddressSanitizer the freed bytes are poisoned, so the read must abort with a report
    // naming use-after-poison.
    EXPECT_DEATH((void)stale[8], "use-after-poison");
#else
    // Without the sanitizer, byte 8 of the 64 freed bytes must hold the fill value kFreedByte.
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
    // Growing 100 bytes to 200000 may fail, but either way the locked block's address must stay
    // unchanged.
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
    // Byte 199999 lies beyond the 10 bytes the shrink kept, so it is new space and must read zero
    // even if an earlier grow had covered it.
    EXPECT_EQ((*h)[199999], 0);
}
// Blocks made, freed and resized at random across the sizes the free index
// keeps by class and the larger ones it keeps by span: no block handed out
// overlaps a live one, new bytes read zero, and each keeps its size and bytes.
TEST_F(LowMemoryTest, BlocksOfEverySizeNeverOverlapAndKeepTheirBytes)
{
    // The fixed seed makes each run take the same steps, so the step number in a failure message
    // reproduces it.
    std::mt19937 random(37);
    std::map<uintptr_t, std::size_t> live; // address -> size
    // Each block is filled with its own address mod 251, so a block at 4096 gets 80, and bytes
    // written there by another block would usually differ.
    auto fill = [](void* p, std::size_t n)
    { std::memset(p, static_cast<int>(reinterpret_cast<uintptr_t>(p) % 251), n); };
    auto intact = [](const void* p, std::size_t n)
    {
        const auto* bytes = static_cast<const unsigned char*>(p);
        const auto expected = static_cast<unsigned char>(reinterpret_cast<uintptr_t>(p) % 251);
        for (std::size_t i = 0; i < n; ++i)
            if (bytes[i] != expected) return false;
        return true;
    };
    // upper_bound finds the first live block starting after at, which overlaps if it starts before
    // at + n. Otherwise the block starting at or before at overlaps when it ends past at. With
    // {100: 50}, at 140 and n 10 hit the second case, since 150 > 140.
    auto overlaps = [&live](uintptr_t at, std::size_t n)
    {
        auto after = live.upper_bound(at);
        if (after != live.end() && after->first < at + n) return true;
        if (after == live.begin()) return false;
        --after;
        return after->first + after->second > at;
    };
    const std::size_t sizes[] = {0, 1, 8, 40, 100, 1000, 4000, 4080, 4081, 5000, 9000, 60000};
    for (int step = 0; step < 4000; ++step)
    {
        // Action 0 allocates, 1 frees a random live block and 2 resizes one. With no live block,
        // every action allocates.
        const unsigned action = random() % 3;
        if (action != 0 && !live.empty())
        {
            auto it = live.begin();
            std::advance(it, random() % live.size());
            void* block = reinterpret_cast<void*>(it->first);
            ASSERT_TRUE(intact(block, it->second)) << "step " << step;
            if (action == 1)
            {
                LowMemory::Free(block);
                live.erase(it);
                continue;
            }
            const std::size_t size = sizes[random() % std::size(sizes)];
            const std::size_t old = it->second;
            live.erase(it);
            if (LowMemory::ResizeInPlace(block, size))
            {
                ASSERT_FALSE(overlaps(reinterpret_cast<uintptr_t>(block), size)) << "step " << step;
                ASSERT_EQ(LowMemory::SizeOf(block), size);
                const auto* bytes = static_cast<const unsigned char*>(block);
                // Bytes from the old size up to the new one must read zero, and when shrinking the
                // loop does nothing.
                for (std::size_t i = old; i < size; ++i)
                    ASSERT_EQ(bytes[i], 0) << "step " << step;
                fill(block, size);
                live[reinterpret_cast<uintptr_t>(block)] = size;
            }
            else
                live[reinterpret_cast<uintptr_t>(block)] = old;
            continue;
        }
        const std::size_t size = sizes[random() % std::size(sizes)];
        void* block = LowMemory::Allocate(size);
        ASSERT_NE(block, nullptr);
        const auto at = reinterpret_cast<uintptr_t>(block);
        ASSERT_FALSE(overlaps(at, size)) << "step " << step;
        ASSERT_EQ(LowMemory::SizeOf(block), size);
        const auto* bytes = static_cast<const unsigned char*>(block);
        for (std::size_t i = 0; i < size; ++i)
            ASSERT_EQ(bytes[i], 0) << "step " << step;
        fill(block, size);
        live[at] = size;
    }
    for (const auto& [at, size] : live)
    {
        EXPECT_TRUE(intact(reinterpret_cast<void*>(at), size));
        LowMemory::Free(reinterpret_cast<void*>(at));
    }
}
} // namespace
