// Any bytes as the reference database and as a translation beside it, read
// through the stand-in host's XML service: the reader takes them or refuses
// them with a reason, and a database it read is written again.
#include "Session/HostSession.h"
#include "Entry/PluginMain.h"
#include "Filing/FileIdentifier.h"
#include "Framework/Host/RecordVersion.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/HostAccess/QXCOMRegistry.h"
#include "FunctionReference/Data/CItemsProvider.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = []
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qx-reference-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path folder = Folder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder / "Kestrin Reference.xml", std::ios::binary | std::ios::trunc) << bytes;
    std::ofstream(folder / "Kestrin Reference.de-de.xml", std::ios::binary | std::ios::trunc) << bytes;
    QXFC::ResetModuleGlobals();
    SetDownRecordHandler();
    {
        StandIn::HostSession host;
        host.Filing().SetRoot(folder);
        host.SetEntry(&plugin_main);
        HX_InitializeQXCOM(host.Block());
        gCBP = host.Block();
        gSDK = &host.SDK();
        auto* file = new StandIn::FileIdentifier(host.Filing());
        if (file->SetFullPath((folder / "Kestrin Reference.xml").c_str()) != 0) std::abort();
        KXFR::Data::CItemsProvider provider;
        provider.SetFileID(file);
        if (provider.Load(nullptr))
        {
            for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
                provider.GetItemData(i);
            auto* out = new StandIn::FileIdentifier(host.Filing());
            out->SetFullPath((folder / "written.xml").c_str());
            provider.SetFileID(out);
            if (!provider.Save(nullptr)) std::abort();
            out->Release();
        }
        else if (!provider.GetReadError().IsSet())
            std::abort(); // a refusal always says why
        Quadrix::Filing::IFolderIdentifier* parent = nullptr;
        if (file->GetFolder(&parent) == 0)
        {
            provider.GetLocalesManager().LoadLocales(parent);
            parent->Release();
        }
        file->Release();
    }
    QXFC::ResetModuleGlobals();
    SetDownRecordHandler();
    return 0;
}
