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
    // The bytes of that file; nothing when it is missing.
    std::optional<std::string> ReadFile(std::string_view kind, int32_t number) const;

    // String list `list` (entries in UTF-8, the first is index 1); null when missing.
    const std::vector<std::string>* StringList(int16_t list);
    const std::string* String(int16_t list, int16_t index);
    // Text resource `number`: its bytes as they stand; null when missing.
    const std::string* Text(int16_t number);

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

    // Resources handed out and not yet released.
    size_t OutstandingResources() const { return mHandedOut.size(); }

    // A string-list file: one entry per line; see Resources/README.md.
    static std::vector<std::string> ParseStringList(std::string_view file);
    // An entry as the host hands it to the module: in the application encoding,
    // cut to 255 bytes without splitting a double-byte character.
    static std::string ApplicationText(const std::string& utf8);

    // HX_GetResourceString, HX_GetResource, HX_ReleaseResource.
    void Install(RoutineTable& routines);

private:
    std::filesystem::path mRoot;
    std::map<int16_t, std::optional<std::vector<std::string>>> mStringLists;
    std::map<int16_t, std::optional<std::string>> mTexts;
    std::map<std::pair<ResType, int16_t>, std::string> mDefined;
    std::set<Handle> mHandedOut;
    PluginResources mPluginResources;
};
} // namespace StandIn
