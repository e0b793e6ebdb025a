// The host's callback block: the host hands its address to plugin_main and to
// every extension object it has the module create.
#pragma once

#include <cstdint>

// Finds the host routine registered under a selector; null when there is none.
using HXLookupProc = void* (*)(int32_t selector);

struct CallBackBlock
{
    HXLookupProc lookup; // the only word the module reads
};
