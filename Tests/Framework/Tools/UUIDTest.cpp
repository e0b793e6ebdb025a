/*
 * Unit tests for the UUID type. They cover parsing and printing its braced text form, and the
 * fresh random version-4 identifier it takes when that text is malformed. They also build it from
 * four 32-bit words, a byte array or an interface identifier, read each form back, and check
 * Encode's fixed-width digit string. The Text helper turns an identifier into std::string so the
 * cases compare plain strings.
 */
#include "Framework/Tools/UUID.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

using QXFC::Tools::UUID;

namespace
{
// The reference bytes against which the text, word and byte forms below are checked.
constexpr uint8_t kCounting[16] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                   0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};

std::string Text(const UUID& id, bool braces = true)
{
    return id.ToString(braces).GetCharPtr();
}

TEST(UUID, TextFormParsesEitherCaseAndPrintsUpperCase)
{
    const UUID id(TXString("{00112233-4455-6677-8899-aabbccddeeff}"));
    EXPECT_EQ(id, UUID(kCounting, 16));
    EXPECT_EQ(Text(id), "{00112233-4455-6677-8899-AABBCCDDEEFF}");
    EXPECT_EQ(Text(id, false), "00112233-4455-6677-8899-AABBCCDDEEFF");
    EXPECT_STREQ(TXString(id).GetCharPtr(), "{00112233-4455-6677-8899-AABBCCDDEEFF}");
    // A character that is no digit counts 0 and does not refuse the text.
    EXPECT_EQ(Text(UUID(TXString("{G0112233-4455-6677-8899-AABBCCDDEEFF}"))),
              "{00112233-4455-6677-8899-AABBCCDDEEFF}");
}

TEST(UUID, MalformedTextGivesANewRandomIdentifier)
{
    const char* malformed[] = {
        "00112233-4455-6677-8899-AABBCCDDEEFF",    // no braces
        "{00112233-4455-6677-8899AABBCCDDEEFF-}",  // misplaced dash
        "{00112233-4455-6677-8899-AABBCCDDEEFF",   // short
        "{00112233-4455-6677-8899-AABBCCDDEEFF}x", // long
        "",
    };
    // Each text breaks the braced 38-character layout, so none is parsed. Each result is a new
    // random identifier whose text has the version digit 4 at index 15.
    for (const char* text : malformed)
    {
        const UUID id{TXString(text)};
        EXPECT_NE(id, UUID(kCounting, 16)) << text;
        EXPECT_EQ(Text(id)[15], '4') << text; // version 4
    }
}

TEST(UUID, GeneratedIdentifiersAreDistinctVersionFourOnes)
{
    std::set<std::string> seen;
    // Each text has 32 hex digits, four dashes and two braces, 38 characters in all. Index 15
    // holds the version digit and index 20 the variant digit, one of 8, 9, A or B; all 64 must
    // differ.
    for (int i = 0; i < 64; ++i)
    {
        const std::string text = Text(UUID());
        ASSERT_EQ(text.size(), 38u);
        EXPECT_EQ(text[15], '4');
        EXPECT_NE(std::string("89AB").find(text[20]), std::string::npos) << text;
        seen.insert(text);
        // The text form reads back to the same identifier.
        EXPECT_EQ(Text(UUID(TXString(text.c_str()))), text);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(UUID, WordsAreLeastSignificantByteFirst)
{
    // Each word supplies four bytes, lowest byte first, so 0x33221100 prints as the first group
    // 00112233.
    const UUID id(0x33221100u, 0x77665544u, 0xBBAA9988u, 0xFFEEDDCCu);
    EXPECT_EQ(id, UUID(kCounting, 16));
    uint32_t a, b, c, d;
    id.GetUUID(a, b, c, d);
    EXPECT_EQ(a, 0x33221100u);
    EXPECT_EQ(b, 0x77665544u);
    EXPECT_EQ(c, 0xBBAA9988u);
    EXPECT_EQ(d, 0xFFEEDDCCu);
}

TEST(UUID, BytesInAndOutPadWithZero)
{
    // The four given bytes fill the front; the other twelve are zero.
    const UUID shortId(kCounting, 4);
    EXPECT_EQ(Text(shortId), "{00112233-0000-0000-0000-000000000000}");
    uint8_t out[20];
    std::memset(out, 0x5A, sizeof out);
    // A larger buffer gets the sixteen bytes followed by zeros. A smaller one gets only as many
    // bytes as it holds, so out[3] keeps its 0x5A marker.
    UUID(kCounting, 16).GetUUID(out, sizeof out);
    EXPECT_EQ(std::memcmp(out, kCounting, 16), 0);
    for (int i = 16; i < 20; ++i)
        EXPECT_EQ(out[i], 0);
    std::memset(out, 0x5A, sizeof out);
    UUID(kCounting, 16).GetUUID(out, 3);
    EXPECT_EQ(out[2], 0x22);
    EXPECT_EQ(out[3], 0x5A);
}

TEST(UUID, InterfaceIdentifierNumbersAreReadInTheMachinesOrder)
{
    QXIID iid{};
    const uint32_t data1 = 0x01020304;
    const uint16_t data2 = 0x0506;
    const uint16_t data3 = 0x0708;
    // The three leading numbers are copied in the machine's own byte order and still print as
    // 01020304, 0506 and 0708, so the identifier reads them as numbers; the last eight bytes print
    // in stored order.
    std::memcpy(iid.bytes, &data1, 4);
    std::memcpy(iid.bytes + 4, &data2, 2);
    std::memcpy(iid.bytes + 6, &data3, 2);
    for (int i = 8; i < 16; ++i)
        iid.bytes[i] = static_cast<uint8_t>(0x10 + i);
    const UUID id(iid);
    EXPECT_EQ(Text(id), "{01020304-0506-0708-1819-1A1B1C1D1E1F}");
    QXIID back{};
    id.GetUUID(back);
    EXPECT_EQ(back, iid);
}

TEST(UUID, EncodeWritesSixDigitsPerWord)
{
    // The ten-digit alphabet gives base 10. Word 63 writes 3, then 6, then zeros. Word 0xFFFFFFFF,
    // 4294967295, keeps only its six lowest digits, lowest first, as 592769, and the 4294 above
    // them is dropped.
    const UUID id(0u, 1u, 63u, 0xFFFFFFFFu);
    const TXString digits("0123456789");
    // Least significant digit first; what a word holds beyond six digits is dropped.
    EXPECT_STREQ(id.Encode(digits).GetCharPtr(), "000000"
                                                 "100000"
                                                 "360000"
                                                 "592769");
    const TXString base64("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    // Four words of six characters give 24 with any non-empty alphabet. An empty alphabet gives an
    // empty string, and a one-character alphabet writes that character in every place.
    EXPECT_EQ(id.Encode(base64).GetLength(), 24u);
    EXPECT_TRUE(id.Encode(TXString()).IsEmpty());
    EXPECT_STREQ(UUID(5u, 0u, 0u, 0u).Encode(TXString("x")).GetCharPtr(), "xxxxxxxxxxxxxxxxxxxxxxxx");
}
} // namespace
