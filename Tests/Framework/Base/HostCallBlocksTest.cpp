/*
 * Checks two host call blocks byte by byte: a default FormatTextType must put its fields at the
 * offsets the host reads, and a TVariableBlock stores Pascal strings and gives one back only after
 * text has been assigned.
 */
#include "Framework/Base/HostCallBlocks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Copies through memcpy because fields such as the double at offset 260 are not aligned to their
// size, and reading them through a cast pointer would be undefined.
template <class T> T ReadAt(const void* block, size_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const unsigned char*>(block) + offset, sizeof value);
    return value;
}

TEST(FormatTextType, WritesItsDefaultsAtTheHostsOffsets)
{
    const FormatTextType format;
    const auto* block = reinterpret_cast<const unsigned char*>(&format);
    EXPECT_EQ(block[256], 0);
    EXPECT_EQ(block[257], 0);
    EXPECT_EQ(ReadAt<double>(block, 260), 12.0);
    EXPECT_EQ(ReadAt<int16_t>(block, 268), 2);
    EXPECT_EQ(ReadAt<int32_t>(block, 272), 0);
    EXPECT_EQ(ReadAt<int32_t>(block, 276), 0);
    EXPECT_EQ(ReadAt<int16_t>(block, 280), 1);
    EXPECT_EQ(ReadAt<int16_t>(block, 282), 1);
    EXPECT_EQ(ReadAt<int32_t>(block, 284), 0);
    EXPECT_EQ(ReadAt<int16_t>(block, 288), 0);
    EXPECT_EQ(block[290], 0);
}
} // namespace

namespace
{
TEST(TVariableBlock, HandsOutOnlyItsTexts)
{
    TVariableBlock block = {};
    unsigned char out[256] = {2, 'o', 'k'};
    // A zeroed block holds no text, so the call fails and out keeps its old bytes.
    EXPECT_FALSE(block.GetStr255(out));
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 'o');

    unsigned char full[256];
    full[0] = 255;
    for (int i = 1; i <= 255; ++i)
        full[i] = static_cast<unsigned char>('a' + i % 26);
    block = full;
    EXPECT_EQ(block.type, 8);
    ASSERT_TRUE(block.GetStr255(out));
    // A 255-character string comes back cut to 254 characters.
    EXPECT_EQ(out[0], 254);
    EXPECT_EQ(std::memcmp(out + 1, full + 1, 254), 0);

    const unsigned char shortText[] = {3, 'a', 'b', 'c'};
    block = shortText;
    ASSERT_TRUE(block.GetStr255(out));
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(std::memcmp(out + 1, "abc", 3), 0);
}
} // namespace
