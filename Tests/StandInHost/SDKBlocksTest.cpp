/*
 * Checks the SDK's block bookkeeping. Live blocks are counted, and a repeated release, a pointer
 * it never gave out, or null leaves the count alone. A set failure point makes later allocations
 * return null.
 */
#include "Support/ModuleHost.h"

namespace
{
using SDKBlocksTest = ModuleHostTest;

TEST_F(SDKBlocksTest, BlocksAreCountedAndForeignReleasesIgnored)
{
    Quadrix::ISDK& sdk = host.SDK();
    void* a = sdk.AllocateBlock(16);
    void* b = sdk.AllocateBlock(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(host.SDK().Blocks().Live(), 2u);
    sdk.ReleaseBlock(a);
    sdk.ReleaseBlock(a);
    int onTheStack = 0;
    sdk.ReleaseBlock(&onTheStack);
    sdk.ReleaseBlock(nullptr);
    EXPECT_EQ(host.SDK().Blocks().Live(), 1u);
    // Of the three ignored releases (a second time, the stack address and null), only two are
    // counted as foreign.
    EXPECT_EQ(host.SDK().Blocks().ForeignReleases(), 2u);

    // One more allocation is allowed to succeed (c) before allocations start returning null.
    host.SDK().Blocks().FailAllocationsAfter(1);
    void* c = sdk.AllocateBlock(8);
    EXPECT_NE(c, nullptr);
    EXPECT_EQ(sdk.AllocateBlock(8), nullptr);
    sdk.ReleaseBlock(c);
    sdk.ReleaseBlock(b);
    EXPECT_EQ(host.SDK().Blocks().Live(), 0u);
}
} // namespace
