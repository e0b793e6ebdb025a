/*
 * Tests TXString, a text that keeps short contents in an inline buffer and longer ones in a block
 * from a memory partition. Ahead of the characters it keeps a length byte, so it can also be read
 * as a Pascal string. The tests cover growth steps, copy and move ownership, edits whose source
 * text lies in the string itself across a reallocation, and searching, replacing, trimming,
 * printing numbers and formatting. PartitionFailures drives allocation failures through
 * QXMMControl. The host tests load texts from the host's string lists and switch its text encoding
 * to check UTF-8 conversion and that Shift-JIS double-byte characters are never split or matched
 * at their second byte.
 */
#include "Framework/Base/TXString.h"

#include "Framework/Base/TextGrowth.h"
#include "QXMM/QXMMControl.h"
#include "Support/ModuleHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Builds a text of n copies of c through SetEqual.
TXString Repeat(char c, uint32_t n)
{
    TXString s;
    s.SetEqual(c, n);
    return s;
}

struct PartitionFailures : ::testing::Test
{
    // Calls Reset after each test, so a failure setting made by one test does not carry into the
    // next.
    ~PartitionFailures() override { StandIn::QXMMControl::Reset(); }
};
} // namespace

// Inline, the buffer grows in 16-byte steps; a partition block doubles, so that
// appending one character at a time costs amortized constant time.
TEST(TXString, GrowsInSixteenByteStepsInlineAndDoublesInThePartition)
{
    struct Row
    {
        uint32_t length;
        uint32_t capacity;
        bool inlineArea;
    };
    // The buffer needs the length plus 2 bytes, one for the length byte and one for the
    // terminator. Inline, that need is rounded up to 16: length 14 needs 16, but 15 needs 17 and
    // gets 32. Past 112 bytes the text moves to a partition block sized to the next power of two:
    // length 111 needs 113 and gets 128, and 255 needs 257 and gets 512.
    const Row rows[] = {{0, 16, true},      {14, 16, true},    {15, 32, true},    {30, 32, true},
                        {31, 48, true},     {110, 112, true},  {111, 128, false}, {126, 128, false},
                        {127, 256, false},  {200, 256, false}, {255, 512, false}, {1000, 1024, false},
                        {1023, 2048, false}};
    TXString s;
    uint32_t length = 0;
    for (const Row& row : rows)
    {
        while (length < row.length)
        {
            s << 'x';
            ++length;
        }
        EXPECT_EQ(s.GetLength(), row.length);
        EXPECT_EQ(s.GetCapacity(), row.capacity) << "length " << row.length;
        EXPECT_EQ(s.IsInInlineArea(), row.inlineArea) << "length " << row.length;
    }
}

TEST(TXString, OnceInThePartitionStaysThereWhenShrunk)
{
    // FreeExtra fits the block to 5 + 2 = 7 bytes, and Clear keeps just the 2 bytes for the length
    // byte and terminator. The text never moves back inline, and the small block still grows for
    // new text.
    TXString s = Repeat('a', 200);
    s.Truncate(5);
    s.FreeExtra();
    EXPECT_EQ(s.GetCapacity(), 7u);
    EXPECT_FALSE(s.IsInInlineArea());
    EXPECT_STREQ(s.GetCharPtr(), "aaaaa");
    s.Clear();
    EXPECT_EQ(s.GetCapacity(), 2u);
    EXPECT_FALSE(s.IsInInlineArea());
    s << "again";
    EXPECT_STREQ(s.GetCharPtr(), "again");
}

TEST(TXString, LengthByteHoldsAtMost255)
{
    // The length byte stops at 255 while strlen gives the true length. The char pointer is always
    // one past the length byte.
    for (uint32_t n : {0u, 1u, 254u, 255u, 256u, 300u})
    {
        const TXString s = Repeat('z', n);
        const unsigned char* p = s;
        EXPECT_EQ(p[0], std::min(n, 255u)) << n;
        EXPECT_EQ(std::strlen(s.GetCharPtr()), n);
        EXPECT_EQ(static_cast<const void*>(s.GetCharPtr()), static_cast<const void*>(p + 1));
    }
}

TEST(TXString, CopyAndMoveKeepTheirOwnBuffers)
{
    TXString shortText("short");
    // A copy has its own buffer, so appending to it leaves the source as it was.
    TXString copy(shortText);
    copy << "!";
    EXPECT_STREQ(shortText.GetCharPtr(), "short");

    // Moving an inline text copies its bytes, so the two pointers differ. Moving a partition text
    // hands over its block, so taken gets the same pointer and longText is left empty but usable.
    TXString moved(std::move(shortText));
    EXPECT_STREQ(moved.GetCharPtr(), "short");
    EXPECT_TRUE(moved.IsInInlineArea());
    EXPECT_NE(moved.GetCharPtr(), shortText.GetCharPtr());

    TXString longText = Repeat('L', 300);
    const char* block = longText.GetCharPtr();
    TXString taken;
    taken = std::move(longText);
    EXPECT_EQ(taken.GetCharPtr(), block);
    EXPECT_EQ(longText.GetLength(), 0u);
    longText << "usable";
    EXPECT_STREQ(longText.GetCharPtr(), "usable");
}

TEST(TXString, AppendingItsOwnTextAcrossAReallocation)
{
    TXString s = Repeat('q', 100);
    // Appending its own 100 characters needs 202 bytes, more than the inline 112. The buffer moves
    // while the source pointer still points into it, and the result is still 200 q's.
    s << s.GetCharPtr();
    EXPECT_EQ(s.GetLength(), 200u);
    EXPECT_EQ(s.FindNotOneOf("q"), -1);
    // The 50 characters from offset 150 are inserted at the front, giving 250.
    s.Insert(0, s.GetCharPtr() + 150);
    EXPECT_EQ(s.GetLength(), 250u);
}

TEST(TXString, CharacterAccessAtAndPastTheEnd)
{
    TXString s("abc");
    // At the terminator's index, passing true gives back the real terminator. Passing false, or
    // any index past the end, gives back one shared dummy char whose writes never reach the text.
    EXPECT_EQ(&s.GetCharRef(3, true), s.GetCharPtr() + 3);
    EXPECT_EQ(s.GetCharRef(3, true), 0);
    char& dummy = s.GetCharRef(3, false);
    EXPECT_NE(&dummy, s.GetCharPtr() + 3);
    dummy = 'X';
    EXPECT_STREQ(s.GetCharPtr(), "abc");
    EXPECT_EQ(&s.GetCharRef(99), &dummy);

    // SetAt at the length appends a character, and any index further out is ignored.
    s.SetAt(3, 'd');
    EXPECT_STREQ(s.GetCharPtr(), "abcd");
    s.SetAt(5, 'e');
    EXPECT_STREQ(s.GetCharPtr(), "abcd");
    s.SetAt(0, 'A');
    EXPECT_STREQ(s.GetCharPtr(), "Abcd");
}

TEST(TXString, MidAndSpan)
{
    const TXString s("abc");
    // Mid counts from 0: a start at or past the end gives "", and a count past the end is trimmed.
    EXPECT_STREQ(s.Mid(5, 10).GetCharPtr(), "");
    EXPECT_STREQ(s.Mid(3, 1).GetCharPtr(), "");
    EXPECT_STREQ(s.Mid(1, 10).GetCharPtr(), "bc");
    EXPECT_STREQ(s.Mid(0, 2).GetCharPtr(), "ab");
    EXPECT_EQ(s.Mid(0, 2).GetCapacity(), 32u);

    const TXString t("  x1 ");
    // With true, Span answers the leading run made of the set's characters. With false it answers
    // the text up to the first character of the set, or the whole text when there is none.
    EXPECT_STREQ(t.Span(true, " ").GetCharPtr(), "  ");
    EXPECT_STREQ(t.Span(false, "1").GetCharPtr(), "  x");
    EXPECT_STREQ(t.Span(false, "9").GetCharPtr(), "  x1 ");
    EXPECT_STREQ(t.Span(true, "x").GetCharPtr(), "");
}

TEST(TXString, SearchesByCharacterAndText)
{
    const TXString abab("abab");
    // Find(start, text) answers the index of the match, or -1 when there is none or the needle is
    // empty. A third argument of true ignores case, and a Pascal needle is read by its length
    // byte.
    EXPECT_EQ(abab.Find(2, "b"), 3);
    EXPECT_EQ(abab.Find(0, "ba"), 1);
    EXPECT_EQ(abab.Find(4, "b"), -1);
    EXPECT_EQ(abab.Find(0, ""), -1);
    EXPECT_EQ(TXString("xab").Find(0, "AB", true), 1);
    EXPECT_EQ(TXString("xab").Find(0, "AB", false), -1);
    const unsigned char pascalAB[] = "\x02"
                                     "ab";
    EXPECT_EQ(abab.Find(1, pascalAB), 2);
    EXPECT_EQ(abab.Find('b', 2), 3);
    // The reverse searches answer the last matching index: the last 'a' in "abab" is 2.
    EXPECT_EQ(abab.ReverseFind('a'), 2);
    EXPECT_EQ(abab.FindOneOf("xb"), 1);
    EXPECT_EQ(abab.FindNotOneOf("a"), 1);
    EXPECT_EQ(abab.ReverseFindOneOf("a"), 2);
    EXPECT_EQ(abab.ReverseFindNotOneOf("b"), 2);
    EXPECT_EQ(abab.FindOneOf("z"), -1);
}

// The text's length, not its first zero byte, bounds a search.
TEST(TXString, SearchesReachPastAZeroByteInsideTheText)
{
    TXString s("ab");
    // The zero byte is stored as a character, making "ab", zero, "cab", of length 6.
    s << '\0' << "cab";
    ASSERT_EQ(s.GetLength(), 6u);
    EXPECT_EQ(s.Find(1, "ab"), 4);
    EXPECT_EQ(s.Find(0, "bc"), -1); // no match spans the zero byte
    EXPECT_EQ(s.Find('c', 0), 3);
    EXPECT_EQ(s.Find(5, "b"), 5);
}

TEST(TXString, InsertingARunTooLongForAnyTextLeavesItUnchanged)
{
    struct Row
    {
        uint32_t count;
        const char* expected;
    };
    // A count of 0xFFFFFFF0 or more could never fit in a text, so "ab" stays as it was and nothing
    // throws.
    const Row rows[] = {{0, "ab"}, {2, "a--b"}, {0xFFFFFFF0u, "ab"}, {0xFFFFFFFFu, "ab"}};
    for (const Row& row : rows)
    {
        TXString s("ab");
        EXPECT_NO_THROW(s.Insert(1, '-', row.count)) << row.count;
        EXPECT_STREQ(s.GetCharPtr(), row.expected) << row.count;
    }
}

TEST(TXString, UnsignedNumbersPrintAsUnsigned)
{
    struct Row
    {
        uint64_t value;
        const char* text;
    };
    // Values above the signed 64-bit maximum still print as unsigned numbers.
    const Row rows[] = {{0, "0"},
                        {4294967295u, "4294967295"},
                        {9223372036854775807u, "9223372036854775807"},
                        {9223372036854775808u, "9223372036854775808"},
                        {18446744073709551615u, "18446744073709551615"}};
    for (const Row& row : rows)
    {
        TXString s;
        s << row.value;
        EXPECT_STREQ(s.GetCharPtr(), row.text);
    }
    TXString signedValues;
    // The lowest 64-bit value prints in full, and the uint16_t 65535 prints as 65535, not -1.
    signedValues << int64_t{-9223372036854775807 - 1} << ' ' << -5 << ' ' << uint16_t{65535};
    EXPECT_STREQ(signedValues.GetCharPtr(), "-9223372036854775808 -5 65535");
}

// Replace answers the end when the last match closes the text, -1 otherwise,
// 0 for an empty text; matches never overlap and inserted text is not rescanned.
TEST(TXString, ReplaceTable)
{
    struct Row
    {
        const char* text;
        const char* find;
        const char* with;
        bool ignoreCase;
        const char* result;
        int32_t answer;
    };
    // In "abcab" with "ab" replaced by "X", the last match closes the text, so the answer is the
    // new end, 3. In "aaaa", the matches of "aa" are at 0 and 2, never overlapping, giving "aa"
    // and answer 2. The "%%" put into "%#%" is not searched again, so the answer is 5.
    const Row rows[] = {
        {"", "a", "b", false, "", 0},          {"abc", "x", "y", false, "abc", -1},
        {"abcabc", "bc", "", false, "aa", 2},  {"abcab", "ab", "X", false, "XcX", 3},
        {"aaaa", "aa", "a", false, "aa", 2},   {"aXa", "x", "--", true, "a--a", -1},
        {"%#%", "%", "%%", false, "%%#%%", 5}, {"ab", "ab", "", false, "", 0},
    };
    for (const Row& row : rows)
    {
        TXString text(row.text);
        EXPECT_EQ(text.Replace(row.find, row.with, row.ignoreCase), row.answer)
            << row.text << " " << row.find;
        EXPECT_STREQ(text.GetCharPtr(), row.result) << row.text << " " << row.find;
    }
}

TEST(TXString, EditingCases)
{
    TXString a("aaa");
    // Each 'a' becomes "aa", and the last one closes the text, so the answer is its new length 6.
    EXPECT_EQ(a.Replace("a", "aa"), 6);
    EXPECT_STREQ(a.GetCharPtr(), "aaaaaa");

    TXString b("one two one");
    b.Replace("ONE", "1", true);
    EXPECT_STREQ(b.GetCharPtr(), "1 two 1");
    // An empty search text changes nothing.
    b.Replace("", "x");
    EXPECT_STREQ(b.GetCharPtr(), "1 two 1");

    // Texts taken from the string itself stay as they were when the call began.
    TXString own("xyx");
    // The replacement "yx" is read once, so each x becomes "yx": "yx" "y" "yx".
    own.Replace("x", own.GetCharPtr() + 1);
    EXPECT_STREQ(own.GetCharPtr(), "yxyyx");
    TXString grown = Repeat('x', 130);
    grown.Replace("x", grown.GetCharPtr()); // the partition block moves as it grows
    // Each of the 130 x's becomes the original 130, giving 16900, even though the source lies in a
    // block that moves.
    EXPECT_EQ(grown.GetLength(), 130u * 130u);

    TXString c("abc");
    c.Insert(99, "XY"); // past the end: at the end
    EXPECT_STREQ(c.GetCharPtr(), "abcXY");
    // Inserting two '-' at index 1 gives "a--bcXY". Deleting them and then from index 3 to past
    // the end leaves "abc", and a delete at the length does nothing.
    c.Insert(1, '-', 2);
    EXPECT_STREQ(c.GetCharPtr(), "a--bcXY");
    c.Delete(1, 2);
    c.Delete(3, 99);
    EXPECT_STREQ(c.GetCharPtr(), "abc");
    c.Delete(3, 1);
    EXPECT_STREQ(c.GetCharPtr(), "abc");
    c.MakeReverse();
    EXPECT_STREQ(c.GetCharPtr(), "cba");
    c.MakeUpper();
    EXPECT_STREQ(c.GetCharPtr(), "CBA");
}

TEST(TXString, Trimming)
{
    // A text of blanks alone trims to "" from either side.
    const char* blanksOnly = " \t \t";
    TXString left(blanksOnly);
    left.TrimLeft();
    TXString right(blanksOnly);
    right.TrimRight();
    EXPECT_STREQ(left.GetCharPtr(), "");
    EXPECT_STREQ(right.GetCharPtr(), "");

    TXString x(" a ");
    x.TrimRight();
    EXPECT_STREQ(x.GetCharPtr(), " a");
    TXString y(" a ");
    y.TrimLeft();
    EXPECT_STREQ(y.GetCharPtr(), "a ");
}

TEST(TXString, Comparisons)
{
    const unsigned char ab[] = "\x02"
                               "ab";
    // A longer text with the same start compares greater (1), and Pascal arguments are read by
    // their length byte.
    EXPECT_EQ(TXString("ab").Compare(ab), 0);
    EXPECT_EQ(TXString("abc").Compare(ab), 1);
    EXPECT_EQ(TXString("AB").CompareNoCase(ab), 0);
    EXPECT_LT(TXString("abc").Compare("abd"), 0);
    EXPECT_EQ(TXString("ABC").CompareNoCase("abc"), 0);
    EXPECT_TRUE(TXString("x") == "x");
    EXPECT_TRUE(TXString("a") < TXString("b"));
}

TEST(TXString, NewLineConversions)
{
    // Lone CRs become CR LF pairs. A text that already holds a CR LF comes back unchanged, its
    // lone CR included.
    TXString lone("a\rb");
    lone.MacToWinNewLine();
    EXPECT_STREQ(lone.GetCharPtr(), "a\r\nb");
    TXString mixed("a\r\nb\rc");
    mixed.MacToWinNewLine();
    EXPECT_STREQ(mixed.GetCharPtr(), "a\r\nb\rc");
    TXString win("a\r\nb\r\n");
    // Each CR LF pair becomes a lone LF.
    win.WinToMacNewLine();
    EXPECT_STREQ(win.GetCharPtr(), "a\nb\n");
}

TEST(TXString, FormatKeepsTheWholeResult)
{
    const std::string longText(20000, 'w');
    TXString s;
    // The 20000 characters and the two brackets are all kept, with no fixed limit on the result.
    ASSERT_TRUE(s.Format("<%s>", longText.c_str()));
    EXPECT_EQ(s.GetLength(), 20002u);
    EXPECT_EQ(s[20001], '>');

    TXString self("abc");
    // The arguments point into the text being formatted, yet the result uses their values from
    // before the call.
    self.Format("%s-%s", self.GetCharPtr(), self.GetCharPtr());
    EXPECT_STREQ(self.GetCharPtr(), "abc-abc");

    TXString n;
    n << 42 << ' ' << -7;
    EXPECT_STREQ(n.GetCharPtr(), "42 -7");
    // itoa and atoi round-trip -12. atof skips the leading space and stops at the 'x'.
    n.itoa(-12);
    EXPECT_EQ(n.atoi(), -12);
    EXPECT_DOUBLE_EQ(TXString(" 2.5x").atof(), 2.5);
}

TEST_F(PartitionFailures, AllocationFailureLeavesTheTextUnchanged)
{
    TXString s = Repeat('p', 130);
    // The 130 'p' characters already sit in a partition block, and from here every new block
    // request fails.
    StandIn::QXMMControl::FailAllocationsAfter(0);
    const std::string more(200, 'm');
    const uint64_t failures = QXFC::TextGrowthFailures();
    // The append needs a larger block and fails, so the length stays 130 and the growth-failure
    // counter rises by one.
    s << more.c_str();
    EXPECT_EQ(s.GetLength(), 130u);
    // Counted, so that a writer building a file from texts learns one is not whole.
    EXPECT_EQ(QXFC::TextGrowthFailures(), failures + 1);
    // EnsureBufferSize and Insert both need a larger block and fail, leaving the text as it was.
    EXPECT_FALSE(s.EnsureBufferSize(500));
    s.Insert(0, more.c_str());
    EXPECT_EQ(s.GetLength(), 130u);

    // A new text of 200 characters cannot get a block. It stays empty in its inline buffer, which
    // still takes short text.
    TXString fresh(more.c_str());
    EXPECT_EQ(fresh.GetLength(), 0u);
    EXPECT_TRUE(fresh.IsInInlineArea());
    fresh << "fits inline";
    EXPECT_STREQ(fresh.GetCharPtr(), "fits inline");

    TXString formatted("kept");
    // A Format that cannot grow its text answers false and keeps the old contents.
    EXPECT_FALSE(formatted.Format("%s", more.c_str()));
    EXPECT_STREQ(formatted.GetCharPtr(), "kept");
}

TEST_F(PartitionFailures, BuffersReturnToThePartition)
{
    // Each of the texts of 300 and 600 characters takes a partition block. All of them go back
    // when the texts leave scope, so the live count returns to before.
    const long before = StandIn::QXMMControl::LiveBlocks();
    {
        TXString a = Repeat('a', 300);
        TXString b(a);
        TXString c = a + b;
        EXPECT_EQ(c.GetLength(), 600u);
    }
    EXPECT_EQ(StandIn::QXMMControl::LiveBlocks(), before);
}

class TXStringHostTest : public ModuleHostTest
{
protected:
    TXStringHostTest()
    {
        Enter();
        // Defines list 12000 with four entries: a plain word, an empty entry, a UTF-8 text and a
        // format.
        host.Resources().DefineStringList(12000, {"Hello", "",
                                                  "Gr\xC3\xB6\xC3\x9F"
                                                  "e",
                                                  "%d of %s"});
    }
};

TEST_F(TXStringHostTest, LoadsFromTheHostsStringLists)
{
    TXString s("old");
    // Indices count from 1, so 1 loads "Hello".
    EXPECT_TRUE(s.Load(12000, 1));
    EXPECT_STREQ(s.GetCharPtr(), "Hello");

    // The empty entry loads as "" and answers false when empty is allowed. With empty not allowed
    // it loads a single space and answers true.
    EXPECT_FALSE(s.Load(12000, 2, kEmptyAllowed));
    EXPECT_STREQ(s.GetCharPtr(), "");
    EXPECT_TRUE(s.Load(12000, 2, kEmptyNotAllowed));
    EXPECT_STREQ(s.GetCharPtr(), " ");

    // The UTF-8 entry is converted into the application encoding as it loads.
    EXPECT_TRUE(s.Load(12000, 3));
    EXPECT_STREQ(s.GetCharPtr(), "Gr\x9A\xA7"
                                 "e"); // in Mac Roman

    // Index 0, an index past the four entries and a negative index all fail and clear the text.
    for (short index : {0, 5, -1})
    {
        s = "old";
        EXPECT_FALSE(s.Load(12000, index)) << index;
        EXPECT_STREQ(s.GetCharPtr(), "");
    }
    EXPECT_FALSE(s.Load(999, 1));

    // Format by list and index uses entry 4 as the format.
    EXPECT_TRUE(s.Format(12000, 4, 3, "five"));
    EXPECT_STREQ(s.GetCharPtr(), "3 of five");

    // Without the GetResourceString routine, and then without gCBP at all, nothing can load.
    host.Routines().Remove<HXRow_GetResourceString>();
    EXPECT_FALSE(s.Load(12000, 1));
    gCBP = nullptr;
    EXPECT_FALSE(s.Load(12000, 1));
}

TEST_F(TXStringHostTest, LoadCutsAtTwoHundredFiftyFiveBytes)
{
    // A 300-byte entry loads cut to 255 bytes.
    host.Resources().DefineStringList(12001, {std::string(300, 'k')});
    TXString s;
    EXPECT_TRUE(s.Load(12001, 1));
    EXPECT_EQ(s.GetLength(), 255u);
}

TEST_F(TXStringHostTest, UTF8AndApplicationEncodingRoundTrip)
{
    // UTF8ToMac converts into the application encoding and MacToUTF8 converts back, giving the
    // same bytes.
    TXString s("Gr\xC3\xB6\xC3\x9F"
               "e \xE2\x84\xA2");
    ASSERT_TRUE(s.UTF8ToMac());
    EXPECT_STREQ(s.GetCharPtr(), "Gr\x9A\xA7"
                                 "e \xAA");
    // Every character three bytes long in UTF-8, with room for the terminator.
    TXString marks("\xAA\xAA\xAA");
    ASSERT_TRUE(marks.MacToUTF8());
    EXPECT_STREQ(marks.GetCharPtr(), "\xE2\x84\xA2\xE2\x84\xA2\xE2\x84\xA2");
    ASSERT_TRUE(s.MacToUTF8());
    EXPECT_STREQ(s.GetCharPtr(), "Gr\xC3\xB6\xC3\x9F"
                                 "e \xE2\x84\xA2");

    TXString delta("\xE2\x88\x86x"); // the increment sign that Mac keyboards type
    ASSERT_TRUE(delta.UTF8ToMac());
    EXPECT_STREQ(delta.GetCharPtr(), "\xC6x");

    // Bytes that are not UTF-8, and a character with no Mac Roman form, make the conversion answer
    // false and leave the text unchanged.
    TXString notUTF8("\xFF\xFE");
    EXPECT_FALSE(notUTF8.UTF8ToMac());
    EXPECT_STREQ(notUTF8.GetCharPtr(), "\xFF\xFE");
    TXString kanji("\xE6\x97\xA5"); // no Mac Roman form
    EXPECT_FALSE(kanji.UTF8ToMac());
    EXPECT_STREQ(kanji.GetCharPtr(), "\xE6\x97\xA5");
}

// In Shift-JIS, 0x82 0x61 is one character whose second byte is the code of 'a'.
TEST_F(TXStringHostTest, DoubleByteCharactersAreNeverSplit)
{
    // Under Shift-JIS, Find skips the 'a' that is the second byte of a pair and answers 3.
    // FindNoSJISCheck takes every byte alone and answers 2. ReverseFind does the same check only
    // when its flag is true.
    host.SelectTextEncoding(QXText::kEncodingShiftJIS);
    const TXString s("x\x82"
                     "a"
                     "a");
    EXPECT_EQ(s.Find('a', 0), 3);
    EXPECT_EQ(s.FindNoSJISCheck('a', 0), 2);
    EXPECT_EQ(s.ReverseFind('a', true), 3);
    EXPECT_EQ(TXString("\x82"
                       "a")
                  .ReverseFind('a', true),
              -1);
    EXPECT_EQ(TXString("\x82"
                       "a")
                  .ReverseFind('a', false),
              1);

    TXString upper("\x82"
                   "ab");
    // MakeUpper leaves the pair's second byte 'a' alone and raises only the 'b'.
    upper.MakeUpper();
    EXPECT_STREQ(upper.GetCharPtr(), "\x82"
                                     "aB");

    TXString cut("abc\x82"
                 "a");
    // Cutting at 4 would split the pair, so the whole pair is dropped and "abc" is left. Cutting
    // the pair alone at 1 leaves "".
    cut.Truncate(4);
    EXPECT_STREQ(cut.GetCharPtr(), "abc");
    TXString first("\x82"
                   "a");
    first.Truncate(1);
    EXPECT_STREQ(first.GetCharPtr(), "");

    // The second byte of a double-byte character is never one of a set.
    EXPECT_EQ(TXString("\x82"
                       "a"
                       "-a")
                  .FindOneOf("a"),
              3);

    host.SelectTextEncoding(QXText::kEncodingMacRoman);
    // In Mac Roman each byte is a character, so the 'a' at 2 is found.
    EXPECT_EQ(s.Find('a', 0), 2);
}

// A byte that leads a double-byte character is never found as a character of
// its own: not as the first byte of a pair, nor alone at the end of the text.
TEST_F(TXStringHostTest, LeadBytesAreNeverSingleCharacterMatches)
{
    host.SelectTextEncoding(QXText::kEncodingShiftJIS);
    struct Row
    {
        const char* text;
        char c;
        int32_t find, reverseFind, reverseFindUnchecked;
    };
    // A lead byte alone at the end is not matched either: in "\x81\x81\x81" the pair is bytes 0
    // and 1 and the last byte stands alone. The unchecked reverse search still finds it at 2. '@'
    // (0x40) is found only where it is not a pair's second byte.
    const Row rows[] = {
        {"\x81\x81\x81", '\x81', -1, -1, 2}, {"A\x81\x40", '\x81', -1, -1, 1},
        {"\x81\x40\x81", '\x81', -1, -1, 2}, {"\x81\x40@", '@', 2, 2, 2},
        {"A\x81\x40", '@', -1, -1, 2},
    };
    for (const Row& row : rows)
    {
        const TXString text(row.text);
        EXPECT_EQ(text.Find(row.c, 0), row.find) << testing::PrintToString(row.text);
        EXPECT_EQ(text.ReverseFind(row.c, true), row.reverseFind) << testing::PrintToString(row.text);
        EXPECT_EQ(text.ReverseFind(row.c, false), row.reverseFindUnchecked)
            << testing::PrintToString(row.text);
    }
    host.SelectTextEncoding(QXText::kEncodingMacRoman);
    // In Mac Roman, 0x81 is an ordinary character found at 0.
    EXPECT_EQ(TXString("\x81\x81\x81").Find('\x81', 0), 0);
}

// In Shift-JIS, 0x83 0x5C is one character whose second byte is the code of '\\'.
TEST_F(TXStringHostTest, SearchAndReplaceNeverMatchAtATrailByte)
{
    host.SelectTextEncoding(QXText::kEncodingShiftJIS);
    // The path bytes are 'C', ':', '\\', the pair 83 5C, '\\' and 'x', at indices 0 to 6.
    const TXString path("C:\\\x83\x5C\\x");
    struct Row
    {
        const char* what;
        uint32_t start;
        int32_t at;
    };
    // From index 3, the 0x5C at 4 is the pair's second byte, so the next '\\' found is at 5. A
    // needle that starts at 4, or a lone 0x83 that would end inside the pair, never matches.
    const Row finds[] = {{"\\", 0, 2},  {"\\", 3, 5},       {"\x5C\\", 0, -1}, {"\x83", 0, -1},
                         {"\\x", 0, 5}, {"\x83\x5C", 0, 3}, {"\x5C", 3, 5}};
    for (const Row& row : finds)
        EXPECT_EQ(path.Find(row.start, row.what), row.at) << row.what << " from " << row.start;
    EXPECT_EQ(path.Find(0, "\\X", true), 5);
    // After a run of lead-capable bytes, the run's start decides.
    EXPECT_EQ(TXString("\x83\x83\x5C\\").Find('\\', 0), 2);
    // Pairs are counted from the run's start: (83 83) then (83 5C), so only the '\\' at 4 stands
    // alone.
    EXPECT_EQ(TXString("\x83\x83\x83\x5C\\").Find('\\', 0), 4);
    EXPECT_EQ(TXString("\x83\x83\x83\x5C\\").Find(0, "\\"), 4);
    // A needle whose last byte can lead: the match must still end a character.
    EXPECT_EQ(TXString("\x83\x83x").Find(0, "\x83\x83"), 0);
    EXPECT_EQ(TXString("x\x83\x83\x83\x83").Find(0, "\x83\x83"), 1);
    // From index 1, the match would start on the second byte of the pair at 0. In "x\x83\x83" the
    // match "x\x83" would end on a lead byte, so it does not count.
    EXPECT_EQ(TXString("\x83\x83\x83").Find(1, "\x83\x83"), -1);
    EXPECT_EQ(TXString("x\x83\x83").Find(0, "x\x83"), -1);
    EXPECT_EQ(path.Find('\\', 3), 5);
    EXPECT_EQ(path.ReverseFind('\\'), 5);

    TXString replaced(path);
    // Only the two separate backslashes are replaced, and the pair's 0x5C stays.
    replaced.Replace("\\", "/");
    EXPECT_STREQ(replaced.GetCharPtr(), "C:/\x83\x5C/x");

    struct SetRow
    {
        const char* text;
        const char* set;
        int32_t oneOf, notOneOf, reverseOneOf, reverseNotOneOf;
    };
    // Set searches skip a pair's second byte: in the first row the '\\' is found at 2, not 1. The
    // whole pair counts as not in the set, and the reverse searches report it at its last byte.
    const SetRow sets[] = {
        {"\x83\x5C\\", "\\", 2, 0, 2, 1},
        {"\\\x83\x5C", "\\", 0, 1, 0, 2},
        {"a\x83\x5C", "a\\", 0, 1, 0, 2},
        {"\x83\x5C", "\\", -1, 0, -1, 1},
    };
    for (const SetRow& row : sets)
    {
        const TXString text(row.text);
        EXPECT_EQ(text.FindOneOf(row.set), row.oneOf) << row.text;
        EXPECT_EQ(text.FindNotOneOf(row.set), row.notOneOf) << row.text;
        EXPECT_EQ(text.ReverseFindOneOf(row.set), row.reverseOneOf) << row.text;
        EXPECT_EQ(text.ReverseFindNotOneOf(row.set), row.reverseNotOneOf) << row.text;
    }
    TXString trimmed("\x83\x5C\x83\x20 ");
    // Only the trailing space goes, and the 0x20 that ends the 83 20 pair stays.
    trimmed.TrimRight();
    EXPECT_STREQ(trimmed.GetCharPtr(), "\x83\x5C\x83\x20");

    // A single-byte encoding takes every byte as a character.
    host.SelectTextEncoding(QXText::kEncodingMacRoman);
    // In Mac Roman the 0x5C at 4 is a character of its own and is found.
    EXPECT_EQ(path.Find(3, "\x5C"), 4);
    EXPECT_EQ(path.FindOneOf("\\"), 2);
    EXPECT_EQ(TXString("\x83\x5C").FindOneOf("\\"), 1);
}

TEST_F(TXStringHostTest, DoubleByteTextConvertsToAndFromUTF8)
{
    host.SelectTextEncoding(QXText::kEncodingShiftJIS);
    TXString s("\xE6\x97\xA5\xE6\x9C\xAC"); // two kanji
    ASSERT_TRUE(s.UTF8ToMac());
    // The two characters are stored as two Shift-JIS pairs. The '{' (0x7B) search skips the pair
    // byte at 3 and answers -1.
    EXPECT_STREQ(s.GetCharPtr(), "\x93\xFA\x96\x7B");
    EXPECT_EQ(s.Find('{', 0), -1);
    ASSERT_TRUE(s.MacToUTF8());
    EXPECT_STREQ(s.GetCharPtr(), "\xE6\x97\xA5\xE6\x9C\xAC");
}
