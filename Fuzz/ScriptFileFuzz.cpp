// Any bytes as a plug-in script file (.kxo): its string lists are read or the
// file is refused; lists read are saved and read back unchanged.
#include "Filing/ScriptFile.h"
#include "TempFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using StandIn::ScriptFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<ScriptFile::StringList> lists;
    if (!ScriptFile::Load(FuzzSupport::InputFile("plugin.kxo", data, size), lists)) return 0;
    const auto again = FuzzSupport::Folder() / "again.kxo";
    if (!ScriptFile::Save(again, lists)) std::abort();
    std::vector<ScriptFile::StringList> read;
    if (!ScriptFile::Load(again, read) || read.size() != lists.size()) std::abort();
    for (std::size_t i = 0; i < read.size(); ++i)
        if (read[i].name != lists[i].name || read[i].id != lists[i].id || read[i].strings != lists[i].strings)
            std::abort();
    return 0;
}
