// The module's one exported entry function.
#pragma once

#include "PluginEntry.h"

#include <cstdint>
#include <type_traits>

// Default visibility keeps the entry exported by name even when other symbols are hidden.
extern "C" __attribute__((visibility("default"))) intptr_t
plugin_main(intptr_t action, void* ioParam, void** ioInterface, CallBackBlock* cbp);

// Compilation fails if this signature ever differs from the host's PluginMainProc type.
static_assert(std::is_same_v<decltype(&plugin_main), PluginMainProc>);
