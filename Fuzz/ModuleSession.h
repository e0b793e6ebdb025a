// A fresh stand-in session with the module registered and a design layer made
// current, as each input of the fuzz targets that drive the module needs; the
// module's process-wide state is cleared before and after.
#pragma once

#include "Session/HostSession.h"
#include "Entry/PluginMain.h"
#include "Framework/Host/RecordVersion.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/HostAccess/QXCOMRegistry.h"

namespace FuzzSupport
{
// Clears the module's process-wide state around a session: first and last.
struct ClearedModule
{
    ClearedModule()
    {
        QXFC::ResetModuleGlobals();
        SetDownRecordHandler();
    }
    ~ClearedModule()
    {
        QXFC::ResetModuleGlobals();
        SetDownRecordHandler();
    }
};

class ModuleSession : ClearedModule
{
public:
    ModuleSession()
    {
        host.SetEntry(&plugin_main);
        HX_InitializeQXCOM(host.Block());
        gCBP = host.Block();
        gSDK = &host.SDK();
        host.Drawing().CreateLayer("Dialog", StandIn::kDesignLayer);
        host.CallModule(kPluginAction_Register, host.RegistrationContext(), nullptr);
        HX_InitializeQXCOM(host.Block());
        gCBP = host.Block();
    }
    ModuleSession(const ModuleSession&) = delete;
    ModuleSession& operator=(const ModuleSession&) = delete;

    StandIn::HostSession host;
};
} // namespace FuzzSupport
