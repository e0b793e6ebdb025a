/*
 * Tests free helpers that copy, append, insert, delete, compare and format both Pascal strings (a
 * length byte followed by at most 255 characters) and C strings, always within a given capacity.
 * The plain tests need no host. HostComparisonTest enters the module host, whose routines supply
 * the case-insensitive and system-order comparisons. The later steps remove one routine or clear
 * gCBP to show what answers without them.
 */
#include "Framework/Base/StringFunctions.h"

#include "Framework/Base/PStr.h"
#include "Framework/Base/TXString.h"
#include "Framework/Base/TextEncoding.h"
#include "Support/ModuleHost.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Builds a std::string from a Pascal string's length byte and the characters after it.
std::string Pascal(const unsigned char* p)
{
    return std::string(reinterpret_cast<const char*>(p) + 1, p[0]);
}
} // namespace

TEST(StringFunctions, CopyStaysWithinCapacityAnd255Characters)
{
    const std::string text300(300, 't');
    unsigned char big[512];
    // 300 characters fit in 512 bytes, but a length byte cannot exceed 255, so both the C-string
    // copy and the counted copy stop at 255.
    StringCopy(text300.c_str(), big, sizeof big);
    EXPECT_EQ(big[0], 255);
    StringCopy(text300.data(), 300, big, sizeof big);
    EXPECT_EQ(big[0], 255);

    unsigned char small[4] = {9, 9, 9, 9};
    // A 4-byte Pascal buffer has one length byte and room for 3 characters.
    StringCopy("abcdef", small, sizeof small);
    EXPECT_EQ(Pascal(small), "abc");
    const unsigned char pabcdef[] = "\x06"
                                    "abcdef";
    StringCopy(pabcdef, small, sizeof small);
    EXPECT_EQ(Pascal(small), "abc");

    // For a C buffer the capacity includes the terminator, so 4 bytes hold "abc". A null source
    // gives "", and a capacity of 0 writes nothing, so the earlier "" stays.
    char c[4];
    StringCopy(pabcdef, c, sizeof c);
    EXPECT_STREQ(c, "abc");
    StringCopy("xy", c, sizeof c);
    EXPECT_STREQ(c, "xy");
    StringCopy("raw bytes", 3, c, sizeof c);
    EXPECT_STREQ(c, "raw");
    StringCopy(static_cast<const char*>(nullptr), c, sizeof c);
    EXPECT_STREQ(c, "");
    StringCopy("untouched", c, 0);
    EXPECT_STREQ(c, "");
}

TEST(StringFunctions, AppendStaysWithinCapacity)
{
    // An 8-byte Pascal buffer holds 7 characters, so "abc" plus "defghij" is cut to "abcdefg".
    unsigned char p[8] = {3, 'a', 'b', 'c'};
    StringCat(p, "defghij", sizeof p);
    EXPECT_EQ(Pascal(p), "abcdefg");
    StringCat(p, "x", sizeof p); // length + 1 already equals the capacity
    EXPECT_EQ(Pascal(p), "abcdefg");

    // A length of 250 plus 10 would be 260, so it is pinned at 255.
    unsigned char q[300] = {250};
    StringCat(q, "0123456789", sizeof q);
    EXPECT_EQ(q[0], 255);

    char c[8] = "ab";
    // The C-source append answers c, while the Pascal-source overload answers d + 2, where the
    // appended "cd" begins.
    EXPECT_EQ(StringCat(c, "cdefghij", sizeof c), c);
    EXPECT_STREQ(c, "abcdefg");
    char d[8] = "ab";
    const unsigned char pcd[] = "\x02"
                                "cd";
    EXPECT_EQ(StringCat(d, pcd, sizeof d), d + 2);
    EXPECT_STREQ(d, "abcd");
    // The counted append takes only 2 of the 3 characters of "xyz".
    StringCat(d, "xyz", 2, sizeof d);
    EXPECT_STREQ(d, "abcdxy");
}

TEST(StringFunctions, InsertAndDelete)
{
    unsigned char text[256] = {250};
    std::memset(text + 1, 'x', 250);
    const unsigned char ten[] = "\x0a"
                                "0123456789";
    // Positions count from 1. Only 5 of the ten digits fit before 250 characters reach 255, so the
    // text becomes "01234" followed by the x's.
    StringInsert(ten, text, 1);
    EXPECT_EQ(text[0], 255);
    EXPECT_EQ(Pascal(text).substr(0, 6), "01234x");

    unsigned char abc[8] = {3, 'a', 'b', 'c'};
    const unsigned char xy[] = "\x02"
                               "xy";
    StringInsert(xy, abc, 99); // past the end: at the end
    EXPECT_EQ(Pascal(abc), "abcxy");
    // Position 0 is not a position, so the text stays unchanged.
    StringInsert(xy, abc, 0);
    EXPECT_EQ(Pascal(abc), "abcxy");

    unsigned char del[8] = {3, 'a', 'b', 'c'};
    // The Pascal delete also counts positions from 1, so position 2 is 'b'. A count past the end
    // is trimmed, and position 0 or a position past the length deletes nothing.
    StringDelete(del, 2, 1);
    EXPECT_EQ(Pascal(del), "ac");
    unsigned char del2[8] = {3, 'a', 'b', 'c'};
    StringDelete(del2, 2, 5);
    EXPECT_EQ(Pascal(del2), "a");
    StringDelete(del2, 0, 1);
    StringDelete(del2, 2, 1);
    EXPECT_EQ(Pascal(del2), "a");

    char c[] = "abcdef";
    // The C form counts from 0, so deleting from index 2 leaves "ab". Index 3 is past the new
    // length and changes nothing.
    StringDelete(c, 2, 99);
    EXPECT_STREQ(c, "ab");
    StringDelete(c, 3, 1);
    EXPECT_STREQ(c, "ab");
}

TEST(StringFunctions, EqualityOfBothForms)
{
    const unsigned char ab[] = "\x02"
                               "ab";
    const unsigned char abc[] = "\x03"
                                "abc";
    // Equality needs equal lengths as well as equal characters in either form, and a null C string
    // equals "".
    EXPECT_TRUE(StringEqual(ab, ab));
    EXPECT_FALSE(StringEqual(ab, abc));
    EXPECT_TRUE(StringEqual(ab, "ab"));
    EXPECT_FALSE(StringEqual(ab, "abc"));
    EXPECT_FALSE(StringEqual(abc, "ab"));
    EXPECT_TRUE(StringEqual(static_cast<const char*>(nullptr), ""));
}

TEST(StringFunctions, CaseInsensitiveCompare)
{
    // The answers are exactly -1, 0 or 1, and a prefix sorts before the longer text.
    EXPECT_EQ(stricmp("abc", "ABD"), -1);
    EXPECT_EQ(stricmp("ab", "abc"), -1);
    EXPECT_EQ(stricmp("abc", "ab"), 1);
    EXPECT_EQ(stricmp("ABC", "abc"), 0);
    EXPECT_EQ(strnicmp("abc", "abd", 2), 0);
    EXPECT_EQ(strnicmp("abc", "abd", 3), -1);
    // Only ASCII letters fold; every other byte compares as a signed byte.
    EXPECT_EQ(stricmp("_", "a"), 1);
    // Letters fold to upper case: 'a' becomes 'A' (0x41), so '_' (0x5F) sorts after it, while '['
    // (0x5B) and '{' (0x7B) compare as they are.
    EXPECT_EQ(stricmp("[", "{"), -1);
    EXPECT_EQ(stricmp("`", "@"), 1);
    EXPECT_EQ(stricmp("\xC3\xA9", "\xC3\x89"), 1);
    // As a signed byte, 0xC3 is -61, which is below 'A'.
    EXPECT_EQ(stricmp("\xC3", "a"), -1);
    EXPECT_EQ(stricmp("Zz", "zZ"), 0);
    EXPECT_EQ(stricmp("", "\xC3"), -1); // an end sorts first, even before a negative byte
    EXPECT_EQ(stricmp("\xC3", ""), 1);
    EXPECT_EQ(stricmp("abc", "abc"), 0);
    EXPECT_EQ(strnicmp("ab", "abc", 2), 0);
    EXPECT_EQ(strnicmp("a", "B", 0), 0);
    // A null string counts as empty.
    EXPECT_EQ(stricmp(nullptr, "a"), -1);
    EXPECT_EQ(stricmp(nullptr, ""), 0);
}

TEST(StringFunctions, PrintingIsBoundedByTheOutput)
{
    char c[8];
    // The answer is the full length 10, but only 7 characters and the terminator are written into
    // the 8-byte c.
    EXPECT_EQ(psprintf(c, "%s", "0123456789"), 10);
    EXPECT_STREQ(c, "0123456");
    unsigned char p[6];
    // A 6-byte Pascal output keeps the 5 characters "123-4".
    psprintf(p, "%d-%d", 123, 456);
    EXPECT_EQ(Pascal(p), "123-4");
    unsigned char big[300];
    const std::string long300(300, 'l');
    psprintf(big, sizeof big, "%s", long300.c_str());
    EXPECT_EQ(big[0], 255);
    // A Pascal format is read by its length byte, here the three characters "<%d".
    const unsigned char format[] = "\x03"
                                   "<%d";
    psprintf(c, sizeof c, format, 5);
    EXPECT_STREQ(c, "<5");

    PStr<15> small;
    // Format answers the full length 26 while keeping only the 15 characters that fit.
    EXPECT_EQ(small.Format("%s", "a text longer than fifteen"), 26);
    EXPECT_EQ(small.GetLength(), 15u);
    EXPECT_EQ(Pascal(small), "a text longer t");
}

TEST(StringFunctions, FixedStringMid)
{
    // Mid counts from 1: start 2 is 'b' and the result is cut at the end. Start 0 acts as 1 and
    // never takes the length byte. A start past the length gives "".
    const PStr<255> abcde("abcde");
    EXPECT_EQ(Pascal(abcde.Mid(2, 10)), "bcde");
    EXPECT_EQ(Pascal(abcde.Mid(0, 2)), "ab"); // not the length byte
    EXPECT_EQ(Pascal(abcde.Mid(6, 1)), "");
    EXPECT_EQ(Pascal(abcde.Mid(5, 1)), "e");
}

class HostComparisonTest : public ModuleHostTest
{
protected:
    HostComparisonTest() { Enter(); }
};

TEST_F(HostComparisonTest, TheHostComparesByMode)
{
    const unsigned char pABC[] = "\x03"
                                 "ABC";
    // These comparisons go through the host's routines, which fold case across both string forms.
    EXPECT_TRUE(StringEqualIgnoringCase(pABC, "abc"));
    EXPECT_TRUE(StringEqualIgnoringCase("abc", "ABC"));
    EXPECT_FALSE(StringEqualIgnoringCase("abc", "abd"));
    EXPECT_EQ(StringCompareIgnoringCase(pABC, "abc"), 0);
    EXPECT_LT(StringCompare("abc", "abd"), 0);
    // The case-sensitive compare tells "ABC" from "abc".
    EXPECT_NE(StringCompare(pABC, "abc"), 0);
    EXPECT_EQ(StringCompare(pABC, pABC), 0);
    // Mac Roman: the accented capital and small letter match ignoring case.
    EXPECT_TRUE(StringEqualIgnoringCase("\x83", "\x8E"));

    // Once the host's CStringEqual routine is removed, even equal texts compare unequal. With gCBP
    // cleared entirely, a local comparison that folds case answers instead.
    host.Routines().Remove<HXRow_CStringEqual>();
    EXPECT_FALSE(StringEqualIgnoringCase("abc", "abc")); // the call's default
    gCBP = nullptr;
    EXPECT_TRUE(StringEqualIgnoringCase("abc", "ABC"));
    EXPECT_GT(StringCompare("b", "a"), 0);
}

TEST_F(HostComparisonTest, SystemOrderOfNames)
{
    const unsigned char a[] = "\x01"
                              "a";
    const unsigned char A[] = "\x01"
                              "A";
    // A null name sorts after any name, and an empty text sorts after "x". Case is ignored, and
    // the digits in "Item 9" and "item 10" compare by their value, so 9 comes first.
    EXPECT_EQ(OSStringCompare(nullptr, a), 1);
    EXPECT_EQ(OSStringCompare(a, nullptr), -1);
    EXPECT_EQ(OSStringCompare(nullptr, nullptr), 0);
    EXPECT_EQ(OSStringCompare(a, A), 0);
    EXPECT_EQ(OSTXStringCompare(TXString(""), TXString("x")), 1);
    EXPECT_EQ(OSTXStringCompare(TXString("x"), TXString("")), -1);
    EXPECT_EQ(OSTXStringCompare(TXString("Item 9"), TXString("item 10")), -1);
    // Accents count only between texts that are otherwise equal.
    EXPECT_EQ(OSTXStringCompare(TXString("caf\x8E"), TXString("cafg")), -1);
    EXPECT_EQ(OSTXStringCompare(TXString("cafe"), TXString("caf\x8E")), -1);
    // Accent case folds as well, so these two texts are equal.
    EXPECT_EQ(OSTXStringCompare(TXString("caf\x8E"), TXString("CAF\x83")), 0);
    EXPECT_EQ(OSTXStringCompare(TXString("b"), TXString("a")), 1);
}
