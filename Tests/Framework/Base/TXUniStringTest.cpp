/*
 * Checks the text-encoding free functions and the TXUniString and TXUniStringArray classes by
 * comparing exact UTF-16 results. Two local helpers link the types. U reinterprets char16_t
 * literals as the unsigned short units the functions take. Text turns a TXUniString back into a
 * std::u16string, so whole strings can be compared. The cases cover conversion to and from 8-bit
 * encodings, converter reuse, cluster-aware copying and editing, Unicode-aware equality and
 * search, capacity growth, formatting, and array editing and lookup.
 */
#include "Framework/Base/TXUniString.h"

#include "Framework/Base/TXString.h"
#include "Framework/Base/TXUniStringArray.h"
#include "Framework/Base/TextEncoding.h"
#include "Support/ModuleHost.h"
#include "TextServices/TextServicesControl.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// UTF-16 literals as the host interface's unit type.
const unsigned short* U(const char16_t* text)
{
    return reinterpret_cast<const unsigned short*>(text);
}

std::u16string Text(const TXUniString& s)
{
    // Built from GetData and GetLength rather than a terminator, so embedded zero units and unused
    // buffer space can't change the comparison.
    return std::u16string(reinterpret_cast<const char16_t*>(s.GetData()), s.GetLength());
}
} // namespace

TEST(TextEncoding, ConversionsToAndFromUTF16)
{
    unsigned short units[16];
    // n starts at 99 so the next check proves the call wrote 0 rather than leaving n alone.
    uint32_t n = 99;
    EXPECT_TRUE(StringToUnicode(0x7777, "", units, 16, &n)); // nothing to convert: any encoding
    EXPECT_EQ(n, 0u);
    // The same encoding value fails once there is text, so the empty-input success above happens
    // before the encoding is looked up.
    EXPECT_FALSE(StringToUnicode(0x7777, "a", units, 16, &n));

    ASSERT_TRUE(StringToUnicode(QXText::kEncodingMacRoman, "caf\x8E", units, 16, &n));
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(units)), u"caf\u00E9");
    // A text that fits exactly, terminator included.
    ASSERT_TRUE(StringToUnicode(QXText::kEncodingMacRoman, "abc", units, 4, &n));
    // Four units hold "abc" plus its terminator; "abcd" needs five, so the next call fails, and
    // the output is still terminated at the reported count n.
    EXPECT_EQ(n, 3u);
    EXPECT_FALSE(StringToUnicode(QXText::kEncodingMacRoman, "abcd", units, 4, &n));
    EXPECT_EQ(units[n], 0);

    char out[16];
    ASSERT_TRUE(UnicodeToString(QXText::kEncodingMacRoman, U(u"caf\u00E9 \u65E5"), out, 16, &n));
    EXPECT_STREQ(out, "caf\x8E ?"); // no Mac Roman form: a fallback

    // Mac Roman as the platform has it: 0xC6 is the increment sign and 0xF0 the Apple logo.
    ASSERT_TRUE(UnicodeToString(QXText::kEncodingMacRoman, U(u"\u2206x\uF8FF\u0394"), out, 16, &n));
    EXPECT_STREQ(out, "\xC6x\xF0\xC6");
    for (uint32_t encoding : {QXText::kEncodingMacRoman, QXText::kEncodingMacIcelandic})
    {
        ASSERT_TRUE(StringToUnicode(encoding, "\xC6\xF0", units, 16, &n));
        EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(units)), u"\u2206\uF8FF");
    }

    unsigned char pascal[4];
    // The unsigned char overload writes a length-prefixed string: byte 0 holds the count and at
    // most size-1 = 3 bytes follow, so "0123456789" is cut to "012", n is 3 and the call reports
    // failure.
    EXPECT_FALSE(UnicodeToString(QXText::kEncodingMacRoman, U(u"0123456789"), pascal, sizeof pascal, &n));
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pascal + 1), 3), "012");
    EXPECT_FALSE(
        UnicodeToString(QXText::kEncodingMacRoman, U(u"0"), static_cast<unsigned char*>(nullptr), 4, &n));

    // A length-prefixed text is as long as its length byte says, zero bytes included.
    const unsigned char withZero[] = {3, 'a', 0, 'b', 'c'};
    // The length byte 3 is what counts, so 'a', 0 and 'b' are converted and the terminator lands
    // at units[3]; the comparison takes 4 units to include it.
    ASSERT_TRUE(StringToUnicode(QXText::kEncodingMacRoman, withZero, units, 16, &n));
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(units), 4), std::u16string(u"a\0b\0", 4));

    ASSERT_TRUE(UnicodeToString(QXText::kEncodingShiftJIS, U(u"\u65E5\u672C"), out, 16, &n));
    EXPECT_STREQ(out, "\x93\xFA\x96\x7B");
    ASSERT_TRUE(StringToUnicode(QXText::kEncodingShiftJIS, "\x93\xFA\x96\x7B", units, 16, &n));
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(units)), u"\u65E5\u672C");
}

// Making a converter costs far more than a conversion: one per encoding serves every call.
TEST(TextEncoding, AlternatingEncodingsReuseTheirConverters)
{
    const uint32_t encodings[] = {QXText::kEncodingMacRoman, QXText::kEncodingShiftJIS};
    const char* expected[] = {"caf\x8E", "caf?"};
    char out[16];
    uint32_t n = 0;
    for (uint32_t encoding : encodings)
        ASSERT_TRUE(UnicodeToString(encoding, U(u"caf\u00E9"), out, sizeof out, &n));
    // Read only after one warm-up conversion per encoding, so both converters already exist and
    // the twenty alternating calls below must not raise the count.
    const size_t before = StandIn::TextControl::ConvertersMade();
    for (int round = 0; round < 10; ++round)
        for (size_t i = 0; i < 2; ++i)
        {
            ASSERT_TRUE(UnicodeToString(encodings[i], U(u"caf\u00E9"), out, sizeof out, &n));
            EXPECT_STREQ(out, expected[i]);
        }
    EXPECT_EQ(StandIn::TextControl::ConvertersMade(), before);
}

TEST(TextEncoding, CopyNeverSplitsAClusterAndNeedsRoom)
{
    const unsigned short* text = U(u"ae\u0301x"); // e with a combining acute accent
    unsigned short out[4] = {7, 7, 7, 7};
    // The size is in bytes: 6 bytes are 3 units, one kept for the terminator, and the next two
    // units would split e from its accent, so only "a" fits; 8 bytes fit a, e, U+0301 and the
    // terminator.
    StringCopy(text, out, 3 * 2);
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(out)), u"a");
    StringCopy(text, out, 4 * 2);
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(out)), u"ae\u0301");
    unsigned short none[1] = {7};
    // One byte can't hold even a terminator, so the buffer is left untouched.
    StringCopy(text, none, 1); // room for less than one unit
    EXPECT_EQ(none[0], 7);

    uint32_t at = 0;
    // Offset 2 is the accent inside the cluster at units 1..3, so the forward search gives 3 and
    // the backward search gives 1; offset 9, past the 4-unit length, gives the end, 4.
    EXPECT_TRUE(FindCharClusterBreak(text, 4, 2, true, &at));
    EXPECT_EQ(at, 3u);
    EXPECT_TRUE(FindCharClusterBreak(text, 4, 2, false, &at));
    EXPECT_EQ(at, 1u);
    EXPECT_TRUE(FindCharClusterBreak(text, 4, 9, false, &at));
    EXPECT_EQ(at, 4u);
}

TEST(TextEncoding, UnicodeEquality)
{
    // Precomposed and decomposed forms compare equal, and so do full-width and plain letters; the
    // last argument only turns on case folding, and punctuation still counts.
    EXPECT_TRUE(StringEqual(U(u"\u00E9"), U(u"e\u0301"), false));
    EXPECT_TRUE(StringEqual(U(u"\uFF21"), U(u"A"), false)); // full-width A
    EXPECT_FALSE(StringEqual(U(u"a"), U(u"A"), false));
    EXPECT_TRUE(StringEqual(U(u"a"), U(u"A"), true));
    EXPECT_FALSE(StringEqual(U(u"a-b"), U(u"ab"), false));
    EXPECT_TRUE(StringEqual(U(u""), U(u""), false));
    EXPECT_FALSE(StringEqual(U(u""), U(u"a"), true));
}

TEST(TXUniString, GrowsInStepsOfSixteen)
{
    // Capacity counts units including the terminator. Fifteen x plus the terminator fill 16, the
    // sixteenth x needs 17 and capacity steps to 32. FreeExtra trims to length+1 = 17, and Clear
    // leaves room for the terminator alone.
    TXUniString s;
    EXPECT_EQ(s.GetCapacity(), 16u);
    s.Append(u'x', 15);
    EXPECT_EQ(s.GetCapacity(), 16u);
    s.Append(u'x', 1);
    EXPECT_EQ(s.GetCapacity(), 32u);
    s.FreeExtra();
    EXPECT_EQ(s.GetCapacity(), 17u);
    s.Clear();
    EXPECT_EQ(s.GetCapacity(), 1u);
}

TEST(TXUniString, FromEightBitText)
{
    // 8-bit text is read as Mac Roman by default; the literal is split because a hex escape would
    // otherwise swallow the following 'e'.
    const TXUniString s("Gr\x9A\xA7"
                        "e"); // Mac Roman
    EXPECT_EQ(Text(s), u"Gr\u00F6\u00DFe");
    EXPECT_EQ(s.GetCapacity(), 16u);
    const unsigned char pascal[] = "\x02"
                                   "ok";
    // The unsigned char constructor takes the first byte as the length, so only "ok" is read.
    EXPECT_EQ(Text(TXUniString(pascal)), u"ok");
    EXPECT_EQ(Text(TXUniString(TXString("txt"))), u"txt");
    EXPECT_EQ(Text(TXUniString(QXText::kEncodingShiftJIS, "\x93\xFA")), u"\u65E5");
}

TEST(TXUniString, EditsKeepClustersWhole)
{
    TXUniString s(U(u"ae\u0301z"));
    // Cutting at 2 would separate e from its accent, so the cut moves back to the cluster start.
    s.Truncate(2);
    EXPECT_EQ(Text(s), u"a");

    TXUniString t(U(u"ae\u0301z"));
    unsigned short out[3];
    uint32_t n = 0;
    // Three units leave room for two plus the terminator, but the second would split the cluster,
    // so one unit is copied; with no room, none is copied.
    t.GetValue(out, 3, &n);
    EXPECT_EQ(n, 1u);
    t.GetValue(out, 0, &n);
    EXPECT_EQ(n, 0u);

    // Inserting at 2 would land inside the cluster, so the text goes after it; an index past the
    // end appends. Delete starting on e removes the whole cluster, and a start past the end
    // changes nothing.
    t.Insert(2, U(u"-"));
    EXPECT_EQ(Text(t), u"ae\u0301-z");
    t.Insert(99, U(u"!"));
    EXPECT_EQ(Text(t), u"ae\u0301-z!");
    t.Delete(1, 1);
    EXPECT_EQ(Text(t), u"a-z!");
    t.Delete(9, 1);
    EXPECT_EQ(Text(t), u"a-z!");
    EXPECT_EQ(Text(TXUniString(U(u"ae\u0301z")).Mid(1, 1)), u"e\u0301");
    EXPECT_EQ(Text(TXUniString(U(u"abc")).Mid(5, 1)), u"");
    // UINT32_MAX as the length means up to the end; the short result starts again at the default
    // capacity of 16.
    const TXUniString rest = TXUniString(U(u"abcdef")).Mid(2, UINT32_MAX); // to the end
    EXPECT_EQ(Text(rest), u"cdef");
    EXPECT_EQ(rest.GetCapacity(), 16u);
}

TEST(TXUniString, SearchAndReplace)
{
    const TXUniString s(U(u"One two one"));
    uint32_t from = 0;
    uint32_t to = 0;
    // A match is reported as the range [from, to). Case-sensitive "one" skips "One" and gives
    // 8..11; ignoring case gives 0. A failed search sets from to the length and to to 0.
    ASSERT_TRUE(s.Find(U(u"one"), 0, false, &from, &to));
    EXPECT_EQ(from, 8u);
    EXPECT_EQ(to, 11u);
    ASSERT_TRUE(s.Find(U(u"one"), 0, true, &from, &to));
    EXPECT_EQ(from, 0u);
    EXPECT_FALSE(s.Find(U(u"one"), 9, false, &from, &to));
    EXPECT_EQ(from, s.GetLength());
    EXPECT_EQ(to, 0u);

    // The flag after the character picks the direction. With false the search runs backward from
    // the unit before the start: from 8 it finds 'o' at 6, and from 0 it finds nothing. With true
    // it runs forward and finds 'e' at 10.
    EXPECT_FALSE(s.Find(u'o', false, 0, false, &from, &to));
    ASSERT_TRUE(s.Find(u'o', false, 8, false, &from, &to));
    EXPECT_EQ(from, 6u);
    ASSERT_TRUE(s.Find(u'e', true, 3, false, &from, &to));
    EXPECT_EQ(from, 10u);

    TXUniString a(U(u"aaa"));
    // The search resumes after each inserted text, so "a" to "aa" doubles the three letters once
    // instead of repeating forever.
    EXPECT_TRUE(a.Replace(U(u"a"), U(u"aa")));
    EXPECT_EQ(Text(a), u"aaaaaa");
    TXUniString b(U(u"caf\u00E9 cafe\u0301"));
    // Both the precomposed and the decomposed form of the search text are replaced.
    b.Replace(U(u"caf\u00E9"), U(u"x"));
    EXPECT_EQ(Text(b), u"x x");
    // An empty search text makes Replace return false.
    EXPECT_FALSE(b.Replace(U(u""), U(u"y")));
}

// A match inside a character cluster cannot be cut out: it is left, and the search goes on.
TEST(TXUniString, ReplaceAlwaysAdvances)
{
    struct Row
    {
        const char16_t* text;
        const char16_t* find;
        const char16_t* with;
        const char16_t* expected;
    };
    // Rows 1 to 3 leave accents that sit inside a cluster; row 4 removes both bare a's but keeps
    // the accent's cluster. Replace returns true even when nothing changed.
    const Row rows[] = {
        {u"e\u0301x", u"\u0301", u"", u"e\u0301x"},
        {u"e\u0301x", u"\u0301", u"y", u"e\u0301x"},
        {u"e\u0301x\u0301", u"\u0301", u"", u"e\u0301x\u0301"},
        {u"ab\u0301ab", u"a", u"", u"b\u0301b"},
        {u"aXa", u"a", u"", u"X"},
    };
    for (const Row& row : rows)
    {
        TXUniString s(U(row.text));
        EXPECT_TRUE(s.Replace(U(row.find), U(row.with)));
        EXPECT_EQ(Text(s), std::u16string(row.expected));
    }
}

TEST(TXUniString, TrimCaseCompareAndNumbers)
{
    TXUniString blanks(U(u" \t\u3000 "));
    // Trimming removes tabs, ideographic spaces and no-break spaces along with plain spaces.
    blanks.TrimRight();
    EXPECT_EQ(Text(blanks), u"");
    TXUniString x(U(u" \u00A0x "));
    x.TrimLeft();
    EXPECT_EQ(Text(x), u"x ");

    TXUniString c(U(u"stra\u00DFe \u00E9"));
    // é changes case both ways, while ß is left as it is.
    c.MakeUpper();
    EXPECT_EQ(Text(c), u"STRA\u00DFE \u00C9");
    c.MakeLower();
    EXPECT_EQ(Text(c), u"stra\u00DFe \u00E9");

    // Compare returns exactly -1, 0 or 1, and non-empty text sorts after empty; true as the second
    // argument ignores case.
    EXPECT_EQ(TXUniString(U(u"abc")).Compare(TXUniString()), 1);
    EXPECT_EQ(TXUniString().Compare(TXUniString()), 0);
    EXPECT_EQ(TXUniString(U(u"abc")).Compare(TXUniString(U(u"abd"))), -1);
    EXPECT_EQ(TXUniString(U(u"ABC")).Compare(TXUniString(U(u"abc")), true), 0);
    EXPECT_TRUE(TXUniString(U(u"\u00E9")).IsEqual(U(u"e\u0301"), 2));

    // atoi skips leading spaces, reads the sign and digits, and stops at the first other
    // character.
    EXPECT_EQ(TXUniString(U(u"  -42x")).atoi(), -42);
    TXUniString n(U(u"n="));
    n << 1234;
    EXPECT_EQ(Text(n), u"n=1234");
    EXPECT_EQ(Text(TXUniString(U(u"a")) + u'b' + TXUniString(U(u"c"))), u"abc");
}

TEST(TXUniString, FormatsWithEightBitAndUTF16Arguments)
{
    TXUniString s;
    // %s takes 8-bit text, read as Mac Roman as the next case shows, and %S takes UTF-16 units;
    // width, precision and left-justify flags apply to both.
    ASSERT_TRUE(s.Format(U(u"%d|%5.1f|%-4s|%S|%c|%x|%%"), 42, 3.14159, "ab", U(u"\u65E5"), 'z', 255u));
    EXPECT_EQ(Text(s), u"42|  3.1|ab  |\u65E5|z|ff|%");
    ASSERT_TRUE(s.Format("%s!", "caf\x8E"));
    EXPECT_EQ(Text(s), u"caf\u00E9!");
    ASSERT_TRUE(s.Format(U(u"%*d|%ld|%lld|%.2s"), 4, 7, 1234567890123L, 5LL, "xyz"));
    EXPECT_EQ(Text(s), u"   7|1234567890123|5|xy");

    const std::string big(50000, 'b');
    // The 50000-character argument shows that output length isn't capped.
    ASSERT_TRUE(s.Format(U(u"%s."), big.c_str()));
    EXPECT_EQ(s.GetLength(), 50001u);

    TXUniString kept(U(u"kept"));
    // An unknown conversion or a positional argument makes Format fail and leaves the earlier text
    // in place.
    EXPECT_FALSE(kept.Format(U(u"%q")));
    EXPECT_FALSE(kept.Format(U(u"%1$d"), 3));
    EXPECT_EQ(Text(kept), u"kept");
}

TEST(TXUniStringArray, AppendEraseFindAndRecycle)
{
    TXUniStringArray a(0, 0);
    for (const char16_t* text : {u"one", u"two", u"three", u"four", u"five"})
        ASSERT_TRUE(a.Append(U(text)));
    EXPECT_EQ(a.GetSize(), 5u);
    // Five appends to an array made with (0, 0) give a capacity of 10; Erase(1, 2) shifts the
    // later items down but keeps the capacity.
    EXPECT_EQ(a.GetCapacity(), 10u);
    a.Erase(1, 2);
    ASSERT_EQ(a.GetSize(), 3u);
    EXPECT_EQ(Text(a[0]), u"one");
    EXPECT_EQ(Text(a[1]), u"four");
    EXPECT_EQ(Text(a[2]), u"five");
    EXPECT_EQ(a.GetCapacity(), 10u);

    bool found = false;
    uint32_t index = 0;
    // The arguments are start index, ignore-case flag, then found and index outputs; a search
    // starting at 3, past the last item, reports not found with index set to the size.
    a.Find(U(u"FIVE"), 0, true, &found, &index);
    EXPECT_TRUE(found);
    EXPECT_EQ(index, 2u);
    a.Find(U(u"five"), 3, false, &found, &index);
    EXPECT_FALSE(found);
    EXPECT_EQ(index, 3u);

    // SetItem fails for an index past the size.
    EXPECT_FALSE(a.SetItem(3, U(u"x")));
    EXPECT_TRUE(a.SetItem(0, U(u"uno")));
    const TXUniStringArray copy(a);
    EXPECT_EQ(Text(copy[0]), u"uno");
    // Growing with SetSize adds empty items.
    a.SetSize(5);
    EXPECT_EQ(Text(a[4]), u"");
    a.Clear();
    EXPECT_EQ(a.GetSize(), 0u);
    // After Clear, indexing gives empty text, and the copy made earlier keeps its own three items.
    EXPECT_EQ(Text(a[0]), u"");
    EXPECT_EQ(copy.GetSize(), 3u);
}
