// Any bytes given to the dialog builder's layout XML import, in a fresh drawing
// with the module registered: the import loads them onto the design layer or
// refuses them, and a layer it loaded exports again.
#include "Session/HostSession.h"
#include "DialogBuilder/Library/Serializator/XMLSerializator.h"
#include "Entry/PluginMain.h"
#include "Framework/Base/MemoryManager.h"
#include "Framework/Host/RecordVersion.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/HostAccess/QXCOMRegistry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > UINT32_MAX) return 0;
    QXFC::ResetModuleGlobals();
    SetDownRecordHandler();
    {
        StandIn::HostSession host;
        host.SetEntry(&plugin_main);
        HX_InitializeQXCOM(host.Block());
        gCBP = host.Block();
        gSDK = &host.SDK();
        host.Drawing().CreateLayer("Dialog", StandIn::kDesignLayer);
        host.CallModule(kPluginAction_Register, host.RegistrationContext(), nullptr);
        HX_InitializeQXCOM(host.Block());
        gCBP = host.Block();
        QXFC::MemoryManagerFrame frame;
        TXString text;
        text.SetEqual(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size));
        DialogBuilder::Library::Serializator::CXMLSerializator serializator;
        if (serializator.ImportCurrentLayer(text))
        {
            TXString written;
            if (!serializator.ExportCurrentLayer(written)) std::abort();
        }
    }
    QXFC::ResetModuleGlobals();
    SetDownRecordHandler();
    return 0;
}
