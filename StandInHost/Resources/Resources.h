// The module's numbered resources, read from readable files under a root folder
// (the source tree's Resources/ unless set otherwise): one folder per kind of
// resource, one file per number. See Resources/README.md for the formats.
#pragma once

#include "QXTypes.h"
#include "ResourceTypes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace StandIn
{
class RoutineTable;

// An entry of a string list: UTF-8 text, except the bytes a file writes as \xHH,
// which reach the module as they stand; `verbatim` marks those, one flag a byte.
struct StringEntry
{
    std::string text;
    std::vector<bool> verbatim;

    StringEntry() = default;
    explicit StringEntry(std::string utf8) : text(std::move(utf8)), verbatim(text.size(), false) {}
    void Append(std::string_view utf8);
    void AppendVerbatim(char byte);
    bool operator==(const StringEntry&) const = default;
};

class Resources
{
public:
    Resources();

    static std::filesystem::path DefaultRoot();
    // Forgets everything read from the previous root.
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& Root() const { return mRoot; }
    // The file of resource `number` of a kind: <root>/<kind>/<number>.txt.
    std::filesystem::path PathOf(std::string_view kind, int32_t number) const;
    // The largest resource file read, as for layout files.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{16} << 20;
    // The bytes of that file; nothing when it is missing. Throws std::runtime_error
    // naming the file when it is not a regular file, is larger than kMaxFileBytes
    // or cannot be read.
    std::optional<std::string> ReadFile(std::string_view kind, int32_t number) const;

    // String list `list` (the first entry is index 1); null when missing or refused.
    const std::vector<StringEntry>* StringList(int16_t list);
    const StringEntry* String(int16_t list, int16_t index);
    // Text resource `number`: its bytes as they stand; null when missing or refused.
    const std::string* Text(int16_t number);

    // Files refused, each naming the file (and the line where there is one).
    const std::vector<std::string>& Failures() const { return mFailures; }
    std::vector<std::string> TakeFailures();

    // Resources defined in memory take the place of files (tests, scenarios).
    void DefineStringList(int16_t list, std::vector<std::string> entries);
    void DefineText(int16_t number, std::string bytes);

    // A resource of any type given as its raw bytes, as the host's resource call
    // hands it out; it takes the place of what the files would give.
    void DefineResource(ResType type, int16_t id, std::string bytes);
    // The bytes of resource (type, id): string lists as 'STR#' data (entries in the
    // application encoding), texts as they stand, other types only when defined.
    std::optional<std::string> ResourceBytes(ResType type, int16_t id);
    // The resource files of the plug-ins whose code may be running: searched
    // before the module's own resources, as the host's resource chain would.
    using PluginResources = std::function<std::optional<std::string>(ResType, int16_t)>;
    void SetPluginResources(PluginResources lookup) { mPluginResources = std::move(lookup); }

    // The bytes of image resource `path` (Images/<path>, a relative path of plain
    // names); nothing when it is missing, and a failure named for a path that
    // is no such path or a file that cannot be read.
    std::optional<std::string> Image(std::string_view path);
    void DefineImage(std::string path, std::string bytes) { mImages[std::move(path)] = std::move(bytes); }

    // A copy of resource (type, id) in a new handle of host memory, null when there
    // is none; Release gives back such a handle and ignores any other.
    Handle HandOut(ResType type, int16_t id);
    void Release(Handle h);
    // Resources handed out and not yet released.
    size_t OutstandingResources() const { return mHandedOut.size(); }

    // A string-list file: one entry per line; see Resources/README.md. Throws
    // std::runtime_error "<where>:<line>: ..." for a line that is not UTF-8.
    static std::vector<StringEntry> ParseStringList(std::string_view file,
                                                    const std::string& where = "string list");
    // An entry as the host hands it to the module: in the application encoding,
    // cut to 255 bytes without splitting a double-byte character.
    static std::string ApplicationText(const StringEntry& entry);

    // HX_GetResourceString, HX_GetResource, HX_ReleaseResource.
    void Install(RoutineTable& routines);

private:
    static std::optional<std::string> ReadPath(const std::filesystem::path& path);

    std::filesystem::path mRoot;
    std::map<std::string, std::string> mImages;
    std::map<int16_t, std::optional<std::vector<StringEntry>>> mStringLists;
    std::map<int16_t, std::optional<std::string>> mTexts;
    std::map<std::pair<ResType, int16_t>, std::string> mDefined;
    std::set<Handle> mHandedOut;
    PluginResources mPluginResources;
    std::vector<std::string> mFailures;
};
} // namespace StandIn
