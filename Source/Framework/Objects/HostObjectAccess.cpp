/*
 * Passes the object-type query on to the host SDK.
 */
#include "Framework/Objects/HostObjectAccess.h"

#include "Framework/HostAccess/SDKAccess.h"
#include "Quadrix/ISDK.h"

namespace QXFC::QXObjects
{
short ObjectType(TQObjectHandle h)
{
    return QXFC::SDK().GetObjectTypeN(h);
}
} // namespace QXFC::QXObjects
