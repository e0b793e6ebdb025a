// The entry of the module build with every command (libQXDevToolsAll.so), for
// tests that reach the commands the shipped module leaves unregistered.
#pragma once

#include "Entry/ModuleEntry.h"

inline intptr_t AllCommandsEntry(intptr_t action, void* ioParam, void** ioInterface, CallBackBlock* cbp)
{
    return ModuleEntry(action, ioParam, ioInterface, cbp, EEntryExtensions::kAll);
}
