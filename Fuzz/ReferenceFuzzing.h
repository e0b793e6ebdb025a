// What the reference fuzz targets share: one stand-in session for the whole
// fuzzing run (a session per input would cost far more than the reading it
// serves), a folder of the process's own that goes at exit, and the read of a
// database with its translations through the module's reader.
#pragma once

#include "TempFiles.h"

#include "Session/HostSession.h"
#include "Entry/PluginMain.h"
#include "Filing/FileIdentifier.h"
#include "Framework/Host/RecordVersion.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/HostAccess/QXCOMRegistry.h"
#include "FunctionReference/Data/CItemsProvider.h"

#include <cstddef>
#include <cstdlib>
#include <filesystem>

namespace FuzzSupport
{
inline StandIn::HostSession& ReferenceSession()
{
    static StandIn::HostSession* host = []
    {
        QXFC::ResetModuleGlobals();
        SetDownRecordHandler();
        auto* session = new StandIn::HostSession;
        session->Filing().SetRoot(Folder());
        session->SetEntry(&plugin_main);
        HX_InitializeQXCOM(session->Block());
        gCBP = session->Block();
        gSDK = &session->SDK();
        return session;
    }();
    return *host;
}

// Reads the database in the folder and the translations beside it: a database
// read is read whole and written again, and a refusal always says why.
inline void ReadReference(const std::filesystem::path& database)
{
    StandIn::HostSession& host = ReferenceSession();
    auto* file = new StandIn::FileIdentifier(host.Filing());
    if (file->SetFullPath(database.c_str()) != 0) std::abort();
    KXFR::Data::CItemsProvider provider;
    provider.SetFileID(file);
    if (provider.Load(nullptr))
    {
        for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
            provider.GetItemData(i);
        auto* out = new StandIn::FileIdentifier(host.Filing());
        out->SetFullPath((Folder() / "written.xml").c_str());
        provider.SetFileID(out);
        if (!provider.Save(nullptr)) std::abort();
        out->Release();
    }
    else if (!provider.GetReadError().IsSet())
        std::abort();
    Quadrix::Filing::IFolderIdentifier* parent = nullptr;
    if (file->GetFolder(&parent) == 0)
    {
        provider.GetLocalesManager().LoadLocales(parent);
        parent->Release();
    }
    file->Release();
}
} // namespace FuzzSupport
