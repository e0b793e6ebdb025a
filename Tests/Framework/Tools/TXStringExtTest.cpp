/*
 * Unit tests for the TXStringExt helpers. They cover splitting on a limited set of delimiters,
 * ASCII-only character classes, a sign-and-digit number test, percent encoding in both directions,
 * buffered formatting, word capitalisation and a last-match search that never overlaps its
 * matches. Most tests are tables of literal inputs run through one static helper, and each failure
 * prints its input.
 */
#include "Framework/Tools/TXStringExt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using QXFC::Tools::TXStringExt;

namespace
{
// Tokenize gets a vector that already holds one entry, so every expectation also shows that
// earlier contents are replaced, not appended to.
std::vector<std::string> Split(const char* text, const char* delimiters, std::size_t count)
{
    std::vector<TXString> tokens{TXString("stale")};
    TXStringExt::Tokenize(TXString(text), tokens, delimiters, count);
    std::vector<std::string> out;
    for (const TXString& t : tokens)
        out.emplace_back(t.GetCharPtr());
    return out;
}

using Tokens = std::vector<std::string>;

TEST(TXStringExt, TokenizeKeepsInnerEmptyTokensAndDropsATrailingOne)
{
    // A trailing empty token is dropped, while inner and leading ones are kept: "a,,b," gives a,
    // empty, b, and "," gives one empty token.
    EXPECT_EQ(Split("a,,b,", ",", 1), (Tokens{"a", "", "b"}));
    EXPECT_EQ(Split(",a", ",", 1), (Tokens{"", "a"}));
    EXPECT_EQ(Split("", ",", 1), Tokens{});
    EXPECT_EQ(Split(",", ",", 1), (Tokens{""}));
    // Only the first `count` delimiters count.
    EXPECT_EQ(Split("x y", " ,", 2), (Tokens{"x", "y"}));
    // With ", " and a count of 1 only the comma splits, so the space stays inside "x y"; a null
    // delimiter list leaves the text whole.
    EXPECT_EQ(Split("x y", ", ", 1), (Tokens{"x y"}));
    EXPECT_EQ(Split("x,y", nullptr, 3), (Tokens{"x,y"}));
}

TEST(TXStringExt, CharacterClassesAreAsciiOnly)
{
    // The underscore counts as a word character, while a byte above 0x7F does not.
    EXPECT_TRUE(TXStringExt::IsDigitOrAlpha('_'));
    EXPECT_FALSE(TXStringExt::IsDigitOrAlpha('-'));
    EXPECT_FALSE(TXStringExt::IsDigitOrAlpha(static_cast<char>(0xE9)));
    for (char c : {'\t', '\n', '\r', ' '})
        EXPECT_TRUE(TXStringExt::IsSpace(c)) << int(c);
    // Vertical tab and form feed, which std::isspace accepts, are not spaces here.
    for (char c : {'\v', '\f', '\0'})
        EXPECT_FALSE(TXStringExt::IsSpace(c)) << int(c);
    EXPECT_EQ(TXStringExt::ToReverseCase('a'), 'A');
    EXPECT_EQ(TXStringExt::ToReverseCase('Q'), 'q');
    EXPECT_EQ(TXStringExt::ToReverseCase('5'), '5');
    // Case changes touch ASCII letters only; digits and the byte 0xE9 come back unchanged.
    EXPECT_EQ(TXStringExt::ToUpper(static_cast<char>(0xE9)), static_cast<char>(0xE9));
}

TEST(TXStringExt, NumberTestLooksAtOneDigitOnly)
{
    struct Case
    {
        const char* text;
        bool digit;
    } cases[] = {{"+5abc", true}, {"-1", true}, {".5", true},  {"7", true},   {"-", false},
                 {".", false},    {"", false},  {"a1", false}, {"--1", false}};
    // An optional sign or dot must be followed by a digit, and only that one character is checked:
    // "+5abc" passes, while "--1" fails because its second character is a sign.
    for (const Case& c : cases)
        EXPECT_EQ(TXStringExt::IsDigit(TXString(c.text)), c.digit) << c.text;
}

TEST(TXStringExt, PercentEncodingAndDecoding)
{
    struct Case
    {
        const char* text;
        const char* encoded;
    } cases[] = {{"a b_c.d", "a%20b_c%2Ed"}, {"\t", "%09"}, {"\xE9", "%E9"}, {"", ""}};
    // The dot is encoded as %2E while the underscore is kept, and hex digits are written in upper
    // case.
    for (const Case& c : cases)
    {
        EXPECT_STREQ(TXStringExt::EncodeString(TXString(c.text)).GetCharPtr(), c.encoded);
        EXPECT_STREQ(TXStringExt::DecodeString(TXString(c.encoded)).GetCharPtr(), c.text);
    }
    struct Decode
    {
        const char* text;
        const char* decoded;
    } decodes[] = {{"%41%42c", "ABc"}, {"%00x", "x"}, {"100%", "100"}, {"%4a%4A", "JJ"}};
    // Decoding accepts either case of hex digit, and leaves out %00 and a lone trailing percent
    // sign.
    for (const Decode& d : decodes)
        EXPECT_STREQ(TXStringExt::DecodeString(TXString(d.text)).GetCharPtr(), d.decoded) << d.text;

    // Every byte survives the round trip.
    std::string all;
    // Byte 0 is left out, since a C string cannot carry it.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const TXString text(all.c_str());
    EXPECT_EQ(TXStringExt::DecodeString(TXStringExt::EncodeString(text)), text);
}

TEST(TXStringExt, FormatCutsAtItsBuffer)
{
    EXPECT_STREQ(TXStringExt::Format("%d-%s", 12, "x").GetCharPtr(), "12-x");
    EXPECT_TRUE(TXStringExt::Format(nullptr).IsEmpty());
    EXPECT_TRUE(TXStringExt::Format("%s", "").IsEmpty());
    const std::string longText(20000, 'q');
    const TXString cut = TXStringExt::Format("%s", longText.c_str());
    // Output longer than the buffer is cut, not refused: 20000 characters come back as 10239.
    EXPECT_EQ(cut.GetLength(), 10239u);
}

TEST(TXStringExt, CapitalizeEachWord)
{
    struct Case
    {
        const char* text;
        const char* capitalized;
    } cases[] = {{"hello WORLD", "Hello World"},
                 {"1ST place", "1st Place"},
                 {"(abc)", "(abc)"},
                 {" a\tb\nc", " A\tB\nC"},
                 {"", ""}};
    // The first character of each word is raised and the rest lowered, so "1ST" becomes "1st". Tab
    // and newline separate words, and a word that opens with a bracket is left as it is.
    for (const Case& c : cases)
        EXPECT_STREQ(TXStringExt::CapitalizeEachWord(TXString(c.text)).GetCharPtr(), c.capitalized);
}

TEST(TXStringExt, FindLastSubStringCountsWithoutOverlap)
{
    struct Case
    {
        const char* text;
        const char* find;
        int32_t index;
    } cases[] = {{"abcabc", "bc", 4},
                 {"abc", "x", -1},
                 {"aaa", "aa", 0},
                 {"aaaa", "aa", 2},
                 {"abc", "ABC", -1},
                 {"", "a", -1},
                 // An empty text to find has no last occurrence.
                 {"abc", "", -1}};
    // After a match the search resumes past its end. In "aaa" the match at 0 uses two characters
    // and leaves one, so 0 is the last match; in "aaaa" a second match follows at 2. Matching is
    // case-sensitive.
    for (const Case& c : cases)
        EXPECT_EQ(TXStringExt::FindLastSubString(TXString(c.text), TXString(c.find)), c.index)
            << c.text << " / " << c.find;
}
} // namespace
