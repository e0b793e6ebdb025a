// Any bytes as a component-interface header: the analyser reads it or stops at
// an error it names, never looping or overflowing; the classes it read give the
// C# proxy lines, whose every type id is one of the definition's.
#include "TempFiles.h"

#include "Session/HostSession.h"
#include "Entry/PluginMain.h"
#include "Filing/FileIdentifier.h"
#include "Framework/Host/RecordVersion.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/HostAccess/QXCOMRegistry.h"
#include "SDKFunctionReference/Data/CSDKFileAnalyser.h"
#include "SDKFunctionReference/Export/CExporter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using FuzzSupport::Folder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path header = Folder() / "header.h";
    std::ofstream(header, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    QXFC::ResetModuleGlobals();
    SetDownRecordHandler();
    {
        StandIn::HostSession host;
        host.Filing().SetRoot(Folder());
        host.SetEntry(&plugin_main);
        HX_InitializeQXCOM(host.Block());
        gCBP = host.Block();
        gSDK = &host.SDK();
        auto* file = new StandIn::FileIdentifier(host.Filing());
        if (file->SetFullPath(header.c_str()) != 0) std::abort();
        SDKFR::Data::CSDKDefinition definition;
        SDKFR::Data::CSDKFileAnalyser analyser(file, definition);
        if (!analyser.Analyse() && analyser.GetError().IsEmpty()) std::abort(); // a refusal says why
        for (uint32_t c = 0; c < definition.GetClassesCount(); ++c)
        {
            for (const auto& function : definition.GetClass(c).fFunctions)
            {
                if (function.fReturnTypeID >= definition.GetTypesCount()) std::abort();
                for (const auto& parameter : function.fParameters)
                    if (parameter.fTypeID >= definition.GetTypesCount()) std::abort();
            }
            SDKFR::DotNetExporter::CExporter(definition, definition.GetClass(c)).BuildCSLines();
        }
        file->Release();
    }
    QXFC::ResetModuleGlobals();
    SetDownRecordHandler();
    return 0;
}
