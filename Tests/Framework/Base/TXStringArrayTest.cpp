/*
 * Tests an array of TXString whose storage is taken on the first append and grown in whole
 * multiples of a grow step. Each growth at least doubles the room or takes what was asked. It also
 * covers indexed setting with gaps, erasing, finding with or without case, copying, self-append,
 * and elements taken from the array itself that must survive a reallocation. The host test shows
 * the block coming from the host's NewPtr routine while that routine is present, and an append
 * refused once it is gone.
 */
#include "Framework/Base/TXStringArray.h"

#include "Support/ModuleHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

TEST(TXStringArray, AllocatesOnFirstAppendInWholeSteps)
{
    // With 0 and 8 nothing is allocated until the first append, which takes one whole step of 8.
    // The element block is aligned for TXString.
    TXStringArray a(0, 8);
    EXPECT_EQ(a.GetCapacity(), 0u);
    ASSERT_TRUE(a.Append("first"));
    EXPECT_EQ(a.GetCapacity(), 8u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&a[0]) % alignof(TXString), 0u);

    TXStringArray zeroStep(0, 0); // acts as the default step
    ASSERT_TRUE(zeroStep.Append("x"));
    EXPECT_EQ(zeroStep.GetCapacity(), TXStringArray::kDefaultGrowStep);
}

// Appending one string at a time must not move every string at every step: the
// room at least doubles, in whole steps, or takes what was asked when that is more.
TEST(TXStringArray, GrowingAtLeastDoublesTheRoomInWholeSteps)
{
    struct Row
    {
        uint32_t step;
        uint32_t appended;
        uint32_t capacity;
    };
    // With step 8, a ninth append doubles 8 to 16 and the seventeenth doubles 16 to 32. Step 3
    // goes 3, 6, 12, 24. Step 1 doubles through the powers of two up to 1024 for 1000 appends.
    // Step 0 uses the default step.
    for (const Row& row : {Row{8, 8, 8}, Row{8, 9, 16}, Row{8, 17, 32}, Row{8, 33, 64}, Row{3, 4, 6},
                           Row{3, 7, 12}, Row{3, 13, 24}, Row{1, 1000, 1024}, Row{0, 11, 20}})
    {
        TXStringArray a(0, row.step);
        for (uint32_t i = 0; i < row.appended; ++i)
            ASSERT_TRUE(a.Append(std::to_string(i).c_str()));
        EXPECT_EQ(a.GetCapacity(), row.capacity)
            << "step " << row.step << ", " << row.appended << " appended";
        EXPECT_EQ(a.GetSize(), row.appended);
        EXPECT_STREQ(a[row.appended - 1].GetCharPtr(), std::to_string(row.appended - 1).c_str());
    }
    TXStringArray asked(0, 3);
    asked.Append("x");
    // Doubling 3 gives only 6, less than the 100 asked, so 100 is rounded up to whole steps of 3:
    // 102. Asking for 102 again changes nothing.
    ASSERT_TRUE(asked.EnsureArraySize(100));
    EXPECT_EQ(asked.GetCapacity(), 102u); // more than double: what was asked, in whole steps
    EXPECT_TRUE(asked.EnsureArraySize(102));
    EXPECT_EQ(asked.GetCapacity(), 102u);
}

TEST(TXStringArray, SetAtGrowsWithEmptyElementsBetween)
{
    TXStringArray a;
    // Setting index 5 in an empty array fills indices 0 to 4 with empty strings and makes the size
    // 6.
    ASSERT_TRUE(a.SetAt(5, "six"));
    EXPECT_EQ(a.GetSize(), 6u);
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_TRUE(a[i].IsEmpty());
    EXPECT_STREQ(a[5].GetCharPtr(), "six");
    // Past the capacity: a stand-in that holds nothing.
    a[99] << "lost";
    EXPECT_TRUE(a[99].IsEmpty());
}

TEST(TXStringArray, EraseKeepsTheOrderOfTheRest)
{
    TXStringArray a(0, 4);
    for (const char* text : {"one", "two", "three", "four", "five"})
        a.Append(text);
    // Erase removes two strings from index 1 and shifts the rest down, and the slot it frees reads
    // empty. A count past the end is trimmed, and SetSize grows back with empty strings.
    a.Erase(1, 2);
    ASSERT_EQ(a.GetSize(), 3u);
    EXPECT_STREQ(a[0].GetCharPtr(), "one");
    EXPECT_STREQ(a[1].GetCharPtr(), "four");
    EXPECT_STREQ(a[2].GetCharPtr(), "five");
    EXPECT_TRUE(a[3].IsEmpty());
    a.Erase(2, 99);
    EXPECT_EQ(a.GetSize(), 2u);
    a.SetSize(4);
    EXPECT_TRUE(a[3].IsEmpty());
}

TEST(TXStringArray, FindAndCopies)
{
    TXStringArray a;
    a.Append("abc");
    a.Append(TXString("Def"));
    const unsigned char pascal[] = "\x03"
                                   "ghi";
    a.Append(pascal);
    a.Append(PStr<255>("jkl"));
    // With the flag true the search keeps case and misses "ABC"; with false it finds it at 0.
    // FindString ignores case, and for a miss answers 0 and clears found.
    EXPECT_EQ(a.Find("ABC", true), -1);
    EXPECT_EQ(a.Find("ABC", false), 0);
    EXPECT_EQ(a.Find(TXString("ghi")), 2);
    bool found = true;
    EXPECT_EQ(a.FindString("missing", found), 0u);
    EXPECT_FALSE(found);
    EXPECT_EQ(a.FindString("DEF", found), 1u);
    EXPECT_TRUE(found);

    TXStringArray copy(a);
    // Appending a copy to itself doubles 4 strings to 8.
    copy.Append(copy);
    EXPECT_EQ(copy.GetSize(), 8u);
    EXPECT_STREQ(copy[7].GetCharPtr(), "jkl");
    a = copy;
    EXPECT_EQ(a.GetSize(), 8u);
}

TEST(TXStringArray, AnElementAppendedToItsOwnArraySurvivesGrowth)
{
    TXStringArray a(0, 2);
    a.Append("first");
    a.Append(std::string(200, 's').c_str());
    // With step 2 and two strings the array is full. Each later append or SetAt must reallocate
    // while its argument still points into the old block, whether given as an element, a C pointer
    // or a Pascal pointer.
    ASSERT_EQ(a.GetCapacity(), 2u);
    a.Append(a[0]); // the array grows, moving the string appended
    a.Append(a[1].GetCharPtr());
    a.SetAt(9, a[0]);
    const unsigned char* pascal = a[2];
    a.SetAt(20, pascal);
    EXPECT_STREQ(a[2].GetCharPtr(), "first");
    EXPECT_EQ(a[3].GetLength(), 200u);
    EXPECT_STREQ(a[9].GetCharPtr(), "first");
    EXPECT_STREQ(a[20].GetCharPtr(), "first");
}

TEST(TXStringArray, LongTextsSurviveGrowth)
{
    TXStringArray a(0, 1);
    const std::string long300(300, 'L');
    for (int i = 0; i < 20; ++i)
        a.Append(long300.c_str());
    EXPECT_EQ(a[0].GetLength(), 300u);
    EXPECT_EQ(a[19].GetLength(), 300u);
}

class TXStringArrayHostTest : public ModuleHostTest
{
};

TEST_F(TXStringArrayHostTest, TakesItsBlockFromTheHostWhileACallbackBlockIsKnown)
{
    Enter();
    // The array's block shows as one more live host pointer, and that pointer is released when the
    // array leaves scope.
    const size_t before = host.Memory().LivePtrs();
    {
        TXStringArray a;
        a.Append("in host memory");
        EXPECT_EQ(host.Memory().LivePtrs(), before + 1);
    }
    EXPECT_EQ(host.Memory().LivePtrs(), before);
    // Without the NewPtr routine there is no block, so Append fails and the size stays 0.
    host.Routines().Remove<HXRow_NewPtr>();
    TXStringArray refused;
    EXPECT_FALSE(refused.Append("no memory"));
    EXPECT_EQ(refused.GetSize(), 0u);
}
