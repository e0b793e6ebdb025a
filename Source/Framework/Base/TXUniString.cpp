/*
 * Holds UTF-16 text in a heap buffer of unsigned short units that is always terminated by a 0
 * unit, with fCapacity counting that unit. Sizes are rounded up so there is room past the text.
 * Deletions, cuts and substring ends are moved to character-cluster breaks by
 * FindCharClusterBreak, and insertion positions inside the text are too. Search, case mapping and
 * comparison go through QXText, and 8-bit input is converted with StringToUnicode. Text that lies
 * inside the string's own buffer is copied before any step that may reallocate that buffer. Format
 * parses printf specs itself, has the C library print each number, and widens the result.
 */
#include "Framework/Base/TXUniString.h"

#include "Framework/Base/TXString.h"
#include "Framework/Base/TextEncoding.h"
#include "TextServices.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace
{
// The cap on units in a buffer; byte counts (units × 2) then stay well within 32 bits.
constexpr uint32_t kMaxUnits = UINT32_MAX / 4;

// The smallest multiple of 16 above n.
uint32_t RoundUp16(uint32_t n)
{
    // The result is always more than n, leaving room for the terminator: 0 gives 16, 15 gives 16,
    // 16 gives 32.
    return (n + 16) & ~15u;
}

const uint16_t* Units(const unsigned short* p)
{
    return reinterpret_cast<const uint16_t*>(p);
}

bool IsBlank(unsigned short c)
{
    // Only tabs and QXText space separators count, so new lines are not trimmed.
    return c == u'\t' || QXText::IsSpaceSeparator(c);
}

// ---- printf-style formatting into UTF-16 ----

using UnitText = std::vector<unsigned short>;

void AppendASCII(UnitText& out, const char* text, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        out.push_back(static_cast<unsigned char>(text[i]));
}

// Pads `piece` to `width` units with blanks, on the left unless `leftAlign`.
void AppendPadded(UnitText& out, const unsigned short* piece, size_t n, int width, bool leftAlign)
{
    // A width that is negative, absent or not above n adds no padding; a 3-unit piece with width 5
    // gets 2 blanks.
    const size_t pad = width > 0 && static_cast<size_t>(width) > n ? static_cast<size_t>(width) - n : 0;
    if (!leftAlign) out.insert(out.end(), pad, u' ');
    out.insert(out.end(), piece, piece + n);
    if (leftAlign) out.insert(out.end(), pad, u' ');
}

bool AppendConverted(UnitText& out, const char* text, size_t n, int width, bool leftAlign)
{
    // A conversion failure fails the whole format through `ok`.
    UnitText units(n + 1);
    uint32_t produced = 0;
    if (!StringToUnicode(GetApplicationEncoding(), text, static_cast<uint32_t>(n), units.data(),
                         static_cast<uint32_t>(units.size()), &produced))
        return false;
    AppendPadded(out, units.data(), produced, width, leftAlign);
    return true;
}

// One conversion of the C library, printed narrow and widened.
template <class T> void AppendPrinted(UnitText& out, const std::string& spec, T value)
{
    // This is a two-pass snprintf: the first call measures, the second prints with room for the
    // terminator. An empty or failed print appends nothing, and each printed byte is widened by
    // zero-extension.
    const int n = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (n <= 0) return;
    std::string printed(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(printed.data(), printed.size(), spec.c_str(), value);
    AppendASCII(out, printed.data(), static_cast<size_t>(n));
}

bool FormatUnits(const unsigned short* format, va_list arguments, UnitText& out)
{
    va_list args;
    va_copy(args, arguments);
    bool ok = true;
    // The loop stops at the format's end or at the first failed conversion.
    for (const unsigned short* p = format; ok && *p != 0; ++p)
    {
        if (*p != u'%')
        {
            out.push_back(*p);
            continue;
        }
        // Flags, width, precision, length and conversion, kept narrow for the C library.
        std::string spec = "%";
        ++p;
        // The < 0x80 test rejects units whose low byte would match a flag character once cast to
        // char.
        while (*p != 0 && std::strchr("-+ #0", static_cast<char>(*p)) != nullptr && *p < 0x80)
            spec += static_cast<char>(*p++);
        bool leftAlign = spec.find('-') != std::string::npos;
        int width = -1;
        // The star width is written into `spec` as digits because snprintf receives only the
        // value. A negative width keeps its minus sign there, which printf also reads as left
        // alignment.
        if (*p == u'*')
        {
            width = va_arg(args, int);
            spec += std::to_string(width);
            if (width < 0)
            {
                leftAlign = true;
                width = -width;
            }
            ++p;
        }
        else
        {
            // width stays -1 when no digits are given, meaning no padding.
            while (*p >= u'0' && *p <= u'9')
            {
                width = (width < 0 ? 0 : width) * 10 + (*p - u'0');
                spec += static_cast<char>(*p++);
            }
        }
        int precision = -1;
        if (*p == u'.')
        {
            spec += '.';
            ++p;
            precision = 0;
            if (*p == u'*')
            {
                // A star precision is turned into digits in the same way as a star width.
                precision = va_arg(args, int);
                spec += std::to_string(precision);
                ++p;
            }
            else
                while (*p >= u'0' && *p <= u'9')
                {
                    precision = precision * 10 + (*p - u'0');
                    spec += static_cast<char>(*p++);
                }
        }
        std::string length;
        // As with the flags, wide units are kept from matching length letters.
        while (*p != 0 && *p < 0x80 && std::strchr("hlLqjzt", static_cast<char>(*p)) != nullptr)
            length += static_cast<char>(*p++);
        const unsigned short conversion = *p;
        // Only the "l" length makes %s and %c read UTF-16 arguments.
        const bool wide = length == "l";
        switch (conversion)
        {
        case u'%':
            out.push_back(u'%');
            break;
        case u'd':
        case u'i':
            // Every signed length is read at its promoted type, then printed as long long, so one
            // spec suffix serves them all. For example, %5hd with 65535 reads an int, narrows it
            // to -1, and prints "   -1".
            spec += "lld";
            if (length == "l")
                AppendPrinted(out, spec, static_cast<long long>(va_arg(args, long)));
            else if (length == "ll" || length == "q" || length == "j")
                AppendPrinted(out, spec, va_arg(args, long long));
            else if (length == "z" || length == "t")
                AppendPrinted(out, spec, static_cast<long long>(va_arg(args, ptrdiff_t)));
            else if (length == "hh")
                AppendPrinted(out, spec, static_cast<long long>(static_cast<signed char>(va_arg(args, int))));
            else if (length == "h")
                AppendPrinted(out, spec, static_cast<long long>(static_cast<short>(va_arg(args, int))));
            else
                AppendPrinted(out, spec, static_cast<long long>(va_arg(args, int)));
            break;
        case u'u':
        case u'o':
        case u'x':
        case u'X':
            // Unsigned values are widened the same way. Masking gives hh and h their narrow
            // ranges: with hh, 0x1FF prints as 0xFF.
            spec += "ll";
            spec += static_cast<char>(conversion);
            if (length == "l")
                AppendPrinted(out, spec, static_cast<unsigned long long>(va_arg(args, unsigned long)));
            else if (length == "ll" || length == "q" || length == "j")
                AppendPrinted(out, spec, va_arg(args, unsigned long long));
            else if (length == "z" || length == "t")
                AppendPrinted(out, spec, static_cast<unsigned long long>(va_arg(args, size_t)));
            else if (length == "hh")
                AppendPrinted(out, spec, static_cast<unsigned long long>(va_arg(args, unsigned) & 0xFF));
            else if (length == "h")
                AppendPrinted(out, spec, static_cast<unsigned long long>(va_arg(args, unsigned) & 0xFFFF));
            else
                AppendPrinted(out, spec, static_cast<unsigned long long>(va_arg(args, unsigned)));
            break;
        case u'e':
        case u'E':
        case u'f':
        case u'F':
        case u'g':
        case u'G':
        case u'a':
        case u'A':
            spec += static_cast<char>(conversion);
            // A long double is narrowed to double, matching the spec, which has no L.
            AppendPrinted(out, spec,
                          length == "L" ? static_cast<double>(va_arg(args, long double))
                                        : va_arg(args, double));
            break;
        case u'p':
            spec += 'p';
            AppendPrinted(out, spec, va_arg(args, void*));
            break;
        case u'c':
        case u'C':
        {
            const int c = va_arg(args, int);
            // %C or %lc takes the int argument as one UTF-16 unit; plain %c converts one byte from
            // the application encoding.
            if (conversion == u'C' || wide)
            {
                const unsigned short unit = static_cast<unsigned short>(c);
                AppendPadded(out, &unit, 1, width, leftAlign);
            }
            else
            {
                const char byte = static_cast<char>(c);
                ok = AppendConverted(out, &byte, 1, width, leftAlign);
            }
            break;
        }
        case u's':
        case u'S':
            // For UTF-16 text the precision caps units; for 8-bit text it caps bytes through
            // strnlen before conversion, and a null pointer prints as "(null)".
            if (conversion == u'S' || wide)
            {
                const unsigned short* text = va_arg(args, const unsigned short*);
                uint32_t n = StringLength(text);
                if (precision >= 0) n = std::min(n, static_cast<uint32_t>(precision));
                AppendPadded(out, text, n, width, leftAlign);
            }
            else
            {
                const char* text = va_arg(args, const char*);
                text = text != nullptr ? text : "(null)";
                const size_t n =
                    precision >= 0 ? strnlen(text, static_cast<size_t>(precision)) : std::strlen(text);
                ok = AppendConverted(out, text, n, width, leftAlign);
            }
            break;
        case u'n':
            // Writing through an argument is refused; the argument is skipped.
            (void)va_arg(args, void*);
            break;
        // Ending here stops the loop before the ++p that would step past a terminating 0, as with
        // a lone "%" at the end.
        default: // an unknown conversion, positional arguments, or the end of the format
            ok = false;
            break;
        }
    }
    // Only the copy made by va_copy is consumed, so the caller's list stays as it was.
    va_end(args);
    return ok;
}
} // namespace

// ---- Construction ----

TXUniString::TXUniString() : TXUniString(15u)
{
}

// Init rounds up, so the default 15 gives a buffer of 16 units.
TXUniString::TXUniString(uint32_t capacityFor) : fBuffer(nullptr), fCapacity(0), fLength(0)
{
    Init(capacityFor);
}

TXUniString::TXUniString(const TXUniString& other) : TXUniString(other.fLength)
{
    Append(other.fBuffer, other.fLength);
}

TXUniString::TXUniString(TXUniString&& other) noexcept
    : fBuffer(other.fBuffer), fCapacity(other.fCapacity), fLength(other.fLength)
{
    // The moved-from string gets a fresh 1-unit buffer holding the terminator, so it stays usable
    // as an empty string.
    other.fBuffer = nullptr;
    other.fCapacity = 0;
    other.fLength = 0;
    other.ReallocBuffer(1);
}

TXUniString::TXUniString(const unsigned short* text) : TXUniString(StringLength(text))
{
    Append(text);
}

TXUniString::TXUniString(const unsigned short* text, uint32_t n) : TXUniString(n)
{
    Append(text, n);
}

TXUniString::TXUniString(unsigned short c, uint32_t n) : TXUniString(n)
{
    Append(c, n);
}

TXUniString::TXUniString(uint32_t encoding, const char* text) : fBuffer(nullptr), fCapacity(0), fLength(0)
{
    Assign8Bit(encoding, text, text != nullptr ? static_cast<uint32_t>(std::strlen(text)) : 0);
}

TXUniString::TXUniString(uint32_t encoding, const unsigned char* text)
    : fBuffer(nullptr), fCapacity(0), fLength(0)
{
    // A length-prefixed text: byte 0 holds the count and the characters start at byte 1.
    Assign8Bit(encoding, reinterpret_cast<const char*>(text) + (text != nullptr ? 1 : 0),
               text != nullptr ? text[0] : 0);
}

TXUniString::TXUniString(const char* text) : TXUniString(GetApplicationEncoding(), text)
{
}

TXUniString::TXUniString(const unsigned char* text) : TXUniString(GetApplicationEncoding(), text)
{
}

TXUniString::TXUniString(const TXString& text) : fBuffer(nullptr), fCapacity(0), fLength(0)
{
    Assign8Bit(GetApplicationEncoding(), text.GetCharPtr(), text.GetLength());
}

TXUniString::~TXUniString()
{
    delete[] fBuffer;
    fBuffer = nullptr;
    fCapacity = 0;
    fLength = 0;
}

TXUniString& TXUniString::operator=(const TXUniString& other)
{
    SetValue(other);
    return *this;
}

TXUniString& TXUniString::operator=(TXUniString&& other) noexcept
{
    if (this != &other)
    {
        std::swap(fBuffer, other.fBuffer);
        std::swap(fCapacity, other.fCapacity);
        std::swap(fLength, other.fLength);
        // After the swap, other holds this string's old buffer; Clear(false) empties it and
        // reallocates it down to one unit, which frees that old buffer.
        other.Clear(false);
    }
    return *this;
}

TXUniString& TXUniString::operator=(const unsigned short* text)
{
    SetValue(text);
    return *this;
}

void TXUniString::Assign8Bit(uint32_t encoding, const char* text, uint32_t length)
{
    // A length this large is treated as empty.
    if (length >= kMaxUnits / 3) length = 0;
    // Init always rounds up by at least one unit, so one is taken off StringToUnicodeMaxChars to
    // leave room for the terminator.
    Init(StringToUnicodeMaxChars(length) - 1);
    uint32_t produced = 0;
    StringToUnicode(encoding, text, length, fBuffer, fCapacity, &produced);
    // The length is clamped so the terminator fits in the buffer.
    Terminate(std::min(produced, fCapacity - 1));
    // The buffer then shrinks to the converted text, for example 5 units into 16.
    ReallocBuffer(RoundUp16(fLength));
}

bool TXUniString::Init(uint32_t n)
{
    fLength = 0;
    const bool ok = ReallocBuffer(RoundUp16(std::min(n, kMaxUnits)));
    // When growing fails and there is no buffer at all, a 1-unit buffer keeps the string valid; an
    // existing buffer is kept as it is.
    if (!ok && fBuffer == nullptr) ReallocBuffer(1);
    if (fBuffer != nullptr) fBuffer[0] = 0;
    return ok;
}

bool TXUniString::ReallocBuffer(uint32_t n)
{
    // The capacity is never below fLength + 1, so reallocation cannot cut the text. Example:
    // fLength 40 and n 16 give 41. Init zeroes fLength first so that it can shrink.
    const uint32_t capacity = std::max({n, 1u, fLength + 1});
    if (fBuffer != nullptr && capacity == fCapacity) return true;
    auto* buffer = new (std::nothrow) unsigned short[capacity];
    if (buffer == nullptr) return false;
    // The copy includes the terminator.
    if (fBuffer != nullptr)
        std::memcpy(buffer, fBuffer, (size_t(fLength) + 1) * 2);
    else
        buffer[0] = 0;
    delete[] fBuffer;
    fBuffer = buffer;
    fCapacity = capacity;
    return true;
}

void TXUniString::Terminate(uint32_t length)
{
    fLength = length;
    fBuffer[length] = 0;
}

bool TXUniString::Owns(const unsigned short* p) const
{
    // Used to detect text that a reallocation would free while it is still being read.
    return p != nullptr && p >= fBuffer && p < fBuffer + fCapacity;
}

bool TXUniString::MakeRoom(uint32_t n)
{
    // The terminator needs one unit more than the text: length 10 plus 5 fits in capacity 16.
    if (fCapacity > fLength + n) return true;
    if (n >= kMaxUnits - fLength) return false;
    return ReallocBuffer(RoundUp16(fLength + n));
}

bool TXUniString::SetValue(const TXUniString& other)
{
    if (this == &other) return true;
    Clear(true);
    return Append(other.fBuffer, other.fLength);
}

bool TXUniString::SetValue(const unsigned short* text)
{
    // Clearing first would overwrite text taken from this buffer, so such text is copied before
    // being assigned.
    if (Owns(text)) return SetValue(TXUniString(text));
    Clear(true);
    return Append(text);
}

void TXUniString::GetValue(unsigned short* out, uint32_t capacity, uint32_t* outLength) const
{
    uint32_t n = 0;
    if (out != nullptr && capacity != 0)
    {
        n = fLength;
        // When the text does not fit, it is cut at a cluster break no later than capacity - 1, so
        // the terminator fits and no cluster is split.
        if (fLength >= capacity) FindCharClusterBreak(fBuffer, fLength, capacity - 1, false, &n);
        std::memcpy(out, fBuffer, size_t(n) * 2);
        out[n] = 0;
    }
    if (outLength != nullptr) *outLength = n;
}

// ---- Appending and inserting ----

bool TXUniString::Append(const TXUniString& other)
{
    return Insert(fLength, other.fBuffer, other.fLength);
}

bool TXUniString::Append(const unsigned short* text)
{
    return Insert(fLength, text, StringLength(text));
}

bool TXUniString::Append(const unsigned short* text, uint32_t n)
{
    return Insert(fLength, text, n);
}

bool TXUniString::Append(unsigned short c, uint32_t n)
{
    return Insert(fLength, c, n);
}

TXUniString& TXUniString::operator<<(int32_t value)
{
    // A 32-bit decimal value takes at most 11 characters, so 16 chars are enough.
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", value);
    unsigned short units[16];
    for (int i = 0; i < n; ++i)
        units[i] = static_cast<unsigned char>(digits[i]);
    Append(units, static_cast<uint32_t>(n));
    return *this;
}

bool TXUniString::GrowLength(uint32_t n, unsigned short c)
{
    // This pads with `c` up to n units; a longer text is left alone.
    return fLength >= n || Append(c, n - fLength);
}

bool TXUniString::GrowBuffer(uint32_t n)
{
    return fCapacity > n || ReallocBuffer(RoundUp16(std::min(n, kMaxUnits)));
}

bool TXUniString::Insert(uint32_t pos, const TXUniString& text)
{
    return Insert(pos, text.fBuffer, text.fLength);
}

bool TXUniString::Insert(uint32_t pos, const unsigned short* text)
{
    return Insert(pos, text, StringLength(text));
}

bool TXUniString::Insert(uint32_t pos, const unsigned short* text, uint32_t n)
{
    if (n == 0 || text == nullptr) return true;
    // MakeRoom may free the buffer that holds `text`, so owned text is copied first.
    if (Owns(text)) return Insert(pos, TXUniString(text, n));
    // The end of the text at an append; otherwise the first cluster break at or after `pos`.
    if (pos < fLength)
        FindCharClusterBreak(fBuffer, fLength, pos, true, &pos);
    else
        pos = fLength;
    const bool fits = MakeRoom(n);
    // When growing fails, only the units that the current buffer can still hold are inserted, and
    // false is returned. For example, with capacity 16 and length 14, inserting 5 inserts 1.
    const uint32_t count = fits ? n : fCapacity - 1 - fLength;
    // The moved tail includes the terminator.
    std::memmove(fBuffer + pos + count, fBuffer + pos, (size_t(fLength - pos) + 1) * 2);
    std::memcpy(fBuffer + pos, text, size_t(count) * 2);
    fLength += count;
    return fits;
}

bool TXUniString::Insert(uint32_t pos, unsigned short c, uint32_t n)
{
    if (n == 0) return true;
    if (n >= kMaxUnits) return false;
    // The repeated unit is built as a run, so the span insert above does the cluster and room
    // handling. A failed allocation returns false.
    std::vector<unsigned short> run;
    try
    {
        run.assign(n, c);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return Insert(pos, run.data(), n);
}

// ---- Editing ----

void TXUniString::Delete(uint32_t pos, uint32_t count)
{
    if (count == 0 || pos >= fLength) return;
    uint32_t from = pos;
    uint32_t to = pos + std::min(count, fLength - pos);
    // Both ends move forward to cluster breaks. When they meet, nothing is deleted, and Replace
    // relies on that to detect a match it cannot cut.
    FindCharClusterBreak(fBuffer, fLength, from, true, &from);
    FindCharClusterBreak(fBuffer, fLength, to, true, &to);
    if (to <= from) return;
    std::memmove(fBuffer + from, fBuffer + to, (size_t(fLength - to) + 1) * 2);
    fLength -= to - from;
}

void TXUniString::Truncate(uint32_t n)
{
    if (n >= fLength) return;
    FindCharClusterBreak(fBuffer, fLength, n, false, &n);
    Terminate(n);
}

void TXUniString::Clear(bool keepBuffer)
{
    if (fBuffer == nullptr) ReallocBuffer(1);
    Terminate(0);
    if (!keepBuffer) ReallocBuffer(1);
}

void TXUniString::FreeExtra()
{
    ReallocBuffer(fLength + 1);
}

bool TXUniString::Replace(const unsigned short* find, const unsigned short* with, bool ignoreCase)
{
    return Replace(find, StringLength(find), with, StringLength(with), ignoreCase);
}

bool TXUniString::Replace(const unsigned short* find, uint32_t findLength, const unsigned short* with,
                          uint32_t withLength, bool ignoreCase)
{
    // An empty search text is refused, since it would match everywhere.
    if (findLength == 0 || find == nullptr) return false;
    // The texts may live in this string: keep copies of them.
    const TXUniString what(find, findLength);
    const TXUniString replacement(with, with != nullptr ? withLength : 0);
    bool allFit = true;
    uint32_t pos = 0;
    uint32_t from = 0;
    uint32_t to = 0;
    while (Find(what, pos, ignoreCase, &from, &to))
    {
        const uint32_t before = fLength;
        Delete(from, to - from);
        if (fLength == before)
        {
            // The match lies inside a character cluster, which cannot be cut: leave it and go on.
            pos = std::max(to, from + 1);
            continue;
        }
        const uint32_t deleted = fLength;
        allFit = Insert(from, replacement) && allFit;
        // Each step removes at least one unit ahead of `pos`, so the loop ends.
        pos = from + (fLength - deleted);
    }
    return allFit;
}

// ---- Searching ----

bool TXUniString::Find(const TXUniString& what, uint32_t start, bool ignoreCase, uint32_t* from,
                       uint32_t* to) const
{
    return Find(what.fBuffer, what.fLength, start, ignoreCase, from, to);
}

bool TXUniString::Find(const unsigned short* what, uint32_t start, bool ignoreCase, uint32_t* from,
                       uint32_t* to) const
{
    return Find(what, StringLength(what), start, ignoreCase, from, to);
}

bool TXUniString::Find(const unsigned short* what, uint32_t whatLength, uint32_t start, bool ignoreCase,
                       uint32_t* from, uint32_t* to) const
{
    // On failure, `from` is set to fLength and `to` to 0.
    if (from != nullptr) *from = fLength;
    if (to != nullptr) *to = 0;
    if (start > fLength) return false;
    const uint32_t options = QXText::kCompareNonliteral | (ignoreCase ? QXText::kCompareCaseInsensitive : 0);
    size_t first = 0;
    size_t last = 0;
    // Only the suffix from `start` is searched; its offsets are shifted back by `start`.
    if (!QXText::FindText(Units(fBuffer) + start, fLength - start, Units(what), whatLength, options, &first,
                          &last))
        return false;
    if (from != nullptr) *from = start + static_cast<uint32_t>(first);
    if (to != nullptr) *to = start + static_cast<uint32_t>(last);
    return true;
}

bool TXUniString::Find(unsigned short c, bool forward, uint32_t start, bool ignoreCase, uint32_t* from,
                       uint32_t* to) const
{
    if (forward) return start < fLength && Find(&c, 1, start, ignoreCase, from, to);
    if (from != nullptr) *from = fLength;
    if (to != nullptr) *to = 0;
    // Backwards, only units before `start` are searched: a start of 5 covers units 0 to 4, and a
    // start of 0 finds nothing.
    if (start == 0 || start > fLength) return false;
    const uint32_t options = QXText::kCompareBackwards | QXText::kCompareNonliteral |
                             (ignoreCase ? QXText::kCompareCaseInsensitive : 0);
    const uint16_t unit = c;
    size_t first = 0;
    size_t last = 0;
    if (!QXText::FindText(Units(fBuffer), start, &unit, 1, options, &first, &last)) return false;
    if (from != nullptr) *from = static_cast<uint32_t>(first);
    if (to != nullptr) *to = static_cast<uint32_t>(last);
    return true;
}

void TXUniString::TrimLeft()
{
    uint32_t n = 0;
    while (n < fLength && IsBlank(fBuffer[n]))
        ++n;
    // The move includes the terminator.
    std::memmove(fBuffer, fBuffer + n, (size_t(fLength - n) + 1) * 2);
    fLength -= n;
}

void TXUniString::TrimRight()
{
    uint32_t n = fLength;
    while (n > 0 && IsBlank(fBuffer[n - 1]))
        --n;
    Terminate(n);
}

void TXUniString::MakeUpper()
{
    if (fLength != 0) QXText::MapCase(reinterpret_cast<uint16_t*>(fBuffer), fLength, true);
}

void TXUniString::MakeLower()
{
    if (fLength != 0) QXText::MapCase(reinterpret_cast<uint16_t*>(fBuffer), fLength, false);
}

// ---- Comparison ----

bool TXUniString::IsEqual(const TXUniString& other, bool ignoreCase) const
{
    return StringEqual(fBuffer, fLength, other.fBuffer, other.fLength, ignoreCase);
}

bool TXUniString::IsEqual(const unsigned short* other, uint32_t length, bool ignoreCase) const
{
    return StringEqual(fBuffer, fLength, other, other != nullptr ? length : 0, ignoreCase);
}

int32_t TXUniString::Compare(const TXUniString& other, bool ignoreCase) const
{
    return Compare(other.fBuffer, other.fLength, ignoreCase);
}

int32_t TXUniString::Compare(const unsigned short* other, uint32_t length, bool ignoreCase) const
{
    // A null or empty other sorts below any non-empty text. A failed CompareText also returns 0.
    if (other == nullptr || length == 0) return fLength != 0 ? 1 : 0;
    int32_t order = 0;
    if (!QXText::CompareText(Units(fBuffer), fLength, Units(other), length, StringEqualOptions(ignoreCase),
                             &order))
        return 0;
    return order;
}

TXUniString TXUniString::Mid(uint32_t start, uint32_t count) const
{
    // Room for what is taken, not for the count asked: a count that means "to the
    // end" (UINT32_MAX) must not make a buffer of gigabytes.
    const uint32_t taken = start < fLength ? std::min(count, fLength - start) : 0;
    TXUniString result(taken);
    if (taken == 0) return result;
    uint32_t from = start;
    uint32_t to = start + taken;
    // Both ends move forward to cluster breaks, so the piece may differ from `taken` units. Append
    // grows the result when needed.
    FindCharClusterBreak(fBuffer, fLength, from, true, &from);
    FindCharClusterBreak(fBuffer, fLength, to, true, &to);
    if (to > from) result.Append(fBuffer + from, to - from);
    return result;
}

// ---- Formatting and numbers ----

bool TXUniString::Format(const unsigned short* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool ok = VFormat(format, args);
    va_end(args);
    return ok;
}

bool TXUniString::Format(const char* format, ...)
{
    // An 8-bit format is first converted from the application encoding.
    const TXUniString wide(format);
    va_list args;
    va_start(args, format);
    const bool ok = VFormat(wide.fBuffer, args);
    va_end(args);
    return ok;
}

bool TXUniString::VFormat(const unsigned short* format, va_list args)
{
    if (format == nullptr) return false;
    UnitText out;
    try
    {
        // Allocation failures inside FormatUnits surface as bad_alloc and become false.
        if (!FormatUnits(format, args, out)) return false;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    if (out.size() >= kMaxUnits) return false;
    // The result is built apart from this string, so any failure leaves the current text
    // unchanged.
    TXUniString result(static_cast<uint32_t>(out.size()));
    if (!result.Append(out.data(), static_cast<uint32_t>(out.size()))) return false;
    *this = std::move(result);
    return true;
}

int32_t TXUniString::atoi() const
{
    uint32_t i = 0;
    while (i < fLength && (fBuffer[i] == u' ' || fBuffer[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < fLength && (fBuffer[i] == u'-' || fBuffer[i] == u'+')) negative = fBuffer[i++] == u'-';
    int64_t value = 0;
    for (; i < fLength && fBuffer[i] >= u'0' && fBuffer[i] <= u'9'; ++i)
        value = std::min<int64_t>(value * 10 + (fBuffer[i] - u'0'), int64_t(INT32_MAX) + 1);
    value = negative ? -value : std::min<int64_t>(value, INT32_MAX);
    return static_cast<int32_t>(value);
}

// ---- Concatenation ----

namespace
{
// The left operand is built through whichever TXUniString constructor its type selects, then the
// right operand is appended.
template <class Left, class Right> TXUniString Concatenate(const Left& a, const Right& b)
{
    TXUniString result(a);
    result.Append(b);
    return result;
}
} // namespace

TXUniString operator+(const TXUniString& a, const TXUniString& b)
{
    return Concatenate(a, b);
}
TXUniString operator+(const TXUniString& a, const unsigned short* b)
{
    return Concatenate(a, b);
}
TXUniString operator+(const unsigned short* a, const TXUniString& b)
{
    return Concatenate(a, b);
}
TXUniString operator+(const TXUniString& a, unsigned short b)
{
    TXUniString result(a);
    result.Append(b, 1);
    return result;
}
TXUniString operator+(unsigned short a, const TXUniString& b)
{
    // The single unit becomes a one-unit string before b is appended.
    TXUniString result(a, 1);
    result.Append(b);
    return result;
}
