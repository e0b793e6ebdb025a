#include "Framework/UI/AlertText.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace QXFC::QXUI
{

namespace
{

constexpr char kCutMark[] = "...";
constexpr uint32_t kCutMarkLength = sizeof(kCutMark) - 1;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A path's folder ends after its separator: a long path is cut there.
bool IsPathBreak(char c)
{
    return c == '/' || c == '\\';
}

// What a cut leaves dangling before its mark.
bool IsTrailing(char c)
{
    return IsBlank(c) || c == ',' || c == ';' || c == ':';
}

std::string FormatCount(const char* format, uint32_t count)
{
    char buffer[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int n = std::snprintf(buffer, sizeof buffer, format, count);
#pragma GCC diagnostic pop
    return n < 0 ? std::string()
                 : std::string(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
}

} // namespace

CAlertText::CAlertText(uint32_t limit) : fLimit(limit)
{
}

TXString CAlertText::CutAtWord(const TXString& text, uint32_t limit)
{
    if (text.GetLength() <= limit) return text;
    if (limit < kCutMarkLength) return TXString();
    const char* chars = text.GetCharPtr();
    // The last word end that leaves room for the mark: a blank follows it, or a
    // path's folder ends there.
    uint32_t end = limit - kCutMarkLength;
    while (end > 0 && !IsBlank(chars[end]) && !IsPathBreak(chars[end - 1]))
        --end;
    while (end > 0 && IsTrailing(chars[end - 1]))
        --end;
    TXString cut;
    cut.SetEqual(chars, end);
    cut << kCutMark;
    return cut;
}

TXString CAlertText::CutPath(const TXString& path, uint32_t limit)
{
    if (path.GetLength() <= limit) return path;
    const char* chars = path.GetCharPtr();
    uint32_t name = path.GetLength();
    while (name > 0 && !IsPathBreak(chars[name - 1]))
        --name;
    // The name with the separator before it.
    const uint32_t nameLength = name == 0 ? path.GetLength() : path.GetLength() - name + 1;
    if (name == 0 || nameLength + kCutMarkLength > limit) return CutAtWord(path, limit);
    // The first folders, up to a separator, then the mark and the name.
    uint32_t end = std::min(limit - nameLength - kCutMarkLength, name - 1);
    while (end > 0 && !IsPathBreak(chars[end - 1]))
        --end;
    TXString cut;
    cut.SetEqual(chars, end);
    cut << kCutMark;
    cut << (chars + name - 1);
    return cut;
}

TXString CAlertText::WithPath(const TXString& before, const TXString& path, const TXString& after,
                              uint32_t limit)
{
    // The least a cut path takes: the mark and the separator before the name.
    if (before.GetLength() + kCutMarkLength + 1 >= limit) return CutAtWord(before + path + after, limit);
    const uint32_t room = limit - before.GetLength();
    if (path.GetLength() + after.GetLength() <= room) return before + path + after;
    // The path keeps half the room at least; what follows takes the rest, whole or cut at a word's end.
    const uint32_t share = std::max(after.GetLength() < room ? room - after.GetLength() : 0,
                                    std::min(path.GetLength(), room / 2));
    const TXString cut = CutPath(path, share);
    return before + cut + CutAtWord(after, room - cut.GetLength());
}

bool CAlertText::Add(const TXString& text)
{
    const TXString fitted = CutAtWord(text, Room());
    fText << fitted;
    return fitted.GetLength() == text.GetLength();
}

bool CAlertText::AddList(const TXString& head, const std::vector<TXString>& items, const TXString& separator,
                         const char* more)
{
    if (!Add(head)) return items.empty();
    const auto moreText = [&](size_t kept)
    {
        return (kept == 0 ? std::string() : std::string(separator.GetCharPtr())) +
               FormatCount(more, static_cast<uint32_t>(items.size() - kept));
    };
    // The items that fit whole, each leaving room for the count of those after it.
    const uint32_t room = Room();
    size_t kept = 0;
    uint32_t used = 0;
    for (; kept < items.size(); ++kept)
    {
        const uint32_t item = (kept == 0 ? 0 : separator.GetLength()) + items[kept].GetLength();
        const uint32_t tail = kept + 1 == items.size() ? 0 : static_cast<uint32_t>(moreText(kept + 1).size());
        if (used + item + tail > room) break;
        used += item;
    }
    for (size_t i = 0; i < kept; ++i)
        fText << (i == 0 ? "" : separator.GetCharPtr()) << items[i];
    if (kept == items.size()) return true;
    if (kept == 0)
    {
        // Not even the first fits whole: it is cut at a word's end rather than
        // the head being followed by a bare count.
        const std::string rest = items.size() == 1 ? std::string() : moreText(1);
        if (rest.size() + kCutMarkLength <= room)
        {
            fText << CutAtWord(items[0], room - static_cast<uint32_t>(rest.size())) << rest.c_str();
            return false;
        }
    }
    const std::string rest = moreText(kept);
    if (rest.size() <= Room()) fText << rest.c_str();
    return false;
}

} // namespace QXFC::QXUI
