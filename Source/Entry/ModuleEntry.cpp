/*
 * Handles each call the host makes to the module. It sets up QXCOM access and the global callback
 * and SDK pointers, installs the builder's control dialogs, then passes the action through the
 * registration chain of extensions and interfaces. After the chain, it adjusts the result by
 * action: a fixed answer for Ask, debug menu entries on Register, and failure on Create when no
 * class matched.
 */
#include "ModuleEntry.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Host/Registration.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Quadrix/DebugInterfaces.h"
#include "Quadrix/ISDK.h"

#include "DebugListView/CExtMenuDebugListView.h"
#include "DialogBuilder/Extensions/CDBUpdateSupport.h"
#include "DialogBuilder/Extensions/CExtMenuDBMenu.h"
#include "DialogBuilder/Extensions/CExtObjects.h"
#include "DialogBuilder/Extensions/CExtTools.h"
#include "DialogBuilder/UI/BuilderControlDialogs.h"
#include "FunctionReference/UI/CKXFuntionReferenceApp.h"
#include "SDKFunctionReference/CSDKFuntionReferenceApp.h"
#include "ShowModules/CExtMenuShowModules.h"
#include "UnitTests/CUnitTestMenuApp.h"

namespace
{
using namespace Quadrix::Extension;

// The registration chain, in the order the host is told of the extensions.
void RunChain(intptr_t action, void* ioParam, void** ioInterface, CallBackBlock* cbp, intptr_t& result,
              bool& matched, EEntryExtensions extensions)
{
// Each table undefines its row macros, so the extension row is named once and
// given to both tables.
#define QX_EXTENSION_ROW(group, T)                                                                           \
    REGISTER_Extension<T>(group, action, ioParam, ioInterface, cbp, result, matched);
// The first table reaches extension rows through this alias; its interface rows register with
// their identifier.
#define QX_EXTENSION QX_EXTENSION_ROW
#define QX_INTERFACE(group, T, iid)                                                                          \
    REGISTER_Interface<T>(group, iid, action, ioParam, ioInterface, cbp, result, matched);
#include "Entry/Extensions.def"
    if (extensions == EEntryExtensions::kAll)
    {
// Redefined because the first table undefined it; only the build with every command reads this
// second table.
#define QX_EXTENSION QX_EXTENSION_ROW
#include "Entry/UnregisteredExtensions.def"
    }
#undef QX_EXTENSION_ROW
}

void OfferDebugMenuEntries()
{
    QXCOMPtr<Quadrix::Debug::IDebugMenuSupport> debugMenu;
    // Without the debug menu interface, no entries are added.
    if (debugMenu.Query(Quadrix::Debug::IID_DebugMenuSupport) != kQXCOM_OK) return;
    debugMenu->AddDebugMenuExtension(DebugListView::CExtMenuDebugListView::_GetIID());
    debugMenu->AddDebugMenuExtension(KXFR::CKXFuntionReferenceApp::_GetIID());
}
} // namespace

intptr_t ModuleEntry(intptr_t action, void* ioParam, void** ioInterface, CallBackBlock* cbp,
                     EEntryExtensions extensions)
{
    // Runs before any host access below, including the SDK query.
    HX_InitializeQXCOM(cbp);
    gCBP = cbp;
    {
        QXCOMPtr<Quadrix::ISDK> sdk;
        sdk.Query(Quadrix::IID_SDK);
        gSDK = sdk.Get(); // the host keeps the SDK alive beyond this reference
    }

    // Done on every action, before the chain runs.
    DialogBuilder::UI::InstallControlDialogs();

    intptr_t result = 0;
    bool matched = false;
    RunChain(action, ioParam, ioInterface, cbp, result, matched, extensions);

    switch (action)
    {
    case kPluginAction_Ask:
        // Replaces whatever the chain left in result.
        result = kPluginAskAnswer;
        break;
    case kPluginAction_Register:
        OfferDebugMenuEntries();
        break;
    case kPluginAction_Create:
        // An identifier that no class carries, whatever the host left in *ioInterface.
        if (ioParam != nullptr && !matched) result = kPluginResult_Failed;
        break;
    default:
        break;
    }
    return result;
}
