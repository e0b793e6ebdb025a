/*
 * Converts text between 8-bit encodings and UTF-16 through QXText converters, copies UTF-16 text
 * without splitting character clusters, and compares text for equality and for sorting.
 * Conversions to UTF-16 make and dispose a converter on each call, while conversions from UTF-16
 * reuse converters cached by FromUnicodeConverter. The length-taking conversions write at most
 * capacity minus one unit or byte, which leaves their wrappers room to terminate the result. The
 * wrappers first measure the input as a zero-terminated or length-prefixed string. Sorting
 * converts both 8-bit texts to UTF-16 in the application encoding and compares them in passes,
 * from most to least lenient.
 */
#include "Framework/Base/TextEncoding.h"

#include "Framework/Base/StringFunctions.h"
#include "Framework/Base/TXString.h"
#include "TextServices.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
const uint16_t* Units(const unsigned short* text)
{
    return reinterpret_cast<const uint16_t*>(text);
}

// Converters to 8-bit text live from call to call, one per encoding, since making
// one costs far more than a conversion and callers alternate between encodings.
QXText::Converter* FromUnicodeConverter(uint32_t encoding)
{
    struct Cached
    {
        uint32_t encoding;
        QXText::Converter* converter;
    };
    constexpr size_t kConverters = 16;
    static Cached cache[kConverters];
    static size_t made = 0;
    // A linear search of the slots made so far; an encoding whose converter could not be made is
    // not cached and is tried again on the next call.
    for (size_t i = 0; i < made; ++i)
        if (cache[i].encoding == encoding) return cache[i].converter;
    QXText::Converter* converter = QXText::CreateConverter(encoding, false);
    if (converter == nullptr) return nullptr;
    // Past the few encodings a session meets, the last slot is made again as needed.
    if (made == kConverters) QXText::DisposeConverter(cache[--made].converter);
    cache[made++] = Cached{encoding, converter};
    return converter;
}

// A text in the application encoding as UTF-16; false when it cannot be converted.
bool ToUnits(const char* text, uint32_t length, std::vector<unsigned short>& units)
{
    // StringToUnicode keeps one unit of the capacity back, so length + 1 units leave room for
    // length converted units; the vector is then cut to what was produced.
    units.assign(length + 1, 0);
    uint32_t produced = 0;
    if (!StringToUnicode(GetApplicationEncoding(), text, length, units.data(), length + 1, &produced))
        return false;
    units.resize(produced);
    return true;
}

short CompareForSorting(const char* a, uint32_t lengthA, const char* b, uint32_t lengthB)
{
    std::vector<unsigned short> x;
    std::vector<unsigned short> y;
    // A text that cannot be converted sorts after the other one, and `a` is checked first, so two
    // texts that cannot be converted give 1.
    if (!ToUnits(a, lengthA, x)) return 1;
    if (!ToUnits(b, lengthB, y)) return -1;
    constexpr uint32_t kPasses[] = {
        QXText::kCompareDiacriticInsensitive | QXText::kCompareNumerically | QXText::kCompareCaseInsensitive,
        QXText::kCompareNumerically | QXText::kCompareCaseInsensitive, QXText::kCompareCaseInsensitive};
    // Each pass is stricter than the one before it. The first pass that finds an order decides, a
    // failed comparison moves on to the next pass, and texts equal in all passes give 0.
    for (uint32_t options : kPasses)
    {
        int32_t order = 0;
        if (QXText::CompareText(Units(x.data()), x.size(), Units(y.data()), y.size(), options, &order) &&
            order != 0)
            return static_cast<short>(order);
    }
    return 0;
}
} // namespace

uint32_t GetSystemEncoding()
{
    return QXText::GetSystemEncoding();
}

uint32_t GetApplicationEncoding()
{
    return QXText::GetApplicationEncoding();
}

bool UseIcelandicEncoding()
{
    return GetSystemEncoding() == QXText::kEncodingMacIcelandic;
}

bool StringToUnicode(uint32_t encoding, const char* text, uint32_t length, unsigned short* out,
                     uint32_t capacity, uint32_t* outLength)
{
    uint32_t produced = 0;
    bool ok = false;
    if (out != nullptr && capacity != 0)
    {
        // Empty or null input succeeds with an empty, terminated result, without making a
        // converter.
        if (length == 0 || text == nullptr)
        {
            out[0] = 0;
            ok = true;
        }
        else if (QXText::Converter* converter = QXText::CreateConverter(encoding, true))
        {
            size_t written = 0;
            // The output limit in bytes is capacity * 2 - 2, one unit less than the buffer:
            // capacity 8 gives 14 bytes, at most 7 units. Any status other than OK fails, but the
            // units produced are still reported.
            const int32_t status = QXText::Convert(converter, text, length, out, size_t(capacity) * 2 - 2,
                                                   QXText::kLooseMappings, nullptr, &written);
            QXText::DisposeConverter(converter);
            produced = static_cast<uint32_t>(written / 2);
            ok = status == QXText::kStatusOK;
        }
    }
    if (outLength != nullptr) *outLength = produced;
    return ok;
}

namespace
{
// The whole text converted, `out` terminated when the result fits.
bool TerminatedToUnicode(uint32_t encoding, const char* text, uint32_t length, unsigned short* out,
                         uint32_t capacity, uint32_t* outLength)
{
    uint32_t produced = 0;
    const bool ok = StringToUnicode(encoding, text, length, out, capacity, &produced);
    // At most capacity - 1 units are produced, so the terminator fits whenever capacity is
    // nonzero; the test keeps a zero capacity from being written to.
    if (out != nullptr && (ok || produced < capacity)) out[produced] = 0;
    if (outLength != nullptr) *outLength = produced;
    return ok;
}
} // namespace

bool StringToUnicode(uint32_t encoding, const char* text, unsigned short* out, uint32_t capacity,
                     uint32_t* outLength)
{
    const uint32_t length = text != nullptr ? static_cast<uint32_t>(std::strlen(text)) : 0;
    return TerminatedToUnicode(encoding, text, length, out, capacity, outLength);
}

bool StringToUnicode(uint32_t encoding, const unsigned char* text, unsigned short* out, uint32_t capacity,
                     uint32_t* outLength)
{
    // As many characters as the length byte says, zero bytes included.
    const char* chars = text != nullptr ? reinterpret_cast<const char*>(text) + 1 : nullptr;
    return TerminatedToUnicode(encoding, chars, text != nullptr ? text[0] : 0, out, capacity, outLength);
}

bool UnicodeToString(uint32_t encoding, const unsigned short* text, uint32_t length, char* out,
                     uint32_t capacity, uint32_t* outLength)
{
    uint32_t produced = 0;
    bool ok = false;
    if (out != nullptr && capacity != 0)
    {
        if (length == 0 || text == nullptr)
        {
            out[0] = 0;
            ok = true;
        }
        else if (QXText::Converter* converter = FromUnicodeConverter(encoding))
        {
            size_t written = 0;
            const int32_t status =
                QXText::Convert(converter, text, size_t(length) * 2, out, capacity - 1,
                                QXText::kUseFallbacks | QXText::kLooseMappings, nullptr, &written);
            produced = static_cast<uint32_t>(written);
            ok = status == QXText::kStatusOK || status == QXText::kStatusUsedFallbacks;
        }
    }
    if (outLength != nullptr) *outLength = produced;
    return ok;
}

bool UnicodeToString(uint32_t encoding, const unsigned short* text, char* out, uint32_t capacity,
                     uint32_t* outLength)
{
    uint32_t produced = 0;
    const bool ok = UnicodeToString(encoding, text, StringLength(text), out, capacity, &produced);
    if (out != nullptr && (ok || produced < capacity)) out[produced] = 0;
    if (outLength != nullptr) *outLength = produced;
    return ok;
}

bool UnicodeToString(uint32_t encoding, const unsigned short* text, unsigned char* out, uint32_t capacity,
                     uint32_t* outLength)
{
    char converted[256];
    uint32_t produced = 0;
    // Converts through a 256-byte local buffer, so at most 255 bytes reach StringCopy; a failed
    // conversion passes on an empty string.
    const bool ok = UnicodeToString(encoding, text, converted, sizeof converted, &produced);
    if (!ok) converted[0] = 0;
    StringCopy(converted, out, capacity);
    // The reported length is read back from the first byte of `out`, and success also needs the
    // whole conversion to have fit in capacity - 1 bytes.
    if (outLength != nullptr) *outLength = out != nullptr && capacity != 0 ? out[0] : 0;
    return ok && out != nullptr && capacity != 0 && produced <= capacity - 1;
}

uint32_t StringLength(const unsigned short* text)
{
    uint32_t n = 0;
    // A null pointer counts as empty.
    while (text != nullptr && text[n] != 0)
        ++n;
    return n;
}

bool FindCharClusterBreak(const unsigned short* text, uint32_t length, uint32_t offset, bool forward,
                          uint32_t* result)
{
    if (result == nullptr) return false;
    // The offset is clamped to the length. Both ends count as breaks without asking QXText, and a
    // failed search leaves the result at the clamped offset and returns false.
    const uint32_t o = std::min(offset, length);
    *result = o;
    if (o == 0 || o == length) return true;
    size_t found = o;
    // A forward search starts one unit before the offset, and a backward search one unit after it,
    // clamped to the length.
    const bool ok =
        forward ? QXText::FindClusterBreak(Units(text), length, o - 1, true, &found)
                : QXText::FindClusterBreak(Units(text), length, std::min(o + 1, length), false, &found);
    *result = ok ? static_cast<uint32_t>(found) : o;
    return ok;
}

void StringCopy(const unsigned short* from, unsigned short* to, uint32_t toBytes)
{
    // The destination size is in bytes and is halved to units. A text that does not fit is cut at
    // a cluster break searched backward from capacity - 1, which keeps a unit for the terminator:
    // 10 bytes give 5 units, so a 7-unit text is cut at a break found from 4.
    const uint32_t capacity = toBytes / 2;
    if (to == nullptr || capacity == 0) return;
    const uint32_t length = StringLength(from);
    uint32_t n = length;
    if (length >= capacity) FindCharClusterBreak(from, length, capacity - 1, false, &n);
    // memmove lets `from` and `to` overlap.
    if (n != 0) std::memmove(to, from, size_t(n) * 2);
    to[n] = 0;
}

uint32_t StringEqualOptions(bool ignoreCase)
{
    // Composition- and width-insensitive, punctuation significant.
    return QXText::kCompareNonliteral | QXText::kCompareWidthInsensitive |
           (ignoreCase ? QXText::kCompareCaseInsensitive : 0);
}

bool StringEqual(const unsigned short* a, const unsigned short* b, bool ignoreCase)
{
    return StringEqual(a, StringLength(a), b, StringLength(b), ignoreCase);
}

bool StringEqual(const unsigned short* a, uint32_t lengthA, const unsigned short* b, uint32_t lengthB,
                 bool ignoreCase)
{
    // An empty text equals only another empty text, decided without calling CompareText; a failed
    // comparison counts as unequal.
    if (lengthA == 0 || lengthB == 0) return lengthA == lengthB;
    int32_t order = 0;
    return QXText::CompareText(Units(a), lengthA, Units(b), lengthB, StringEqualOptions(ignoreCase),
                               &order) &&
           order == 0;
}

short OSStringCompare(const unsigned char* a, const unsigned char* b, bool)
{
    // A null sorts after any string and two nulls are equal; the third argument is not used. The
    // first byte of each string gives its length.
    if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? 1 : -1);
    return CompareForSorting(reinterpret_cast<const char*>(a) + 1, a[0], reinterpret_cast<const char*>(b) + 1,
                             b[0]);
}

short OSTXStringCompare(const TXString& a, const TXString& b)
{
    // Empty texts sort after non-empty ones and equal each other.
    if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() == b.IsEmpty() ? 0 : (a.IsEmpty() ? 1 : -1);
    return CompareForSorting(a.GetCharPtr(), a.GetLength(), b.GetCharPtr(), b.GetLength());
}
