/*
 * Works on TXString byte by byte, with ASCII-only character classes. IsDigitOrAlpha decides which
 * bytes EncodeString keeps, and DecodeString reads the "%XX" escapes back through HexValue. Format
 * and VFormat print into a fixed stack buffer and copy the result into a TXString.
 */
#include "Framework/Tools/TXStringExt.h"

#include <cstdio>
#include <string_view>

namespace QXFC::Tools
{
namespace
{
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Decoding tolerates any byte: letters count from 'A' as 10, the rest by the
// same offset, kept to 8 bits.
uint8_t HexValue(char c)
{
    if (TXStringExt::IsDigit(c)) return static_cast<uint8_t>(c - '0');
    // After ToUpper, 'A' (65) minus 55 gives 10; e.g. 'c' becomes 'C' (67), which gives 12.
    return static_cast<uint8_t>(static_cast<uint8_t>(TXStringExt::ToUpper(c)) - 55);
}
} // namespace

void TXStringExt::Tokenize(const TXString& text, std::vector<TXString>& tokens, const char* delimiters,
                           std::size_t count)
{
    // Tokens already in the vector are discarded, so it holds only this text's pieces.
    tokens.clear();
    // With no delimiters there are no separators, and a non-empty text comes back as one token.
    if (delimiters == nullptr) count = 0;
    const std::string_view separators(delimiters != nullptr ? delimiters : "", count);
    const std::string_view whole(text.GetCharPtr(), text.GetLength());
    // Each piece is copied once, as a run: a long text (a layout written into a
    // script) has tens of thousands of them.
    std::size_t start = 0;
    // E.g. "a,,b," split at "," gives "a", "", "b"; an empty text gives no tokens.
    for (std::size_t at = whole.find_first_of(separators); at != std::string_view::npos;
         at = whole.find_first_of(separators, start))
    {
        tokens.emplace_back().SetEqual(whole.data() + start, static_cast<uint32_t>(at - start));
        // Exactly one delimiter is skipped, which is why two in a row give an empty token.
        start = at + 1;
    }
    // This test drops the empty piece after a final delimiter.
    if (start < whole.size())
        tokens.emplace_back().SetEqual(whole.data() + start, static_cast<uint32_t>(whole.size() - start));
}

bool TXStringExt::IsSpace(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

bool TXStringExt::IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool TXStringExt::IsAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool TXStringExt::IsDigitOrAlpha(char c)
{
    return IsDigit(c) || IsAlpha(c) || c == '_';
}

char TXStringExt::ToLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char TXStringExt::ToUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char TXStringExt::ToReverseCase(char c)
{
    // Lower-case letters go up; for everything else, ToLower changes only upper-case letters.
    if (c >= 'a' && c <= 'z') return ToUpper(c);
    return ToLower(c);
}

bool TXStringExt::IsDigit(const TXString& text)
{
    if (text.IsEmpty()) return false;
    const char first = text[0];
    // Only the first two bytes are looked at: "-5x" counts as a number, "-x" does not.
    if (first == '-' || first == '+' || first == '.') return IsDigit(text[1]);
    return IsDigit(first);
}

TXString TXStringExt::EncodeString(const TXString& text)
{
    TXString out;
    for (uint32_t i = 0; i < text.GetLength(); ++i)
    {
        const char c = text[i];
        if (IsDigitOrAlpha(c))
        {
            out << c;
            continue;
        }
        const auto byte = static_cast<uint8_t>(c);
        // High nibble first; e.g. a space (0x20) becomes "%20".
        out << '%' << kHexDigits[byte >> 4] << kHexDigits[byte & 0x0F];
    }
    return out;
}

TXString TXStringExt::DecodeString(const TXString& text)
{
    TXString out;
    const uint32_t length = text.GetLength();
    for (uint32_t i = 0; i < length; ++i)
    {
        const char c = text[i];
        if (c != '%')
        {
            out << c;
            continue;
        }
        // A digit the text does not hold counts 0.
        uint8_t high = 0;
        uint8_t low = 0;
        // A '%' near the end reads each missing digit as 0, and i += 2 steps past the escape's two
        // places either way.
        if (i + 1 < length) high = HexValue(text[i + 1]);
        if (i + 2 < length) low = HexValue(text[i + 2]);
        i += 2;
        const auto value = static_cast<uint8_t>(high * 16 + low);
        // E.g. "%00", or a '%' that ends the text, adds nothing.
        if (value != 0) out << static_cast<char>(value);
    }
    return out;
}

TXString TXStringExt::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    TXString result = VFormat(format, args);
    va_end(args);
    return result;
}

TXString TXStringExt::VFormat(const char* format, va_list args)
{
    if (format == nullptr) return TXString();
    char buffer[kFormatLimit];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // vsnprintf stops at kFormatLimit - 1 bytes and ends the buffer with a terminator; it returns
    // the full length it wanted, so a cut-off result still passes the test below.
    const int printed = std::vsnprintf(buffer, sizeof buffer, format, args);
#pragma GCC diagnostic pop
    // Empty output and a print error both give an empty string.
    if (printed <= 0) return TXString();
    return TXString(buffer);
}

TXString TXStringExt::CapitalizeEachWord(const TXString& text)
{
    TXString out;
    bool atWordStart = true;
    for (uint32_t i = 0; i < text.GetLength(); ++i)
    {
        const char c = text[i];
        if (IsSpace(c))
        {
            out << c;
            atWordStart = true;
            continue;
        }
        // E.g. "hELLO wORLD" becomes "Hello World"; after punctuation with no space, a letter
        // stays lower case.
        out << (atWordStart ? ToUpper(c) : ToLower(c));
        atWordStart = false;
    }
    return out;
}

int32_t TXStringExt::FindLastSubString(const TXString& text, const TXString& find)
{
    // An empty text to find would be found at the same place forever.
    if (find.IsEmpty()) return -1;
    int32_t last = -1;
    int32_t hit = text.Find(0, find.GetCharPtr());
    while (hit >= 0)
    {
        last = hit;
        // The search resumes after the whole hit, so overlapping matches are not counted: "aa" in
        // "aaa" is found at 0.
        hit = text.Find(static_cast<uint32_t>(hit) + find.GetLength(), find.GetCharPtr());
    }
    return last;
}
} // namespace QXFC::Tools
