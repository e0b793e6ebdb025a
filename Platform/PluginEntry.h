// The entry protocol between the host and a plug-in module: the one exported
// function, the actions the host sends it and the answers it expects.
#pragma once

#include <cstdint>

struct CallBackBlock;

// Actions of the entry function.
enum EPluginAction : intptr_t
{
    kPluginAction_Ask = -1,
    kPluginAction_Unload = -2,
    kPluginAction_Register = -3,
    kPluginAction_Create = -4,
    kPluginAction_Destroy = -5,
};

// What the module answers to kPluginAction_Ask.
inline constexpr intptr_t kPluginAskAnswer = 32;

// Answers of the other actions: success, or the component model's failure
// (also what a create or destroy of an unknown identifier answers).
inline constexpr intptr_t kPluginResult_OK = 0;
inline constexpr intptr_t kPluginResult_Failed = 12;

// The exported entry function and the name the host looks it up by.
using PluginMainProc = intptr_t (*)(intptr_t action, void* ioParam, void** ioInterface, CallBackBlock* cbp);
inline constexpr const char kPluginMainName[] = "plugin_main";
