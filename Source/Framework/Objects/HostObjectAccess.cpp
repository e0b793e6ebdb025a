#include "Framework/Objects/HostObjectAccess.h"

#include "Framework/Host/PluginMain.h"
#include "Quadrix/ISDK.h"

namespace QXFC::QXObjects
{
short ObjectType(TQObjectHandle h)
{
    return gSDK != nullptr ? gSDK->GetObjectTypeN(h) : 0;
}
} // namespace QXFC::QXObjects
