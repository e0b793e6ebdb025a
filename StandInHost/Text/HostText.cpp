/*
 * Converts text between encodings with converters created once and cached. It compares C strings
 * as UTF-16 in the application encoding, falling back to bytes, and installs the compare and
 * equality routines.
 */
#include "HostText.h"

#include "Core/RoutineTable.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace StandIn::HostText
{
namespace
{
struct ConverterCloser
{
    // The converter is disposed of when its cache entry drops it.
    void operator()(QXText::Converter* c) const { QXText::DisposeConverter(c); }
};
using ConverterPtr = std::unique_ptr<QXText::Converter, ConverterCloser>;
} // namespace

QXText::Converter* Converter(QXText::TextEncoding encoding, bool toUnicode)
{
    struct SCached
    {
        QXText::TextEncoding encoding;
        bool toUnicode;
        ConverterPtr converter;
    };
    // The static cache lasts for the process and is shared by every session. Creation that fails
    // is not cached and is retried on the next call.
    static std::vector<SCached> cache;
    for (const SCached& cached : cache)
        if (cached.encoding == encoding && cached.toUnicode == toUnicode) return cached.converter.get();
    ConverterPtr made(QXText::CreateConverter(encoding, toUnicode));
    if (!made) return nullptr;
    cache.push_back({encoding, toUnicode, std::move(made)});
    return cache.back().converter.get();
}

std::string FromUTF8(std::string_view utf8, QXText::TextEncoding encoding)
{
    const std::u16string units = ToUTF16(utf8, QXText::kEncodingUTF8);
    QXText::Converter* out = Converter(encoding, false);
    // The buffer allows 4 bytes per UTF-16 unit plus 4; for example, 3 units give 16 bytes.
    std::string text(units.size() * 4 + 4, '\0');
    size_t written = 0;
    // The source length is in bytes, two per unit. The result keeps only the bytes written.
    QXText::Convert(out, units.data(), units.size() * 2, text.data(), text.size(), QXText::kUseFallbacks,
                    nullptr, &written);
    text.resize(written);
    return text;
}

std::u16string ToUTF16(std::string_view text, QXText::TextEncoding encoding)
{
    QXText::Converter* in = Converter(encoding, true);
    // The buffer allows one unit per input byte plus one; 5 bytes give 6 units, passed as 12
    // bytes.
    std::u16string units(text.size() + 1, u'\0');
    size_t written = 0;
    const int32_t status =
        QXText::Convert(in, text.data(), text.size(), units.data(), units.size() * 2, 0, nullptr, &written);
    // A failure answers an empty string, the same as for empty input.
    if (status != QXText::kStatusOK) return {};
    // written counts bytes, so it is halved to get units.
    units.resize(written / 2);
    return units;
}

int32_t CompareStrings(const char* a, const char* b, int32_t mode)
{
    // Null strings compare as empty.
    a = a != nullptr ? a : "";
    b = b != nullptr ? b : "";
    const QXText::TextEncoding encoding = QXText::GetApplicationEncoding();
    const std::u16string x = ToUTF16(a, encoding);
    const std::u16string y = ToUTF16(b, encoding);
    const uint32_t options = mode == kCompareIgnoringCase ? QXText::kCompareCaseInsensitive : 0;
    int32_t order = 0;
    // An empty conversion of non-empty text means it failed, and so does CompareText answering
    // false.
    if ((x.empty() && *a != 0) || (y.empty() && *b != 0) ||
        !QXText::CompareText(reinterpret_cast<const uint16_t*>(x.data()), x.size(),
                             reinterpret_cast<const uint16_t*>(y.data()), y.size(), options, &order))
    {
        // Text that is not valid in the application encoding compares by its bytes.
        const int byBytes = std::strcmp(a, b);
        // The byte order is clamped to -1, 0 or 1; "a" against "c" gives -1.
        order = byBytes < 0 ? -1 : (byBytes > 0 ? 1 : 0);
    }
    return order;
}

void Install(RoutineTable& routines)
{
    routines.Install<HXRow_CStringCompare>([](const char* a, const char* b, int32_t mode) -> short
                                           { return static_cast<short>(CompareStrings(a, b, mode)); });
    // The answer is 1 when the strings order as equal, else 0.
    routines.Install<HXRow_CStringEqual>([](const char* a, const char* b, int32_t mode) -> signed char
                                         { return CompareStrings(a, b, mode) == 0; });
}
} // namespace StandIn::HostText
