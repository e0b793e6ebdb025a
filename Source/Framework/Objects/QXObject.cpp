#include "Framework/Objects/QXObject.h"

#include "Framework/Host/HostCalls.h"

namespace QXFC::QXObjects
{
void QXObject::DeleteObject(bool flag)
{
    if (gCBP != nullptr) HX_DeleteObject(gCBP, mHandle, static_cast<signed char>(flag));
    mHandle = nullptr;
}
} // namespace QXFC::QXObjects
