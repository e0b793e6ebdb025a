#include "ModuleGlobals.h"

CallBackBlock* gCBP = nullptr;
Quadrix::ISDK* gSDK = nullptr;
QXCOMCallbackTable* gQXCOMCallback = nullptr;
QXMM::Partition* gQXMM = nullptr;

void SetupGlobalCBP(CallBackBlock* cbp)
{
    gCBP = cbp;
}

namespace QXFC
{
void ResetModuleGlobals()
{
    gCBP = nullptr;
    gSDK = nullptr;
    gQXCOMCallback = nullptr;
    gQXMM = nullptr; // found again on the next allocation
}
} // namespace QXFC
