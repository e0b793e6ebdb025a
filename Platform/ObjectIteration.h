// Procedures the host calls back while it walks the drawing for the module.
#pragma once

#include "CallBackBlock.h"
#include "QXTypes.h"

// HX_ForEachObject: once for each object, with the call's own callback block and
// the caller's data.
using HXForEachObjectProc = void (*)(TQObjectHandle h, CallBackBlock* cbp, void* env);
