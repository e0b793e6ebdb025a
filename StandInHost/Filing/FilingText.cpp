#include "FilingText.h"

#include "Text/HostText.h"
#include "TextServices.h"

#include <algorithm>
#include <memory>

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
} // namespace

std::string ToUTF8(std::string_view text)
{
    if (IsASCII(text)) return std::string(text);
    const std::u16string units = HostText::ToUTF16(text, QXText::GetApplicationEncoding());
    if (units.empty())
    {
        std::string kept(text);
        for (char& c : kept)
            if (static_cast<unsigned char>(c) >= 0x80) c = '?';
        return kept;
    }
    ConverterPtr out(QXText::CreateConverter(QXText::kEncodingUTF8, false));
    std::string utf8(units.size() * 4 + 4, '\0');
    size_t written = 0;
    QXText::Convert(out.get(), units.data(), units.size() * 2, utf8.data(), utf8.size(),
                    QXText::kUseFallbacks, nullptr, &written);
    utf8.resize(written);
    return utf8;
}

bool Representable(std::string_view utf8)
{
    if (IsASCII(utf8)) return true;
    const std::u16string units = HostText::ToUTF16(utf8, QXText::kEncodingUTF8);
    if (units.empty()) return false;
    ConverterPtr out(QXText::CreateConverter(QXText::GetApplicationEncoding(), false));
    std::string text(units.size() * 4 + 4, '\0');
    size_t written = 0;
    // No fallbacks: a character without a byte fails the conversion.
    return QXText::Convert(out.get(), units.data(), units.size() * 2, text.data(), text.size(), 0, nullptr,
                           &written) == QXText::kStatusOK;
}

std::size_t FirstUnrepresentableLine(std::string_view utf8)
{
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
    return HostText::FromUTF8(utf8, QXText::GetApplicationEncoding());
}
} // namespace StandIn::FilingText
