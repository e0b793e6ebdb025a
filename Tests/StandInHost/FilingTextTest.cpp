#include "Filing/FilingText.h"
#include "TextServices/TextServicesControl.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace StandIn;

struct EncodingScope
{
    ~EncodingScope() { TextControl::Reset(); }
};

// Characters cross one by one once seen; the encoding changes between rows, so
// a character learnt under one must not answer for another.
TEST(FilingText, TextsCrossBetweenUTF8AndTheApplicationEncoding)
{
    EncodingScope scope;
    struct Case
    {
        QXText::TextEncoding encoding;
        std::string utf8;
        std::string text; // in the application encoding
        bool representable;
    };
    const Case cases[] = {
        {QXText::kEncodingMacRoman, "caf\xC3\xA9 \xE2\x82\xAC", "caf\x8E \xDB", true},
        {QXText::kEncodingWindowsLatin1, "caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80", true},
        {QXText::kEncodingMacRoman, "\xC3\xA9\xC3\xA9", "\x8E\x8E", true},
        {QXText::kEncodingMacRoman,
         "a\xCE\xB1"
         "b",
         "a?b", false},                                                     // a character Mac Roman lacks
        {QXText::kEncodingWindowsLatin1, "\xF0\x9F\x98\x80!", "?!", false}, // beyond 16 bits: one fallback
        {QXText::kEncodingShiftJIS, "\xCE\xB1\xC3\xA9", "\x83\xBF?", false},
        // Malformed UTF-8 is no text at all.
        {QXText::kEncodingWindowsLatin1, "a\xC3", "", false},
        {QXText::kEncodingWindowsLatin1, "\xC0\xAF", "", false},     // overlong
        {QXText::kEncodingWindowsLatin1, "\xED\xA0\x80", "", false}, // a surrogate
        {QXText::kEncodingWindowsLatin1, "\xC3\xA9\x80", "", false}, // a stray continuation byte
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.utf8);
        TextControl::SetApplicationEncoding(c.encoding);
        EXPECT_EQ(FilingText::FromUTF8(c.utf8), c.text);
        EXPECT_EQ(FilingText::Representable(c.utf8), c.representable);
    }

    struct Back
    {
        QXText::TextEncoding encoding;
        std::string text;
        std::string utf8;
    };
    const Back backs[] = {
        {QXText::kEncodingMacRoman, "caf\x8E \xDB", "caf\xC3\xA9 \xE2\x82\xAC"},
        {QXText::kEncodingWindowsLatin1, "caf\x8E \xDB", "caf\xC5\xBD \xC3\x9B"},
        {QXText::kEncodingShiftJIS,
         "\x83\xBF"
         "a",
         "\xCE\xB1"
         "a"},
        // A byte the encoding does not define turns every byte above ASCII into '?'.
        {QXText::kEncodingWindowsLatin1,
         "\xE9\x81"
         "a",
         "??a"},
    };
    for (const Back& b : backs)
    {
        SCOPED_TRACE(b.text);
        TextControl::SetApplicationEncoding(b.encoding);
        EXPECT_EQ(FilingText::ToUTF8(b.text), b.utf8);
    }
}

TEST(FilingText, ASCIIIsToldAtEveryLengthAndPlace)
{
    // Lengths around the words the text is read in, a byte beyond ASCII at each place.
    for (std::size_t length = 0; length <= 70; ++length)
    {
        const std::string ascii(length, 'x');
        EXPECT_TRUE(StandIn::FilingText::IsASCII(ascii)) << length;
        for (std::size_t at = 0; at < length; ++at)
        {
            std::string text = ascii;
            text[at] = '\x80';
            EXPECT_FALSE(StandIn::FilingText::IsASCII(text)) << length << " at " << at;
            text[at] = '\xFF';
            EXPECT_FALSE(StandIn::FilingText::IsASCII(text)) << length << " at " << at;
        }
    }
}

TEST(FilingText, TheFirstLineWithACharacterTheEncodingLacks)
{
    EncodingScope scope;
    TextControl::SetApplicationEncoding(QXText::kEncodingWindowsLatin1);
    EXPECT_EQ(FilingText::FirstUnrepresentableLine("caf\xC3\xA9\nplain"), static_cast<std::size_t>(-1));
    EXPECT_EQ(FilingText::FirstUnrepresentableLine("caf\xC3\xA9\nplain\n\xCE\xB1"), 2u);
    EXPECT_EQ(FilingText::FirstUnrepresentableLine("\xCE\xB1"), 0u);
}
} // namespace
