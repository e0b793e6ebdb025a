// The module's process-wide state: set on every entry from the host, read by
// every layer above. Nothing else in the module is global.
#pragma once

#include "QXCOMTable.h"
#include "QXMM.h"

struct CallBackBlock;
namespace Quadrix
{
class ISDK;
}

// The callback block of the host call now under way; null with no host.
extern CallBackBlock* gCBP;
// The host's SDK interface, refreshed on every entry; the host keeps it alive.
// Reach it through QXFC::SDK(), which stands in when there is none.
extern Quadrix::ISDK* gSDK;
// The host's registry table; null until HX_InitializeQXCOM has found it.
extern QXCOMCallbackTable* gQXCOMCallback;
// The main memory partition of the platform's memory-manager framework.
extern QXMM::Partition* gQXMM;

void SetupGlobalCBP(CallBackBlock* cbp);

namespace QXFC
{
// Forgets the host: every global back to null, as before the first entry. For
// tests, whose hosts die with them.
void ResetModuleGlobals();
} // namespace QXFC
