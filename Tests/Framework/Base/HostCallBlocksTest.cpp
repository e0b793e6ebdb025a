#include "Framework/Base/HostCallBlocks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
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
