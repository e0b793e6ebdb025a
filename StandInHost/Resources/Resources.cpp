/*
 * Loads the module's string lists, texts, images and raw resources from in-memory definitions or
 * from files under a root folder, and hands them to the module through three host routines.
 * ReadPath bounds each file and throws on any trouble. StringList and Text catch that error,
 * record its message in mFailures, and cache the outcome per number, with missing or refused
 * stored as an empty optional, so a file is read at most once until SetRoot. String-list lines are
 * checked as UTF-8 and then unescaped into StringEntry values, whose verbatim flags keep \xHH
 * bytes out of the encoding conversion done later by ApplicationText. HandOut copies bytes into
 * host memory handles and tracks them so that Release disposes only those.
 */
#include "Resources.h"

#include "Core/CurrentSession.h"
#include "Core/RoutineTable.h"
#include "Memory/HandleHeap.h"
#include "Text/HostText.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace StandIn
{
namespace
{
// How the module asks for an empty entry: 2 wants a text it can show, so an
// empty entry comes back as one blank.
constexpr intptr_t kEmptyNotAllowed = 2;

// The -1 for a non-hex character is what Unescape tests before it decodes \xHH.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length of the UTF-8 sequence at the start of `bytes`; 0 when it is not
// one (a stray byte, an overlong form, a surrogate, beyond U+10FFFF, cut short).
size_t SequenceLength(std::string_view bytes)
{
    const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    // These bounds narrow the second byte: E0 needs at least A0 (no overlong form), ED at most 9F
    // (no surrogate), F0 at least 90, and F4 at most 8F (nothing beyond U+10FFFF). For example, ED
    // A0 80 gives 0.
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    // Leads C0 and C1 would always be overlong, and leads of F5 and above or a bare continuation
    // byte start nothing, so all of these fall to the final else.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    else
        return 0;
    // The size test comes before any read of bytes[1], so a lead cut off at the end of the line
    // gives 0 instead of a read past it.
    if (bytes.size() < length || at(1) < low || at(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (at(i) < 0x80 || at(i) > 0xBF) return 0;
    return length;
}

// Throws when the line is not UTF-8: such a text would reach the module empty.
void CheckUTF8(std::string_view line, const std::string& where)
{
    for (size_t i = 0; i < line.size();)
    {
        // The reported position counts from 1: for the line "a" followed by byte FF, the error
        // names byte 2.
        const size_t length = SequenceLength(line.substr(i));
        if (length == 0)
            throw std::runtime_error(where + ": byte " + std::to_string(i + 1) +
                                     " is not UTF-8 (write other bytes as \\xHH)");
        i += length;
    }
}

StringEntry Unescape(std::string_view line)
{
    StringEntry out;
    for (size_t i = 0; i < line.size(); ++i)
    {
        // A backslash that ends the line has nothing to escape and is kept as itself.
        if (line[i] != '\\' || i + 1 == line.size())
        {
            out.Append(line.substr(i, 1));
            continue;
        }
        const char c = line[++i];
        switch (c)
        {
        case 'n':
            out.Append("\n");
            break;
        case 'r':
            out.Append("\r");
            break;
        case 't':
            out.Append("\t");
            break;
        case 'x':
            // Both hex digits must exist and be valid; otherwise "\x" stays literal and the
            // characters after it are read as ordinary text, so a line ending in \x4 gives \x then
            // 4.
            if (i + 2 < line.size() && HexValue(line[i + 1]) >= 0 && HexValue(line[i + 2]) >= 0)
            {
                // For example, \xA9 gives the single byte 10*16+9 = 169, flagged verbatim so the
                // encoding conversion leaves it as it stands.
                out.AppendVerbatim(static_cast<char>(HexValue(line[i + 1]) * 16 + HexValue(line[i + 2])));
                i += 2;
            }
            else
                out.Append("\\x");
            break;
        // A line written as \# does not start with '#', so it passes the comment test in
        // ParseStringList, and here it becomes an entry that begins with '#'.
        default: // \\, \# and any other character stand for themselves
            out.Append(line.substr(i, 1));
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
    // The caches also hold lists and texts set by DefineStringList and DefineText, so those are
    // forgotten as well; mDefined, mImages and the handed-out handles are kept.
    mRoot = std::move(root);
    mStringLists.clear();
    mTexts.clear();
}

std::filesystem::path Resources::PathOf(std::string_view kind, int32_t number) const
{
    // For example, root /r, kind Strings and number 128 give /r/Strings/128.txt.
    return mRoot / std::string(kind) / (std::to_string(number) + ".txt");
}

std::optional<std::string> Resources::ReadFile(std::string_view kind, int32_t number) const
{
    return ReadPath(PathOf(kind, number));
}

std::optional<std::string> Resources::ReadPath(const std::filesystem::path& path)
{
    const auto fail = [&](const std::string& what) { throw std::runtime_error(path.string() + ": " + what); };
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A missing file is tested first and answers nothing; any other status error, and anything
    // that is not a regular file such as a directory, throws.
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (error) fail("cannot be read: " + error.message());
    if (status.type() != std::filesystem::file_type::regular) fail("not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot be read");
    // Read with the bound itself, not the size asked first: the file may grow.
    std::string bytes;
    char chunk[1 << 16];
    // The last short read fails the stream but still has gcount() above 0, so its bytes are added.
    // The bound is tested before appending: exactly kMaxFileBytes (16 << 20 = 16777216 bytes)
    // passes, and one byte more throws.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
    {
        if (bytes.size() + static_cast<size_t>(in.gcount()) > kMaxFileBytes)
            fail("larger than " + std::to_string(kMaxFileBytes) + " bytes");
        bytes.append(chunk, static_cast<size_t>(in.gcount()));
    }
    // Hitting end of file sets only failbit, which is expected here; only badbit means a real read
    // error.
    if (in.bad()) fail("cannot be read");
    return bytes;
}

std::vector<StringEntry> Resources::ParseStringList(std::string_view file, const std::string& where)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // The byte order mark is dropped only at the very start of the file.
    if (file.substr(0, kByteOrderMark.size()) == kByteOrderMark) file.remove_prefix(kByteOrderMark.size());
    std::vector<StringEntry> entries;
    size_t start = 0;
    // The loop ends once start passes the last byte, so a final newline adds no empty entry, while
    // blank lines inside the file do: "a\n\nb\n" gives "a", "", "b". Comment lines still count
    // toward the line numbers in errors.
    for (int lineNumber = 1; start < file.size(); ++lineNumber)
    {
        size_t end = file.find('\n', start);
        if (end == std::string_view::npos) end = file.size();
        std::string_view line = file.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The UTF-8 check runs before the comment test, so a comment line with bad bytes refuses
        // the whole file too.
        CheckUTF8(line, where + ":" + std::to_string(lineNumber));
        if (!line.empty() && line.front() == '#') continue;
        entries.push_back(Unescape(line));
    }
    return entries;
}

const std::vector<StringEntry>* Resources::StringList(int16_t list)
{
    auto found = mStringLists.find(list);
    if (found == mStringLists.end())
    {
        std::optional<std::vector<StringEntry>> entries;
        try
        {
            if (auto file = ReadFile("Strings", list))
                entries = ParseStringList(*file, PathOf("Strings", list).string());
        }
        catch (const std::runtime_error& e)
        {
            // One bad line refuses the whole list, which is then cached as empty and so is never
            // reread or reported again.
            mFailures.push_back(e.what());
        }
        found = mStringLists.emplace(list, std::move(entries)).first;
    }
    return found->second ? &*found->second : nullptr;
}

const StringEntry* Resources::String(int16_t list, int16_t index)
{
    const std::vector<StringEntry>* entries = StringList(list);
    // Index 0, negative indexes and indexes past the end all give null.
    if (entries == nullptr || index < 1 || static_cast<size_t>(index) > entries->size()) return nullptr;
    return &(*entries)[static_cast<size_t>(index) - 1];
}

const std::string* Resources::Text(int16_t number)
{
    auto found = mTexts.find(number);
    if (found == mTexts.end())
    {
        std::optional<std::string> bytes;
        try
        {
            bytes = ReadFile("Text", number);
        }
        catch (const std::runtime_error& e)
        {
            mFailures.push_back(e.what());
        }
        found = mTexts.emplace(number, std::move(bytes)).first;
    }
    return found->second ? &*found->second : nullptr;
}

std::vector<std::string> Resources::TakeFailures()
{
    return std::exchange(mFailures, {});
}

void Resources::DefineStringList(int16_t list, std::vector<std::string> entries)
{
    // emplace() replaces any cached, refused or earlier-defined list. Its entries are taken as
    // plain UTF-8 with no escapes and no verbatim bytes.
    std::vector<StringEntry>& defined = mStringLists[list].emplace();
    for (std::string& entry : entries)
        defined.emplace_back(std::move(entry));
}

void StringEntry::Append(std::string_view utf8)
{
    text += utf8;
    // Padding the flags to the new text length marks every appended byte as not verbatim.
    verbatim.resize(text.size(), false);
}

void StringEntry::AppendVerbatim(char byte)
{
    text += byte;
    verbatim.push_back(true);
}

void Resources::DefineText(int16_t number, std::string bytes)
{
    mTexts[number] = std::move(bytes);
}

void Resources::DefineResource(ResType type, int16_t id, std::string bytes)
{
    mDefined[{type, id}] = std::move(bytes);
}

std::string Resources::ApplicationText(const StringEntry& entry)
{
    const QXText::TextEncoding encoding = QXText::GetApplicationEncoding();
    std::string text;
    for (size_t start = 0; start < entry.text.size();)
    {
        const bool verbatim = entry.verbatim[start];
        size_t end = start;
        // The text is split into runs of equal flags: UTF-8 runs are converted to the application
        // encoding, verbatim runs are copied. An empty entry gives an empty text.
        while (end < entry.text.size() && entry.verbatim[end] == verbatim)
            ++end;
        const std::string_view run = std::string_view(entry.text).substr(start, end - start);
        text += verbatim ? std::string(run) : HostText::FromUTF8(run, encoding);
        start = end;
    }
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
    // The lookup order is plug-in resources, then defined resources, then text files, then
    // string-list files.
    if (mPluginResources)
        if (auto bytes = mPluginResources(type, id)) return bytes;
    if (auto defined = mDefined.find({type, id}); defined != mDefined.end()) return defined->second;
    if (type == kResType_Text)
    {
        const std::string* text = Text(id);
        return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
    }
    if (type != kResType_StringList) return std::nullopt;
    const std::vector<StringEntry>* entries = StringList(id);
    if (entries == nullptr) return std::nullopt;
    // The count is capped at 65535 so it fits in the 2-byte header, which memcpy writes in the
    // machine's byte order.
    const uint16_t count = static_cast<uint16_t>(std::min<size_t>(entries->size(), 0xFFFF));
    std::string bytes(sizeof count, '\0');
    std::memcpy(bytes.data(), &count, sizeof count);
    for (size_t i = 0; i < count; ++i)
    {
        const std::string text = ApplicationText((*entries)[i]);
        // The 255-byte cap in ApplicationText is what lets each length fit in one byte: entries
        // "ab" and "" give count 2, then 02 'a' 'b' 00.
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
            const StringEntry* entry =
                CurrentResources().String(static_cast<int16_t>(list), static_cast<int16_t>(index));
            // A missing entry leaves the module's buffer untouched.
            if (out == nullptr || entry == nullptr) return;
            const std::string text = ApplicationText(
                entry->text.empty() && handling == kEmptyNotAllowed ? StringEntry(" ") : *entry);
            // The result is length-prefixed with no terminator, so it needs at most 256 bytes of
            // out.
            out[0] = static_cast<unsigned char>(text.size());
            std::memcpy(out + 1, text.data(), text.size());
        });
    // The flag (whether to look beyond the module's own file) changes nothing here.
    routines.Install<HXRow_GetResource>(
        [](intptr_t type, int32_t id, int32_t) -> intptr_t
        {
            return reinterpret_cast<intptr_t>(
                CurrentResources().HandOut(static_cast<ResType>(type), static_cast<int16_t>(id)));
        });
    routines.Install<HXRow_ReleaseResource>([](Handle h) { CurrentResources().Release(h); });
}

// A path of the module's own: relative, of plain names, never leading out of Images/.
std::optional<std::string> Resources::Image(std::string_view path)
{
    // Defined images are looked up before the path checks, so any string can be a key for one.
    if (const auto defined = mImages.find(std::string(path)); defined != mImages.end())
        return defined->second;
    const std::filesystem::path relative(path);
    // An empty path, an absolute path or a backslash is refused. An empty component, which a
    // trailing slash produces, is refused too, as are "." and "..": "a/../b" is refused, while
    // "icons/x.png" reads <root>/Images/icons/x.png.
    bool plain = !path.empty() && relative.is_relative() && path.find('\\') == std::string_view::npos;
    for (const auto& part : relative)
        plain = plain && !part.empty() && part != "." && part != "..";
    if (!plain)
    {
        mFailures.push_back("image resource \"" + std::string(path) + "\": not a path inside Images/");
        return std::nullopt;
    }
    try
    {
        return ReadPath(mRoot / "Images" / relative);
    }
    catch (const std::exception& refusal)
    {
        mFailures.push_back(refusal.what());
        return std::nullopt;
    }
}

Handle Resources::HandOut(ResType type, int16_t id)
{
    const auto bytes = ResourceBytes(type, id);
    // An empty resource still gets a handle, of size 0; only the copy is skipped. A failed
    // allocation gives null and is not tracked.
    if (!bytes) return nullptr;
    Handle h = CurrentMemory().NewHandle(bytes->size());
    if (h == nullptr) return nullptr;
    if (!bytes->empty()) std::memcpy(*h, bytes->data(), bytes->size());
    mHandedOut.insert(h);
    return h;
}

void Resources::Release(Handle h)
{
    // Only handles from HandOut are disposed, and each only once, because erase removes it from
    // the set.
    if (mHandedOut.erase(h) != 0) CurrentMemory().DisposeHandle(h);
}
} // namespace StandIn
