#include "CToolPropertiesProvider.h"

#include "HostCalls.h"

namespace QXFC::PluginSupport
{
bool CToolPropertiesProvider::SetProperty(int32_t propertyID, bool value)
{
    return gCBP != nullptr &&
           HX_SetToolProperty(gCBP, mReference, propertyID, static_cast<signed char>(value)) != 0;
}

bool CToolPropertiesProvider::SetPropertyChar(int32_t propertyID, char value)
{
    return gCBP != nullptr &&
           HX_SetToolPropertyChar(gCBP, mReference, propertyID, static_cast<signed char>(value)) != 0;
}
} // namespace QXFC::PluginSupport
