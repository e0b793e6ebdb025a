/*
 * Copies, appends, inserts, deletes, compares and formats 8-bit text held either NUL-terminated or
 * as a length byte followed by characters. Helpers in the anonymous namespace do the byte work:
 * PutPascal and PutC write a finished text, and CatPascal and CatC append within a capacity. The
 * public overloads only turn null sources into empty ones and pick a length before calling a
 * helper. Comparisons turn either form into a NUL-terminated CText and pass it to the host through
 * gCBP, or compare locally when gCBP is null.
 */
#include "Framework/Base/StringFunctions.h"

#include "Framework/HostAccess/HostCalls.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// The most characters a length byte can count, so every length-prefixed result is clamped to it.
constexpr uint32_t kMaxPascal = 255;

// Skips the length byte; the characters that follow are not NUL-terminated.
const char* Chars(const unsigned char* p)
{
    return reinterpret_cast<const char*>(p) + 1;
}

// A length-prefixed text as a NUL-terminated one, or a NUL-terminated text as it stands.
class CText
{
public:
    CText(const char* text) : mText(text != nullptr ? text : "") {}
    // Copies the counted characters into the buffer and terminates them; 256 bytes hold the
    // largest count of 255 plus the NUL. A null text gives an empty one.
    CText(const unsigned char* text) : mText(mBuffer)
    {
        const uint32_t n = text != nullptr ? text[0] : 0;
        if (n != 0) std::memcpy(mBuffer, Chars(text), n);
        mBuffer[n] = 0;
    }
    // Copying is removed because mText may point at this object's own mBuffer, so a copy would
    // point into the original's buffer.
    CText(const CText&) = delete;
    const char* Get() const { return mText; }

private:
    char mBuffer[256];
    const char* mText;
};

// memmove rather than memcpy, so a source overlapping the destination, such as a text copied onto
// itself, still copies correctly.
void PutPascal(unsigned char* to, const void* data, uint32_t n)
{
    if (n != 0) std::memmove(to + 1, data, n);
    to[0] = static_cast<unsigned char>(n);
}

// Callers keep n below the capacity, so the terminator at to[n] still fits.
void PutC(char* to, const void* data, uint32_t n)
{
    if (n != 0) std::memmove(to, data, n);
    to[n] = 0;
}

// Appends to a length-prefixed text what fits in `capacity` bytes and 255 characters.
void CatPascal(unsigned char* to, const void* data, uint32_t length, uint32_t capacity)
{
    // A text already holding capacity - 1 characters is full: with capacity 10 and to[0] = 9
    // nothing is appended.
    if (to == nullptr || capacity == 0 || to[0] + 1u >= capacity) return;
    // Example: capacity 10, to[0] = 5 and length 8 give min(8, 4, 250) = 4 characters, leaving
    // to[0] = 9.
    const uint32_t n = std::min({length, capacity - 1 - to[0], kMaxPascal - to[0]});
    std::memmove(to + 1 + to[0], data, n);
    to[0] = static_cast<unsigned char>(to[0] + n);
}

// Appends to a NUL-terminated text what fits in `capacity` bytes; returns where it starts.
char* CatC(char* to, const void* data, uint32_t length, uint32_t capacity)
{
    if (to == nullptr || capacity == 0) return to;
    // strnlen stops at capacity, so a destination with no terminator inside its capacity is
    // measured as full and not read past.
    const size_t used = strnlen(to, capacity);
    // When full, the pointer returned is the terminator, or the last byte when there is none.
    if (used + 1 >= capacity) return to + std::min<size_t>(used, capacity - 1);
    // Example: capacity 8 holding "abc" (used 3) with length 10 appends 4 characters, and the
    // terminator lands at index 7.
    const uint32_t n = std::min(length, static_cast<uint32_t>(capacity - 1 - used));
    PutC(to + used, data, n);
    return to + used;
}

uint32_t Length(const char* text, uint32_t limit)
{
    // Measures at most limit characters, so the source is read no further than the destination
    // could hold.
    return text != nullptr ? static_cast<uint32_t>(strnlen(text, limit)) : 0;
}

short Sign(int value)
{
    // strcmp and stricmp may return any magnitude; this narrows it to -1, 0 or 1.
    return static_cast<short>(value < 0 ? -1 : (value > 0 ? 1 : 0));
}

// The host compares; without a callback block, the C library's rules stand in.
short HostCompare(const CText& a, const CText& b, short mode)
{
    // Here mode 2 is compared with stricmp and any other mode with strcmp.
    if (gCBP == nullptr) return Sign(mode == 2 ? stricmp(a.Get(), b.Get()) : std::strcmp(a.Get(), b.Get()));
    return HX_CStringCompare(gCBP, a.Get(), b.Get(), mode);
}

bool HostEqualIgnoringCase(const CText& a, const CText& b)
{
    if (gCBP == nullptr) return stricmp(a.Get(), b.Get()) == 0;
    return HX_CStringEqual(gCBP, a.Get(), b.Get(), 2) != 0;
}
} // namespace

// ---- Copy ----

void StringCopy(const char* from, unsigned char* to, uint32_t capacity)
{
    if (to != nullptr && capacity != 0) PutPascal(to, from, Length(from, std::min(capacity - 1, kMaxPascal)));
}

void StringCopy(const unsigned char* from, unsigned char* to, uint32_t capacity)
{
    // from[0] is at most 255 already, so only the capacity limits the count.
    if (to != nullptr && capacity != 0)
        PutPascal(to, from != nullptr ? Chars(from) : "",
                  std::min<uint32_t>(from != nullptr ? from[0] : 0, capacity - 1));
}

void StringCopy(const void* data, uint32_t length, unsigned char* to, uint32_t capacity)
{
    if (to != nullptr && capacity != 0)
        PutPascal(to, data, data != nullptr ? std::min({length, capacity - 1, kMaxPascal}) : 0);
}

void StringCopy(const unsigned char* from, char* to, uint32_t capacity)
{
    if (to != nullptr && capacity != 0)
        PutC(to, from != nullptr ? Chars(from) : "",
             std::min<uint32_t>(from != nullptr ? from[0] : 0, capacity - 1));
}

void StringCopy(const char* from, char* to, uint32_t capacity)
{
    if (to != nullptr && capacity != 0) PutC(to, from, Length(from, capacity - 1));
}

void StringCopy(const void* data, uint32_t length, char* to, uint32_t capacity)
{
    if (to != nullptr && capacity != 0) PutC(to, data, data != nullptr ? std::min(length, capacity - 1) : 0);
}

// ---- Append ----

void StringCat(unsigned char* to, const unsigned char* from, uint32_t capacity)
{
    if (from != nullptr) CatPascal(to, Chars(from), from[0], capacity);
}

void StringCat(unsigned char* to, const char* from, uint32_t capacity)
{
    // No more than capacity characters can fit, so the source is measured no further.
    if (from != nullptr) CatPascal(to, from, Length(from, capacity), capacity);
}

void StringCat(unsigned char* to, const void* data, uint32_t length, uint32_t capacity)
{
    if (data != nullptr) CatPascal(to, data, length, capacity);
}

char* StringCat(char* to, const unsigned char* from, uint32_t capacity)
{
    // Unlike the two overloads below, this one returns CatC's result, the start of the appended
    // text.
    return CatC(to, from != nullptr ? Chars(from) : "", from != nullptr ? from[0] : 0, capacity);
}

char* StringCat(char* to, const char* from, uint32_t capacity)
{
    CatC(to, from != nullptr ? from : "", Length(from, capacity), capacity);
    return to;
}

char* StringCat(char* to, const void* data, uint32_t length, uint32_t capacity)
{
    CatC(to, data != nullptr ? data : "", data != nullptr ? length : 0, capacity);
    return to;
}

// ---- Insert and delete ----

void StringInsert(const unsigned char* what, unsigned char* into, unsigned char position)
{
    // Position 0 is refused, since positions are 1-based.
    if (what == nullptr || into == nullptr || position == 0) return;
    const uint32_t length = into[0];
    // Example: into "abc" (length 3), what "XY" and position 2 give at = 2 and n = 2; "bc" moves
    // to indexes 4 and 5 and "XY" fills 2 and 3, making "aXYbc" of length 5.
    const uint32_t at = std::min<uint32_t>(position, length + 1);
    // Only as many characters as keep the result within 255 are inserted; a text of 255 characters
    // or an empty what inserts none.
    const uint32_t n = std::min<uint32_t>(what[0], kMaxPascal - length);
    if (n == 0) return;
    // The tail moves before the new characters are written, so they never overwrite it.
    std::memmove(into + at + n, into + at, length + 1 - at);
    std::memmove(into + at, what + 1, n);
    into[0] = static_cast<unsigned char>(length + n);
}

void StringDelete(unsigned char* text, unsigned char position, unsigned char count)
{
    if (text == nullptr || position == 0 || position > text[0]) return;
    const uint32_t length = text[0];
    // Example: "abcde" with position 2 and count 10 gives n = min(10, 4) = 4, moves nothing and
    // leaves "a".
    const uint32_t n = std::min<uint32_t>(count, length + 1 - position);
    std::memmove(text + position, text + position + n, length + 1 - position - n);
    text[0] = static_cast<unsigned char>(length - n);
}

void StringDelete(char* text, uint32_t position, uint32_t count)
{
    if (text == nullptr) return;
    const size_t length = std::strlen(text);
    if (position > length) return;
    const size_t n = std::min<size_t>(count, length - position);
    // The + 1 moves the terminator along with the tail.
    std::memmove(text + position, text + position + n, length - position - n + 1);
}

// ---- Comparison ----

bool StringEqual(const unsigned char* a, const unsigned char* b)
{
    const uint32_t la = a != nullptr ? a[0] : 0;
    const uint32_t lb = b != nullptr ? b[0] : 0;
    // la == 0 skips memcmp, which would otherwise receive a null pointer when a text is null.
    return la == lb && (la == 0 || std::memcmp(a + 1, b + 1, la) == 0);
}

bool StringEqual(const unsigned char* a, const char* b)
{
    const uint32_t n = a != nullptr ? a[0] : 0;
    b = b != nullptr ? b : "";
    // strnlen with n + 1 confirms b has exactly n characters without scanning more than one past
    // them.
    return strnlen(b, n + 1) == n &&
           std::memcmp(Chars(a != nullptr ? a : reinterpret_cast<const unsigned char*>("")), b, n) == 0;
}

bool StringEqual(const char* a, const char* b)
{
    return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
}

bool StringEqualIgnoringCase(const unsigned char* a, const unsigned char* b)
{
    // Each argument becomes a temporary CText through its implicit constructor, so both text forms
    // reach the host the same way.
    return HostEqualIgnoringCase(a, b);
}

bool StringEqualIgnoringCase(const unsigned char* a, const char* b)
{
    return HostEqualIgnoringCase(a, b);
}

bool StringEqualIgnoringCase(const char* a, const char* b)
{
    return HostEqualIgnoringCase(a, b);
}

short StringCompare(const unsigned char* a, const unsigned char* b)
{
    // Mode 1, which HostCompare's fallback compares with strcmp.
    return HostCompare(a, b, 1);
}

short StringCompare(const unsigned char* a, const char* b)
{
    return HostCompare(a, b, 1);
}

short StringCompare(const char* a, const char* b)
{
    return HostCompare(a, b, 1);
}

short StringCompareIgnoringCase(const unsigned char* a, const unsigned char* b)
{
    // Mode 2, which HostCompare's fallback compares ignoring ASCII case with stricmp.
    return HostCompare(a, b, 2);
}

short StringCompareIgnoringCase(const unsigned char* a, const char* b)
{
    return HostCompare(a, b, 2);
}

short StringCompareIgnoringCase(const char* a, const char* b)
{
    return HostCompare(a, b, 2);
}

// ---- Printing ----

int vpsprintf(char* out, uint32_t capacity, const char* format, va_list args)
{
    // -1 marks a call that wrote nothing.
    if (out == nullptr || capacity == 0 || format == nullptr) return -1;
    return std::vsnprintf(out, capacity, format, args);
}

int vpsprintf(unsigned char* out, uint32_t capacity, const char* format, va_list args)
{
    if (out == nullptr || capacity == 0 || format == nullptr) return -1;
    char printed[kMaxPascal + 1];
    // The whole text is formatted into 256 bytes, enough for the 255 characters a length byte
    // allows; result still reports the full length.
    const int result = std::vsnprintf(printed, sizeof printed, format, args);
    // A negative result stores an empty text. Example: a 300-character text with capacity 100
    // returns 300 but stores 99 characters.
    const uint32_t n = result < 0 ? 0 : std::min({static_cast<uint32_t>(result), kMaxPascal, capacity - 1});
    PutPascal(out, printed, n);
    return result;
}

int psprintf(char* out, uint32_t capacity, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = vpsprintf(out, capacity, format, args);
    va_end(args);
    return result;
}

int psprintf(unsigned char* out, uint32_t capacity, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = vpsprintf(out, capacity, format, args);
    va_end(args);
    return result;
}

int psprintf(char* out, uint32_t capacity, const unsigned char* format, ...)
{
    // The length-prefixed format is made NUL-terminated for vsnprintf and lives until vpsprintf
    // returns.
    const CText text(format);
    va_list args;
    va_start(args, format);
    const int result = vpsprintf(out, capacity, text.Get(), args);
    va_end(args);
    return result;
}

int psprintf(unsigned char* out, uint32_t capacity, const unsigned char* format, ...)
{
    const CText text(format);
    va_list args;
    va_start(args, format);
    const int result = vpsprintf(out, capacity, text.Get(), args);
    va_end(args);
    return result;
}
