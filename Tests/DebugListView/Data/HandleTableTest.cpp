// The handle tables of the browser's walks: every key found again and only
// those, whatever the pattern of the handles' addresses (packed together, one
// to a page, on the same offset of far-apart blocks), through every growth.
#include "DebugListView/Data/CHandleTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using DebugListView::Data::CHandleTable;

namespace
{
// The handles are made from bare addresses, and the test never dereferences them. They serve only
// as keys.
TQObjectHandle HandleAt(uintptr_t address)
{
    return reinterpret_cast<TQObjectHandle>(address);
}
} // namespace

TEST(HandleTable, EveryKeyIsFoundOnceWhateverTheAddressesPattern)
{
    // The steps vary the low bits (8, 16, 24), the page bits (4096) and the high bits (1 MiB, 4
    // GiB) of the keys. The last pattern starts 24 * 5000 below UINTPTR_MAX, so its highest key is
    // UINTPTR_MAX - 24, its +4 probe stays below the maximum, and the key one step past the last
    // is exactly UINTPTR_MAX.
    const struct
    {
        const char* pattern;
        uintptr_t first;
        uintptr_t step;
    } patterns[] = {
        {"packed, 8 bytes apart", 0x10000, 8},
        {"packed, 16 bytes apart", 0x10000, 16},
        {"one to a page", 0x7f0000000000, 4096},
        {"the same offset of 1 MiB blocks", 0x7f0000000040, 1 << 20},
        {"the same offset of 4 GiB blocks", 0x100000040, uintptr_t{1} << 32},
        {"high addresses, 24 bytes apart", UINTPTR_MAX - 24 * 5000, 24},
    };
    for (const auto& p : patterns)
    {
        CHandleTable<> set;
        CHandleTable<uintptr_t> map;
        constexpr uintptr_t kKeys = 5000;
        for (uintptr_t i = 0; i < kKeys; ++i)
        {
            ASSERT_TRUE(set.Insert(HandleAt(p.first + i * p.step))) << p.pattern << " " << i;
            ASSERT_TRUE(map.Insert(HandleAt(p.first + i * p.step), i)) << p.pattern << " " << i;
        }
        EXPECT_EQ(set.Size(), kKeys) << p.pattern;
        for (uintptr_t i = 0; i < kKeys; ++i)
        {
            const TQObjectHandle h = HandleAt(p.first + i * p.step);
            // A second insert of a key answers false, and the map keeps the value i from the first
            // insert rather than the 0 offered now.
            EXPECT_FALSE(set.Insert(h)) << p.pattern << " " << i;
            EXPECT_FALSE(map.Insert(h, 0)) << p.pattern << " " << i;
            EXPECT_TRUE(set.Contains(h)) << p.pattern << " " << i;
            ASSERT_NE(map.Find(h), nullptr) << p.pattern << " " << i;
            EXPECT_EQ(*map.Find(h), i) << p.pattern << " the first value stays";
            // Between two keys, or past the last: not there.
            EXPECT_FALSE(set.Contains(HandleAt(p.first + i * p.step + 4))) << p.pattern << " " << i;
        }
        EXPECT_FALSE(set.Contains(HandleAt(p.first + kKeys * p.step))) << p.pattern;
        // The address one step before the first key was never inserted.
        EXPECT_EQ(map.Find(HandleAt(p.first - p.step)), nullptr) << p.pattern;
        EXPECT_EQ(set.Size(), kKeys) << p.pattern;
    }
}

// Null is refused both in an empty table and in one that already holds a key. After Clear, a key
// that was removed can be inserted again.
TEST(HandleTable, NullIsNeverAKeyAndClearEmpties)
{
    CHandleTable<> set;
    EXPECT_FALSE(set.Contains(nullptr));
    EXPECT_FALSE(set.Insert(nullptr));
    ASSERT_TRUE(set.Insert(HandleAt(0x1000)));
    EXPECT_FALSE(set.Insert(nullptr));
    EXPECT_EQ(set.Size(), 1u);
    EXPECT_FALSE(set.Contains(nullptr));
    set.Clear();
    EXPECT_EQ(set.Size(), 0u);
    EXPECT_FALSE(set.Contains(HandleAt(0x1000)));
    EXPECT_TRUE(set.Insert(HandleAt(0x1000)));
}
