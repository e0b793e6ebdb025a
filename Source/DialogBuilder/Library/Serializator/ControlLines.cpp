#include "ControlLines.h"

#include <algorithm>
#include <cstddef>

namespace DialogBuilder::Library::Serializator
{
namespace
{
constexpr std::size_t npos = std::string_view::npos;

// The '>' that ends the markup going on at `from`: the first outside quoted
// values and, in a declaration, outside its internal subset; npos for none.
std::size_t MarkupEnd(std::string_view xml, std::size_t from)
{
    int brackets = 0;
    char quote = 0;
    for (std::size_t i = from; i < xml.size(); ++i)
    {
        const char c = xml[i];
        if (quote != 0)
            quote = c == quote ? 0 : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '[')
            ++brackets;
        else if (c == ']')
            --brackets;
        else if (c == '>' && brackets <= 0)
            return i;
    }
    return npos;
}

// Where the markup starting at `at` ends (just after it), or npos when it does
// not: a comment, character data, a processing instruction or a declaration.
std::size_t AfterSpecial(std::string_view xml, std::size_t at)
{
    static constexpr struct
    {
        std::string_view start, end;
    } kEnclosed[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
    for (const auto& kind : kEnclosed)
        if (xml.substr(at, kind.start.size()) == kind.start)
        {
            const std::size_t end = xml.find(kind.end, at + kind.start.size());
            return end == npos ? npos : end + kind.end.size();
        }
    // A declaration ("<!DOCTYPE ...>").
    const std::size_t end = MarkupEnd(xml, at + 2);
    return end == npos ? npos : end + 1;
}
} // namespace

std::vector<uint32_t> ControlElementLines(std::string_view xml)
{
    std::vector<uint32_t> lines;
    const char lineBreak = xml.find('\n') != npos ? '\n' : '\r';
    uint32_t line = 1;
    std::size_t counted = 0; // `line` is the line of xml[counted]
    std::size_t depth = 0;   // of the element whose content the scan is in; the root's is 1
    bool controlsSeen = false;
    bool inControls = false;
    for (std::size_t i = xml.find('<'); i != npos; i = xml.find('<', i))
    {
        if (i + 1 < xml.size() && (xml[i + 1] == '!' || xml[i + 1] == '?'))
        {
            i = AfterSpecial(xml, i);
            if (i == npos) break;
            continue;
        }
        const bool closing = i + 1 < xml.size() && xml[i + 1] == '/';
        const std::size_t nameStart = i + (closing ? 2 : 1);
        std::size_t nameEnd = nameStart;
        while (nameEnd < xml.size() && std::string_view(" \t\r\n/>").find(xml[nameEnd]) == npos)
            ++nameEnd;
        const std::string_view name = xml.substr(nameStart, nameEnd - nameStart);
        const std::size_t end = MarkupEnd(xml, nameEnd);
        if (end == npos) break;
        if (closing)
        {
            if (depth == 2) inControls = false;
            depth -= depth > 0 ? 1 : 0;
        }
        else
        {
            ++depth;
            if (depth == 2 && !controlsSeen && name == "Controls")
                controlsSeen = inControls = true;
            else if (depth == 3 && inControls && name == "Control")
            {
                line += static_cast<uint32_t>(std::count(xml.begin() + static_cast<std::ptrdiff_t>(counted),
                                                         xml.begin() + static_cast<std::ptrdiff_t>(i),
                                                         lineBreak));
                counted = i;
                lines.push_back(line);
            }
            if (xml[end - 1] == '/')
            {
                if (depth == 2) inControls = false;
                --depth;
            }
        }
        i = end + 1;
    }
    return lines;
}
} // namespace DialogBuilder::Library::Serializator
