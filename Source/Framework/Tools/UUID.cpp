/*
 * Holds a 16-byte identifier whose byte 0 is written first in the text form. It is filled from the
 * kernel's random bytes, from four least-significant-first words, from raw bytes, from a QXIID
 * whose three numeric fields are in native order and are stored here most significant byte first,
 * or from braced text, which is checked for shape and then parsed (any other text gives a random
 * one). The GetUUID overloads read each of these forms back; ToString writes the dashed
 * hexadecimal form, and Encode writes each word in the base given by the alphabet's length.
 */
#include "Framework/Tools/UUID.h"

#include <cerrno>
#include <cstring>
#include <sys/random.h>

namespace QXFC::Tools
{
namespace
{
constexpr char kHexDigits[] = "0123456789ABCDEF";
// Positions of the dashes in the text form without braces; byte i's two digits
// follow them.
constexpr std::size_t kDashes[] = {8, 13, 18, 23};

// Any character that is not a hexadecimal digit counts 0: the text is not refused for it.
uint8_t DigitValue(char c)
{
    // E.g. "{G..." parses its first digit as 0 instead of rejecting the text.
    if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
    return 0;
}

// Offset of byte i's first digit in the text form without braces.
std::size_t DigitOffset(std::size_t byte)
{
    // Each dash before a digit shifts it by one; e.g. byte 6: 12 passes the dashes at 8 and then
    // 13, giving 14. The dashes are checked in rising order, so one shift can carry the offset
    // past the next dash.
    std::size_t offset = byte * 2;
    for (std::size_t dash : kDashes)
        if (offset >= dash) ++offset;
    return offset;
}

void PutWord(uint8_t* out, uint32_t word)
{
    // Least significant byte first: 0x11223344 gives bytes 44 33 22 11. GetWord reverses this.
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(word >> (8 * i));
}

uint32_t GetWord(const uint8_t* in)
{
    uint32_t word = 0;
    for (int i = 3; i >= 0; --i)
        word = (word << 8) | in[i];
    return word;
}

template <class T> void PutBigEndian(uint8_t* out, T value)
{
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * (sizeof(T) - 1 - i)));
}

template <class T> T GetBigEndian(const uint8_t* in)
{
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<T>((value << 8) | in[i]);
    return value;
}

// The identifier's three numbers sit in the QXIID in the machine's own order.
constexpr std::size_t kIIDData1 = 0;
constexpr std::size_t kIIDData2 = 4;
constexpr std::size_t kIIDData3 = 6;
constexpr std::size_t kIIDData4 = 8;
} // namespace

UUID::UUID()
{
    Generate();
}

UUID::UUID(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    PutWord(fBytes, a);
    PutWord(fBytes + 4, b);
    PutWord(fBytes + 8, c);
    PutWord(fBytes + 12, d);
}

UUID::UUID(const uint8_t* bytes, std::size_t count)
{
    // More than 16 bytes are cut off; the bytes not given stay 0, and a null pointer leaves the
    // nil identifier.
    if (bytes != nullptr) std::memcpy(fBytes, bytes, count < sizeof fBytes ? count : sizeof fBytes);
}

UUID::UUID(const QXIID& iid)
{
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    // The fields are read in native order and stored most significant byte first, so the text form
    // reads the fields as numbers.
    std::memcpy(&data1, iid.bytes + kIIDData1, sizeof data1);
    std::memcpy(&data2, iid.bytes + kIIDData2, sizeof data2);
    std::memcpy(&data3, iid.bytes + kIIDData3, sizeof data3);
    PutBigEndian(fBytes, data1);
    PutBigEndian(fBytes + 4, data2);
    PutBigEndian(fBytes + 6, data3);
    std::memcpy(fBytes + 8, iid.bytes + kIIDData4, 8);
}

UUID::UUID(const TXString& text)
{
    const char* chars = text.GetCharPtr();
    // kTextLength is 32 digits, 4 dashes and 2 braces; the length is tested first, and && stops
    // the character reads on a short text.
    bool wellFormed = text.GetLength() == kTextLength && chars[0] == '{' && chars[kTextLength - 1] == '}';
    for (std::size_t dash : kDashes)
        wellFormed = wellFormed && chars[dash + 1] == '-';
    if (wellFormed)
        ParseDigits(chars, 1);
    else
        Generate();
}

bool UUID::operator==(const UUID& other) const
{
    // Equal only when all 16 bytes match.
    return std::memcmp(fBytes, other.fBytes, sizeof fBytes) == 0;
}

void UUID::GetUUID(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d) const
{
    a = GetWord(fBytes);
    b = GetWord(fBytes + 4);
    c = GetWord(fBytes + 8);
    d = GetWord(fBytes + 12);
}

void UUID::GetUUID(uint8_t* bytes, std::size_t count) const
{
    if (bytes == nullptr) return;
    // Places past 16 are filled with 0.
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = i < sizeof fBytes ? fBytes[i] : 0;
}

void UUID::GetUUID(QXIID& iid) const
{
    const auto data1 = GetBigEndian<uint32_t>(fBytes);
    const auto data2 = GetBigEndian<uint16_t>(fBytes + 4);
    const auto data3 = GetBigEndian<uint16_t>(fBytes + 6);
    std::memcpy(iid.bytes + kIIDData1, &data1, sizeof data1);
    std::memcpy(iid.bytes + kIIDData2, &data2, sizeof data2);
    std::memcpy(iid.bytes + kIIDData3, &data3, sizeof data3);
    std::memcpy(iid.bytes + kIIDData4, fBytes + 8, 8);
}

TXString UUID::ToString(bool withBraces) const
{
    char text[kTextLength + 1];
    std::size_t at = 0;
    if (withBraces) text[at++] = '{';
    for (std::size_t i = 0; i < sizeof fBytes; ++i)
    {
        text[at++] = kHexDigits[fBytes[i] >> 4];
        text[at++] = kHexDigits[fBytes[i] & 0x0F];
        // Dashes after bytes 3, 5, 7 and 9 give groups of 8-4-4-4-12 digits; without braces the
        // text is 36 characters.
        if (i == 3 || i == 5 || i == 7 || i == 9) text[at++] = '-';
    }
    if (withBraces) text[at++] = '}';
    text[at] = 0;
    return TXString(text);
}

TXString UUID::Encode(const TXString& alphabet) const
{
    TXString out;
    const uint32_t base = alphabet.GetLength();
    if (base == 0) return out;
    uint32_t words[4];
    GetUUID(words[0], words[1], words[2], words[3]);
    for (uint32_t word : words)
    {
        // Six digits hold a whole 32-bit word only with an alphabet of at least 41 characters
        // (41^6 exceeds 2^32, 40^6 does not); with fewer, the high part is not written.
        for (int digit = 0; digit < 6; ++digit)
        {
            out << alphabet[word % base];
            word /= base;
        }
    }
    return out;
}

void UUID::Generate()
{
    // The kernel's random source; should it fail, the identifier stays all zero
    // (the nil identifier), which no generated one equals.
    uint8_t random[sizeof fBytes];
    std::size_t filled = 0;
    while (filled < sizeof random)
    {
        // getrandom may return fewer bytes than asked for, so the loop asks again for the rest; an
        // interrupted call is retried.
        const ssize_t got = getrandom(random + filled, sizeof random - filled, 0);
        if (got < 0)
        {
            if (errno == EINTR) continue;
            std::memset(fBytes, 0, sizeof fBytes);
            return;
        }
        filled += static_cast<std::size_t>(got);
    }
    std::memcpy(fBytes, random, sizeof fBytes);
    // The top nibble of byte 6 becomes 4, and the top two bits of byte 8 become 10.
    fBytes[6] = static_cast<uint8_t>((fBytes[6] & 0x0F) | 0x40); // version 4
    fBytes[8] = static_cast<uint8_t>((fBytes[8] & 0x3F) | 0x80); // the standard variant
}

void UUID::ParseDigits(const char* text, std::size_t first)
{
    for (std::size_t i = 0; i < sizeof fBytes; ++i)
    {
        const std::size_t at = first + DigitOffset(i);
        // The first digit of the pair gives the high nibble.
        fBytes[i] = static_cast<uint8_t>(DigitValue(text[at]) << 4 | DigitValue(text[at + 1]));
    }
}
} // namespace QXFC::Tools
