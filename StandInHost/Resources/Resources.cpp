#include "Resources.h"

#include "Core/CurrentSession.h"
#include "Core/RoutineTable.h"
#include "Memory/HandleHeap.h"
#include "Text/HostText.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace StandIn
{
namespace
{
// How the module asks for an empty entry: 2 wants a text it can show, so an
// empty entry comes back as one blank.
constexpr intptr_t kEmptyNotAllowed = 2;

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Unescape(std::string_view line)
{
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i)
    {
        if (line[i] != '\\' || i + 1 == line.size())
        {
            out += line[i];
            continue;
        }
        const char c = line[++i];
        switch (c)
        {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'x':
            if (i + 2 < line.size() && HexValue(line[i + 1]) >= 0 && HexValue(line[i + 2]) >= 0)
            {
                out += static_cast<char>(HexValue(line[i + 1]) * 16 + HexValue(line[i + 2]));
                i += 2;
            }
            else
                out += "\\x";
            break;
        default: // \\, \# and any other character stand for themselves
            out += c;
            break;
        }
    }
    return out;
}
} // namespace

Resources::Resources() : mRoot(DefaultRoot())
{
}

std::filesystem::path Resources::DefaultRoot()
{
    return QX_RESOURCES_DIR;
}

void Resources::SetRoot(std::filesystem::path root)
{
    mRoot = std::move(root);
    mStringLists.clear();
    mTexts.clear();
}

std::filesystem::path Resources::PathOf(std::string_view kind, int32_t number) const
{
    return mRoot / std::string(kind) / (std::to_string(number) + ".txt");
}

std::optional<std::string> Resources::ReadFile(std::string_view kind, int32_t number) const
{
    std::ifstream in(PathOf(kind, number), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> Resources::ParseStringList(std::string_view file)
{
    std::vector<std::string> entries;
    size_t start = 0;
    while (start < file.size())
    {
        size_t end = file.find('\n', start);
        if (end == std::string_view::npos) end = file.size();
        std::string_view line = file.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line.front() == '#') continue;
        entries.push_back(Unescape(line));
    }
    return entries;
}

const std::vector<std::string>* Resources::StringList(int16_t list)
{
    auto found = mStringLists.find(list);
    if (found == mStringLists.end())
    {
        std::optional<std::vector<std::string>> entries;
        if (auto file = ReadFile("Strings", list)) entries = ParseStringList(*file);
        found = mStringLists.emplace(list, std::move(entries)).first;
    }
    return found->second ? &*found->second : nullptr;
}

const std::string* Resources::String(int16_t list, int16_t index)
{
    const std::vector<std::string>* entries = StringList(list);
    if (entries == nullptr || index < 1 || static_cast<size_t>(index) > entries->size()) return nullptr;
    return &(*entries)[static_cast<size_t>(index) - 1];
}

const std::string* Resources::Text(int16_t number)
{
    auto found = mTexts.find(number);
    if (found == mTexts.end()) found = mTexts.emplace(number, ReadFile("Text", number)).first;
    return found->second ? &*found->second : nullptr;
}

void Resources::DefineStringList(int16_t list, std::vector<std::string> entries)
{
    mStringLists[list] = std::move(entries);
}

void Resources::DefineText(int16_t number, std::string bytes)
{
    mTexts[number] = std::move(bytes);
}

void Resources::DefineResource(ResType type, int16_t id, std::string bytes)
{
    mDefined[{type, id}] = std::move(bytes);
}

std::string Resources::ApplicationText(const std::string& utf8)
{
    const std::string text = HostText::FromUTF8(utf8, QXText::GetApplicationEncoding());
    size_t n = std::min<size_t>(text.size(), 255);
    // A length-prefixed text holds 255 bytes: never keep half a double-byte character.
    if (n < text.size() && n > 0 &&
        QXText::CharacterByteType(text.c_str(), static_cast<int32_t>(n - 1), QXText::kScriptApplication) ==
            QXText::kFirstByte)
        --n;
    return text.substr(0, n);
}

std::optional<std::string> Resources::ResourceBytes(ResType type, int16_t id)
{
    if (mPluginResources)
        if (auto bytes = mPluginResources(type, id)) return bytes;
    if (auto defined = mDefined.find({type, id}); defined != mDefined.end()) return defined->second;
    if (type == kResType_Text)
    {
        const std::string* text = Text(id);
        return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
    }
    if (type != kResType_StringList) return std::nullopt;
    const std::vector<std::string>* entries = StringList(id);
    if (entries == nullptr) return std::nullopt;
    const uint16_t count = static_cast<uint16_t>(std::min<size_t>(entries->size(), 0xFFFF));
    std::string bytes(sizeof count, '\0');
    std::memcpy(bytes.data(), &count, sizeof count);
    for (size_t i = 0; i < count; ++i)
    {
        const std::string text = ApplicationText((*entries)[i]);
        bytes += static_cast<char>(text.size());
        bytes += text;
    }
    return bytes;
}

void Resources::Install(RoutineTable& routines)
{
    // The fourth argument (the module passes 1) names the module's own resource chain.
    routines.Install<HXRow_GetResourceString>(
        [](int32_t list, int32_t index, unsigned char* out, int32_t, intptr_t handling)
        {
            const std::string* entry =
                CurrentResources().String(static_cast<int16_t>(list), static_cast<int16_t>(index));
            if (out == nullptr || entry == nullptr) return;
            const std::string text =
                ApplicationText(entry->empty() && handling == kEmptyNotAllowed ? std::string(" ") : *entry);
            out[0] = static_cast<unsigned char>(text.size());
            std::memcpy(out + 1, text.data(), text.size());
        });
    // The flag (whether to look beyond the module's own file) changes nothing here.
    routines.Install<HXRow_GetResource>(
        [](intptr_t type, int32_t id, int32_t) -> intptr_t
        {
            Resources& resources = CurrentResources();
            const auto bytes = resources.ResourceBytes(static_cast<ResType>(type), static_cast<int16_t>(id));
            if (!bytes) return 0;
            Handle h = CurrentMemory().NewHandle(bytes->size());
            if (h == nullptr) return 0;
            if (!bytes->empty()) std::memcpy(*h, bytes->data(), bytes->size());
            resources.mHandedOut.insert(h);
            return reinterpret_cast<intptr_t>(h);
        });
    routines.Install<HXRow_ReleaseResource>(
        [](Handle h)
        {
            if (CurrentResources().mHandedOut.erase(h) != 0) CurrentMemory().DisposeHandle(h);
        });
}
} // namespace StandIn
