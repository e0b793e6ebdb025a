// The module's entry, shared by its two builds: the shipped one registers the
// extensions of Extensions.def, the one with every command appends those of
// UnregisteredExtensions.def.
#pragma once

#include "PluginEntry.h"

#include <cstdint>

enum class EEntryExtensions
{
    kShipped,
    kAll,
};

intptr_t ModuleEntry(intptr_t action, void* ioParam, void** ioInterface, CallBackBlock* cbp,
                     EEntryExtensions extensions);
