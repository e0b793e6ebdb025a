/*
 * Keeps a script file's string lists in memory between Open and Close. Open checks the path, reads
 * the JSON through Load and holds a reference on the file identifier. The Set and Add calls change
 * only the in-memory lists and mark them changed. Close writes them back through Save, which goes
 * through the filing service's StartWrite and FinishWrite on a ReplacingFile. Texts arrive and
 * leave in the application's encoding and are stored as UTF-8; a failure's cause goes to the held
 * identifier through Refuse.
 */
#include "ScriptFile.h"

#include "Filing/FileIdentifier.h"
#include "Filing/FilingService.h"
#include "Filing/FilingText.h"
#include "Filing/ReplacingFile.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace StandIn
{
using namespace Quadrix::Filing;

namespace
{
// A null entry becomes an empty text, so the result has exactly `count` entries in the given
// order.
std::vector<std::string> ScriptFileTexts(const char* const* strings, uint32_t count)
{
    std::vector<std::string> texts;
    for (uint32_t i = 0; i < count; ++i)
        texts.push_back(FilingText::ToUTF8(strings[i] ? strings[i] : ""));
    return texts;
}
} // namespace

bool ScriptFile::Load(const std::filesystem::path& path, std::vector<StringList>& lists)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    try
    {
        // A syntax error, or a missing or wrongly typed field in the loop below, throws a json
        // exception that is caught below.
        const nlohmann::json document = nlohmann::json::parse(in);
        // Entries collect here and replace `lists` only once every one has parsed, so any refusal
        // leaves the caller's lists as they were.
        std::vector<StringList> read;
        for (const auto& entry : document.at("lists"))
        {
            StringList list;
            list.name = entry.at("name").get<std::string>();
            const auto id = entry.at("id").get<int64_t>();
            // get<int64_t> also converts a float, so the integer check refuses 3.5; 65535 is kept
            // and 70000 or -1 is refused.
            if (!entry.at("id").is_number_integer() || id < 0 || id > 0xFFFF) return false;
            list.id = static_cast<uint16_t>(id);
            list.strings = entry.at("strings").get<std::vector<std::string>>();
            read.push_back(std::move(list));
        }
        lists = std::move(read);
        return true;
    }
    catch (const nlohmann::json::exception&)
    {
        return false;
    }
    catch (const std::ios_base::failure&)
    {
        return false; // a read that failed: nothing is taken from it
    }
}

bool ScriptFile::Save(const std::filesystem::path& path, const std::vector<StringList>& lists,
                      FilingService* service, std::string* cause)
{
    nlohmann::json document = {{"lists", nlohmann::json::array()}};
    for (const auto& list : lists)
        document["lists"].push_back({{"name", list.name}, {"id", list.id}, {"strings", list.strings}});
    ReplacingFile out;
    if (!FilingService::StartWrite(service, out, path, cause)) return false;
    // A failed write is told by the finish, which then keeps the old file.
    out.Write(document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
    return FilingService::FinishWrite(service, out, cause);
}

ScriptFile::~ScriptFile()
{
    Let();
}

void ScriptFile::Let()
{
    // Called by the destructor and by Open before it takes a new identifier, so at most one
    // reference is held.
    if (fFile != nullptr) fFile->Release();
    fFile = nullptr;
}

int32_t ScriptFile::Refuse(int32_t result, const std::string& cause)
{
    if (fFile != nullptr) TellProblem(fFile, cause);
    return result;
}

int32_t ScriptFile::Open(IFileIdentifier* file)
{
    // An open file must be closed before another Open; its lists are never replaced in place.
    if (fOpen) return kFilingBadArgument;
    const std::filesystem::path path = PathOf(file);
    if (path.empty()) return kFilingBadArgument;
    Let();
    fFile = file;
    // The identifier is held before the checks below, so each refusal can report its cause to it.
    fFile->AddRef();
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // A status that cannot be read leaves a type that exists() rejects, so it reads as not
    // existing.
    if (!std::filesystem::exists(status)) return Refuse(kFilingNotFound, "it does not exist");
    if (!std::filesystem::is_regular_file(status)) return Refuse(kFilingNotFound, "it is not a regular file");
    if (!Load(path, fLists)) return Refuse(kFilingFailed, "its string lists cannot be read");
    fPath = path;
    fWritable = MayWrite(file);
    fOpen = true;
    fChanged = false;
    return 0;
}

int32_t ScriptFile::GetListCount(uint32_t& count)
{
    // A closed file reports zero lists as well as the failure.
    count = fOpen ? static_cast<uint32_t>(fLists.size()) : 0;
    return fOpen ? 0 : kFilingFailed;
}

bool ScriptFile::GetList(uint32_t index, IHostTextOut& name, uint16_t& id, IHostTextListOut& strings)
{
    if (!fOpen || index >= fLists.size()) return false;
    const StringList& list = fLists[index];
    const std::string local = FilingText::FromUTF8(list.name);
    name.Assign(local.data(), local.size());
    id = list.id;
    strings.Clear();
    for (const auto& text : list.strings)
    {
        const std::string string = FilingText::FromUTF8(text);
        strings.Append(string.data(), string.size());
    }
    return true;
}

int32_t ScriptFile::SetListName(uint32_t index, const char* name)
{
    if (!fOpen || index >= fLists.size() || name == nullptr) return kFilingBadArgument;
    fLists[index].name = FilingText::ToUTF8(name);
    fChanged = true;
    return 0;
}

int32_t ScriptFile::SetListStrings(uint32_t index, const char* const* strings, uint32_t count)
{
    if (!fOpen || index >= fLists.size() || (strings == nullptr && count != 0)) return kFilingBadArgument;
    fLists[index].strings = ScriptFileTexts(strings, count);
    fChanged = true;
    return 0;
}

int32_t ScriptFile::AddList(const char* name, uint16_t id, const char* const* strings, uint32_t count)
{
    if (!fOpen || name == nullptr || (strings == nullptr && count != 0)) return kFilingBadArgument;
    fLists.push_back({FilingText::ToUTF8(name), id, ScriptFileTexts(strings, count)});
    fChanged = true;
    return 0;
}

int32_t ScriptFile::Close()
{
    if (!fOpen) return kFilingFailed;
    // The file counts as closed even when the save below fails; the next Open reads the lists from
    // disk again.
    fOpen = false;
    if (!fChanged) return 0;
    // A read-only plug-in file keeps its lists, as does one the disk cannot take whole.
    if (!fWritable) return Refuse(kFilingFailed, "its folder is admitted read only");
    std::string cause;
    // Save writes through a replacing file, so a failure leaves the old contents on disk.
    if (Save(fPath, fLists, fService, &cause)) return 0;
    return Refuse(kFilingFailed, cause.empty() ? "it could not be written whole" : cause);
}
} // namespace StandIn
