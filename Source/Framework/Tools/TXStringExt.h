// Static helpers over TXString: splitting, ASCII character classes and case,
// a number test, percent encoding, printf-style formatting, word capitals and
// the last occurrence of a sub-text. Everything works byte by byte; bytes
// outside ASCII letters and digits are left to the callers.
#pragma once

#include "Framework/Base/TXString.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace QXFC::Tools
{
class TXStringExt
{
public:
    // Splits at any of the first `count` bytes of `delimiters`. Empty tokens
    // between delimiters stay; a trailing empty token is dropped.
    static void Tokenize(const TXString& text, std::vector<TXString>& tokens, const char* delimiters,
                         std::size_t count);

    // Tab, line feed, carriage return and space only.
    static bool IsSpace(char c);
    static bool IsDigit(char c);
    static bool IsAlpha(char c);
    // A digit, an ASCII letter or '_'.
    static bool IsDigitOrAlpha(char c);
    static char ToLower(char c);
    static char ToUpper(char c);
    static char ToReverseCase(char c);

    // The text starts with a digit, or with '-', '+' or '.' and then a digit.
    static bool IsDigit(const TXString& text);

    // Letters, digits and '_' stay; every other byte becomes "%XX".
    static TXString EncodeString(const TXString& text);
    // Undoes EncodeString; an escape that decodes to 0 adds nothing.
    static TXString DecodeString(const TXString& text);

    // At most kFormatLimit - 1 characters; empty for a null format or a failed print.
    static TXString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static TXString VFormat(const char* format, va_list args);
    static constexpr std::size_t kFormatLimit = 10240;

    // Words are separated by IsSpace characters; each word's first byte goes to
    // upper case and the rest to lower case.
    static TXString CapitalizeEachWord(const TXString& text);

    // The last non-overlapping occurrence, case-sensitive; -1 when none or when
    // `find` is empty.
    static int32_t FindLastSubString(const TXString& text, const TXString& find);
};
} // namespace QXFC::Tools
