// The module's one exported entry function.
#pragma once

#include "CallBackBlock.h"
#include "Quadrix/ISDK.h"

#include <cstdint>

// The host's SDK interface, refreshed on every entry; the host keeps it alive.
extern Quadrix::ISDK* gSDK;

extern "C" __attribute__((visibility("default"))) intptr_t
plugin_main(intptr_t action, void* ioParam, void** ioInterface, CallBackBlock* cbp);
