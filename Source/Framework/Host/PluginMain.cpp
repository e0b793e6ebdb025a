/*
 * Serves as the host's single entry point. Each call stores the callback block and SDK pointer,
 * runs every extension registration with the same action, then adds the action's own answer. The
 * result and the matched flag pass by reference through the whole chain, and plugin_main reads
 * both after it.
 */
#include "PluginMain.h"

#include "HostCalls.h"
#include "Registration.h"
#include "Framework/Base/QXCOMPtr.h"
#include "Quadrix/DebugInterfaces.h"

#include "DebugListView/CExtMenuDebugListView.h"
#include "DialogBuilder/Extensions/CDBUpdateSupport.h"
#include "DialogBuilder/Extensions/CExtMenuDBMenu.h"
#include "DialogBuilder/Extensions/CExtObjects.h"
#include "DialogBuilder/Extensions/CExtTools.h"
#include "FunctionReference/UI/CKXFuntionReferenceApp.h"

// Null until the first call of plugin_main, then set again on each entry.
Quadrix::ISDK* gSDK = nullptr;

namespace
{
using namespace Quadrix::Extension;

// The registration chain, in the order the host is told of the extensions.
void RunChain(intptr_t action, void* ioParam, void** ioInterface, CallBackBlock* cbp, intptr_t& result,
              bool& matched)
{
    // The three lambdas differ only in the group identifier, so each line below names just the
    // class.
    auto menu = [&]<class T>()
    { REGISTER_Extension<T>(GROUPID_ExtensionMenu, action, ioParam, ioInterface, cbp, result, matched); };
    auto parametric = [&]<class T>() {
        REGISTER_Extension<T>(GROUPID_ExtensionParametric, action, ioParam, ioInterface, cbp, result,
                              matched);
    };
    auto tool = [&]<class T>()
    { REGISTER_Extension<T>(GROUPID_ExtensionTool, action, ioParam, ioInterface, cbp, result, matched); };

    // Menus come first, then parametric object types, then tools, then the update-support
    // interface.
    menu.operator()<KXFR::CKXFuntionReferenceApp>();
    menu.operator()<DialogBuilder::CExtMenuDBMenu>();
    menu.operator()<DebugListView::CExtMenuDebugListView>();
    parametric.operator()<DialogBuilder::CExtObjDBControl>();
    parametric.operator()<DialogBuilder::CExtObjLink>();
// Each DB_TOOL entry of the definition file expands to one tool registration, so the tool list
// lives in one place.
#define DB_TOOL(name, ...) tool.operator()<DialogBuilder::name>();
#include "DialogBuilder/Extensions/CExtTools.def"
#undef DB_TOOL
    REGISTER_Interface<DialogBuilder::CDBUpdateSupport>(GROUPID_ObjUpdateSupport,
                                                        DialogBuilder::IID_DBUpdateSupport, action, ioParam,
                                                        ioInterface, cbp, result, matched);
}

void OfferDebugMenuEntries()
{
    QXCOMPtr<Quadrix::Debug::IDebugMenuSupport> debugMenu;
    // Nothing is added when the host offers no debug-menu interface.
    if (debugMenu.Query(Quadrix::Debug::IID_DebugMenuSupport) != kQXCOM_OK) return;
    debugMenu->AddDebugMenuExtension(DebugListView::CExtMenuDebugListView::_GetIID());
    debugMenu->AddDebugMenuExtension(KXFR::CKXFuntionReferenceApp::_GetIID());
}
} // namespace

extern "C" intptr_t plugin_main(intptr_t action, void* ioParam, void** ioInterface, CallBackBlock* cbp)
{
    HX_InitializeQXCOM(cbp);
    // Set before the chain runs, so everything it calls sees this call's block.
    gCBP = cbp;
    {
        QXCOMPtr<Quadrix::ISDK> sdk;
        sdk.Query(Quadrix::IID_SDK);
        gSDK = sdk.Get(); // the host keeps the SDK alive beyond this reference
    }

    intptr_t result = 0;
    bool matched = false;
    // Every action goes through the whole chain before the switch below adjusts the answer.
    RunChain(action, ioParam, ioInterface, cbp, result, matched);

    switch (action)
    {
    case kPluginAction_Ask:
        // The Ask answer is a fixed value that replaces whatever the chain left.
        result = kPluginAskAnswer;
        break;
    case kPluginAction_Register:
        // The debug-menu entries are offered only during registration.
        OfferDebugMenuEntries();
        break;
    case kPluginAction_Create:
        // An identifier that no class carries, whatever the host left in *ioInterface.
        if (ioParam != nullptr && !matched) result = kQXCOM_Failed;
        break;
    default:
        break;
    }
    return result;
}
