// Unicode operations on UTF-16 text, on ICU's character properties, normalization
// and break iteration.
#include "TextServices.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// AsUChar reinterprets the caller's units as ICU's UChar, so this check requires the two types to
// have the same size.
static_assert(sizeof(UChar) == sizeof(uint16_t));

const UChar* AsUChar(const uint16_t* text)
{
    return reinterpret_cast<const UChar*>(text);
}

// A text folded for comparison, each unit remembering the range of the original it came from.
struct FoldedText
{
    std::u16string units;
    // For each unit of units, from and to are the half-open range of original UTF-16 units of the
    // code point that unit came from; all units of one code point share them.
    std::vector<size_t> from;
    std::vector<size_t> to;
};

// Encodes c as one or two units and tags each with the same original range, which is what
// StartsCharacter and EndsCharacter rely on.
void Append(FoldedText& out, UChar32 c, size_t from, size_t to)
{
    UChar buffer[2];
    int32_t n = 0;
    U16_APPEND_UNSAFE(buffer, n, c);
    for (int32_t k = 0; k < n; ++k)
    {
        out.units.push_back(static_cast<char16_t>(buffer[k]));
        out.from.push_back(from);
        out.to.push_back(to);
    }
}

// Replaces `c` by its decomposition through `normalizer` (raw: one level only); false when it has none.
bool Decompose(const UNormalizer2* normalizer, UChar32 c, bool raw, std::vector<UChar32>& out)
{
    UChar buffer[32];
    UErrorCode error = U_ZERO_ERROR;
    // Both calls return a negative length when c has no decomposition, and they fail when the
    // decomposition needs more than 32 units.
    const int32_t n = raw ? unorm2_getRawDecomposition(normalizer, c, buffer, 32, &error)
                          : unorm2_getDecomposition(normalizer, c, buffer, 32, &error);
    if (U_FAILURE(error) || n < 0) return false;
    out.clear();
    for (int32_t k = 0; k < n;)
    {
        UChar32 d;
        U16_NEXT(buffer, k, n, d);
        out.push_back(d);
    }
    return true;
}

// Builds the comparison form one code point at a time: width mapping, canonical decomposition,
// mark dropping and case folding, each as the options ask. With diacritic and case insensitivity,
// U+00C9 becomes E and U+0301; the mark is dropped and E folds to e, leaving one unit with range
// [0, 1).
FoldedText Fold(const uint16_t* text, size_t length, uint32_t options)
{
    FoldedText out;
    out.units.reserve(length);
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&error);
    const UNormalizer2* nfkc = unorm2_getNFKCInstance(&error);
    // Diacritic insensitivity needs decomposition too, because marks can only be dropped once they
    // stand apart from their letter.
    const bool decompose =
        U_SUCCESS(error) &&
        (options & (QXText::kCompareNonliteral | QXText::kCompareDiacriticInsensitive)) != 0;
    const bool widen = U_SUCCESS(error) && (options & QXText::kCompareWidthInsensitive) != 0;
    std::vector<UChar32> sequence;
    std::vector<UChar32> parts;
    for (size_t i = 0; i < length;)
    {
        const size_t start = i;
        UChar32 c;
        U16_NEXT(AsUChar(text), i, length, c);
        sequence.assign(1, c);
        if (widen)
        {
            const int32_t type = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
            // Only fullwidth and halfwidth forms are mapped, so other compatibility characters
            // such as ligatures stay as they are.
            if (type == U_DT_WIDE || type == U_DT_NARROW) Decompose(nfkc, c, true, sequence);
        }
        if (decompose)
        {
            std::vector<UChar32> expanded;
            for (UChar32 s : sequence)
            {
                if (Decompose(nfd, s, false, parts))
                    expanded.insert(expanded.end(), parts.begin(), parts.end());
                else
                    expanded.push_back(s);
            }
            sequence.swap(expanded);
        }
        for (UChar32 s : sequence)
        {
            if ((options & QXText::kCompareDiacriticInsensitive) != 0 && u_charType(s) == U_NON_SPACING_MARK)
                continue;
            if ((options & QXText::kCompareCaseInsensitive) != 0) s = u_foldCase(s, U_FOLD_CASE_DEFAULT);
            Append(out, s, start, i);
        }
    }
    return out;
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Compares the runs of digits starting at a[i] and b[j] by value and moves past them.
int CompareNumbers(const std::u16string& a, size_t& i, const std::u16string& b, size_t& j)
{
    auto run = [](const std::u16string& s, size_t& k)
    {
        while (k < s.size() && s[k] == u'0' && k + 1 < s.size() && IsDigit(s[k + 1]))
            ++k;
        const size_t start = k;
        while (k < s.size() && IsDigit(s[k]))
            ++k;
        return std::u16string_view(s).substr(start, k - start);
    };
    const std::u16string_view x = run(a, i);
    const std::u16string_view y = run(b, j);
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    const int order = x.compare(y);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// One character-break iterator, reset to each text.
UBreakIterator* ClusterIterator()
{
    struct Closer
    {
        void operator()(UBreakIterator* it) const { ubrk_close(it); }
    };
    // Opened once, with the root locale, and shared by all later calls; if the open fails it stays
    // null and FindClusterBreak returns false.
    static std::unique_ptr<UBreakIterator, Closer> iterator = []
    {
        UErrorCode error = U_ZERO_ERROR;
        UBreakIterator* it = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &error);
        return std::unique_ptr<UBreakIterator, Closer>(U_SUCCESS(error) ? it : nullptr);
    }();
    return iterator.get();
}

// Start of the folded unit k is the start of a character of the original, and its end one.
bool StartsCharacter(const FoldedText& t, size_t k)
{
    return k == 0 || t.from[k] != t.from[k - 1];
}
bool EndsCharacter(const FoldedText& t, size_t k)
{
    return k + 1 == t.units.size() || t.from[k + 1] != t.from[k];
}
} // namespace

namespace QXText
{
bool FindClusterBreak(const uint16_t* text, size_t length, size_t start, bool forward, size_t* result)
{
    if (result == nullptr || (text == nullptr && length != 0) || length > INT32_MAX) return false;
    // Nothing lies beyond either end, so the answer needs no iterator; this also covers an empty
    // text.
    if (forward ? start >= length : start == 0)
    {
        *result = forward ? length : 0;
        return true;
    }
    UBreakIterator* it = ClusterIterator();
    if (it == nullptr) return false;
    UErrorCode error = U_ZERO_ERROR;
    ubrk_setText(it, AsUChar(text), static_cast<int32_t>(length), &error);
    if (U_FAILURE(error)) return false;
    // Backward, start may exceed length and is clamped into the text. Forward from 0 in e, U+0301,
    // x gives 2, because the letter and its mark form one cluster.
    const int32_t at = static_cast<int32_t>(start > length ? length : start);
    const int32_t found = forward ? ubrk_following(it, at) : ubrk_preceding(it, at);
    if (found == UBRK_DONE) return false;
    *result = static_cast<size_t>(found);
    return true;
}

// Orders the folded texts by UTF-16 unit value, with a prefix sorting first; with
// kCompareNumerically, digit runs met at the same place compare by value. So file9 against file10
// gives -1 numerically, and 1 otherwise because '9' is above '1'.
bool CompareText(const uint16_t* a, size_t lengthA, const uint16_t* b, size_t lengthB, uint32_t options,
                 int32_t* order)
{
    if (order == nullptr || (a == nullptr && lengthA != 0) || (b == nullptr && lengthB != 0)) return false;
    const FoldedText x = Fold(a, lengthA, options);
    const FoldedText y = Fold(b, lengthB, options);
    size_t i = 0;
    size_t j = 0;
    while (i < x.units.size() && j < y.units.size())
    {
        if ((options & kCompareNumerically) != 0 && IsDigit(x.units[i]) && IsDigit(y.units[j]))
        {
            const int byValue = CompareNumbers(x.units, i, y.units, j);
            if (byValue != 0)
            {
                *order = byValue;
                return true;
            }
            // Equal runs have already moved i and j past them; runs that differ only in leading
            // zeros count as equal.
            continue;
        }
        if (x.units[i] != y.units[j])
        {
            *order = x.units[i] < y.units[j] ? -1 : 1;
            return true;
        }
        ++i;
        ++j;
    }
    const bool xLeft = i < x.units.size();
    const bool yLeft = j < y.units.size();
    *order = xLeft == yLeft ? 0 : (xLeft ? 1 : -1);
    return true;
}

// Compares folded forms but reports the match as a range of the original text, so the range holds
// even when folding changed lengths; kCompareBackwards scans from the end and so yields the last
// match.
bool FindText(const uint16_t* text, size_t length, const uint16_t* what, size_t whatLength, uint32_t options,
              size_t* from, size_t* to)
{
    if (whatLength == 0 || what == nullptr || (text == nullptr && length != 0)) return false;
    const FoldedText hay = Fold(text, length, options);
    const FoldedText needle = Fold(what, whatLength, options);
    const size_t n = needle.units.size();
    if (n == 0 || n > hay.units.size()) return false;
    const bool backwards = (options & kCompareBackwards) != 0;
    const size_t last = hay.units.size() - n;
    for (size_t step = 0; step <= last; ++step)
    {
        const size_t k = backwards ? last - step : step;
        // A match must start and end on whole original characters: under kCompareNonliteral, e is
        // not found in a precomposed é folded to e and U+0301, because both units share one range.
        if (!StartsCharacter(hay, k) || !EndsCharacter(hay, k + n - 1)) continue;
        if (hay.units.compare(k, n, needle.units) != 0) continue;
        if (from != nullptr) *from = hay.from[k];
        if (to != nullptr) *to = hay.to[k + n - 1];
        return true;
    }
    return false;
}

// Uses ICU's simple one-to-one case mapping in place; a mapping that needs a different number of
// UTF-16 units than the original leaves that character unchanged, since the buffer cannot resize.
void MapCase(uint16_t* text, size_t length, bool upper)
{
    if (text == nullptr) return;
    for (size_t i = 0; i < length;)
    {
        const size_t start = i;
        UChar32 c;
        U16_NEXT(AsUChar(text), i, length, c);
        const UChar32 mapped = upper ? u_toupper(c) : u_tolower(c);
        if (mapped == c || U16_LENGTH(mapped) != static_cast<int32_t>(i - start)) continue;
        size_t k = start;
        U16_APPEND_UNSAFE(text, k, mapped);
    }
}

// True for general category Zs, such as U+0020, U+00A0 and U+3000; a tab is a control character
// and gives false.
bool IsSpaceSeparator(uint32_t codePoint)
{
    return u_charType(static_cast<UChar32>(codePoint)) == U_SPACE_SEPARATOR;
}
} // namespace QXText
