// A script plug-in file of the stand-in host, in a format of its own: a JSON
// object whose "lists" array holds the string lists, each
// {"name": text, "id": 0 to 65535, "strings": [texts]}.
// Changes go to disk on closing, replacing the file only once they are written
// whole; released unclosed, the file stays as it was.
#pragma once

#include "Filing/RefCounted.h"
#include "Quadrix/ScriptInterfaces.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace StandIn
{
class FilingService;

class ScriptFile final : public RefCounted<Quadrix::IScriptFile>
{
public:
    explicit ScriptFile(FilingService* service = nullptr) : fService(service) {}
    ~ScriptFile() override;
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    struct StringList
    {
        std::string name; // UTF-8
        uint16_t id = 0;
        std::vector<std::string> strings; // UTF-8
    };

    int32_t Open(Quadrix::Filing::IFileIdentifier* file) override;
    int32_t GetListCount(uint32_t& count) override;
    bool GetList(uint32_t index, IHostTextOut& name, uint16_t& id, IHostTextListOut& strings) override;
    int32_t SetListName(uint32_t index, const char* name) override;
    int32_t SetListStrings(uint32_t index, const char* const* strings, uint32_t count) override;
    int32_t AddList(const char* name, uint16_t id, const char* const* strings, uint32_t count) override;
    int32_t Close() override;

    // The lists of a file in this format; false when it cannot be read or is malformed.
    static bool Load(const std::filesystem::path& path, std::vector<StringList>& lists);
    // `cause`, when given, says why a save failed.
    static bool Save(const std::filesystem::path& path, const std::vector<StringList>& lists,
                     FilingService* service = nullptr, std::string* cause = nullptr);

private:
    // Why an open or a close failed, told by the file identifier's GetLastProblem.
    int32_t Refuse(int32_t result, const std::string& cause);
    void Let();

    FilingService* fService;
    Quadrix::Filing::IFileIdentifier* fFile = nullptr; // held while open
    bool fOpen = false;
    bool fWritable = false; // false for a file of a folder admitted read only
    bool fChanged = false;
    std::filesystem::path fPath;
    std::vector<StringList> fLists;
};
} // namespace StandIn
