#include "FilingText.h"

#include "TextServices.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace StandIn::FilingText
{
namespace
{
struct ConverterCloser
{
    void operator()(QXText::Converter* c) const { QXText::DisposeConverter(c); }
};
using ConverterPtr = std::unique_ptr<QXText::Converter, ConverterCloser>;

bool IsASCII(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// One converter per encoding and direction, kept for the process: a document's
// texts are converted one by one, and opening a converter costs far more than
// a conversion (each conversion starts from the initial state).
QXText::Converter* Converter(QXText::TextEncoding encoding, bool toUnicode)
{
    struct SCached
    {
        QXText::TextEncoding encoding;
        bool toUnicode;
        ConverterPtr converter;
    };
    static std::vector<SCached> cache;
    for (const SCached& cached : cache)
        if (cached.encoding == encoding && cached.toUnicode == toUnicode) return cached.converter.get();
    ConverterPtr made(QXText::CreateConverter(encoding, toUnicode));
    if (!made) return nullptr;
    cache.push_back({encoding, toUnicode, std::move(made)});
    return cache.back().converter.get();
}

// UTF-16 of text in `encoding`; empty when the text is not valid in it.
std::u16string ToUnits(std::string_view text, QXText::TextEncoding encoding)
{
    std::u16string units(text.size() + 1, u'\0');
    size_t written = 0;
    if (QXText::Convert(Converter(encoding, true), text.data(), text.size(), units.data(), units.size() * 2,
                        0, nullptr, &written) != QXText::kStatusOK)
        return {};
    units.resize(written / 2);
    return units;
}

// Text in `encoding` of UTF-16; the conversion's status.
int32_t FromUnits(const std::u16string& units, QXText::TextEncoding encoding, uint32_t flags,
                  std::string& text)
{
    text.assign(units.size() * 4 + 4, '\0');
    size_t written = 0;
    const int32_t status = QXText::Convert(Converter(encoding, false), units.data(), units.size() * 2,
                                           text.data(), text.size(), flags, nullptr, &written);
    text.resize(written);
    return status;
}
} // namespace

std::string ToUTF8(std::string_view text)
{
    if (IsASCII(text)) return std::string(text);
    const std::u16string units = ToUnits(text, QXText::GetApplicationEncoding());
    if (units.empty())
    {
        std::string kept(text);
        for (char& c : kept)
            if (static_cast<unsigned char>(c) >= 0x80) c = '?';
        return kept;
    }
    std::string utf8;
    FromUnits(units, QXText::kEncodingUTF8, QXText::kUseFallbacks, utf8);
    return utf8;
}

bool Representable(std::string_view utf8)
{
    if (IsASCII(utf8)) return true;
    const std::u16string units = ToUnits(utf8, QXText::kEncodingUTF8);
    if (units.empty()) return false;
    std::string text;
    // No fallbacks: a character without a byte fails the conversion.
    return FromUnits(units, QXText::GetApplicationEncoding(), 0, text) == QXText::kStatusOK;
}

std::size_t FirstUnrepresentableLine(std::string_view utf8)
{
    if (IsASCII(utf8)) return static_cast<std::size_t>(-1);
    std::size_t line = 0;
    for (std::size_t start = 0; start <= utf8.size(); ++line)
    {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        if (!Representable(utf8.substr(start, end - start))) return line;
        start = end + 1;
    }
    return static_cast<std::size_t>(-1);
}

std::string FromUTF8(std::string_view utf8)
{
    if (IsASCII(utf8)) return std::string(utf8);
    std::string text;
    FromUnits(ToUnits(utf8, QXText::kEncodingUTF8), QXText::GetApplicationEncoding(), QXText::kUseFallbacks,
              text);
    return text;
}
} // namespace StandIn::FilingText
