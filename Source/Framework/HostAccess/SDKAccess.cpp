/*
 * Hands out gSDK, or a process-lifetime NullSDK whenever gSDK is null.
 */
#include "SDKAccess.h"

#include "ModuleGlobals.h"
#include "NullSDK.h"

namespace QXFC
{
Quadrix::ISDK& SDK()
{
    static NullSDK none;
    return gSDK != nullptr ? *gSDK : none;
}
} // namespace QXFC
