#include "FilingText.h"

#include "Text/HostText.h"
#include "TextServices.h"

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

std::string FromUTF8(std::string_view utf8)
{
    if (IsASCII(utf8)) return std::string(utf8);
    return HostText::FromUTF8(utf8, QXText::GetApplicationEncoding());
}
} // namespace StandIn::FilingText
