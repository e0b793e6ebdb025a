// plugin_main of one module build: QX_ENTRY_ALL_COMMANDS chooses the build
// with every command.
#include "PluginMain.h"

#include "ModuleEntry.h"

extern "C" intptr_t plugin_main(intptr_t action, void* ioParam, void** ioInterface, CallBackBlock* cbp)
{
#ifdef QX_ENTRY_ALL_COMMANDS
    return ModuleEntry(action, ioParam, ioInterface, cbp, EEntryExtensions::kAll);
#else
    return ModuleEntry(action, ioParam, ioInterface, cbp, EEntryExtensions::kShipped);
#endif
}
