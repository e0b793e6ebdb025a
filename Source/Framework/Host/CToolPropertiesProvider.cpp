/*
 * Both setters make one host call each with the stored reference, the property number and the
 * value as a signed char.
 */
#include "CToolPropertiesProvider.h"

#include "Framework/HostAccess/HostCalls.h"

namespace QXFC::PluginSupport
{
bool CToolPropertiesProvider::SetProperty(int32_t propertyID, bool value)
{
    return HX_SetToolProperty(gCBP, mReference, propertyID, static_cast<signed char>(value)) != 0;
}

bool CToolPropertiesProvider::SetPropertyChar(int32_t propertyID, char value)
{
    return HX_SetToolPropertyChar(gCBP, mReference, propertyID, static_cast<signed char>(value)) != 0;
}
} // namespace QXFC::PluginSupport
