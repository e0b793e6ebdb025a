// The properties provider of a tool's property set-up: every call carries
// the host's reference of the tool's properties that came with the event.
#pragma once

#include "ToolProviders.h"

namespace QXFC::PluginSupport
{
class CToolPropertiesProvider final : public IToolPropertiesProvider
{
public:
    explicit CToolPropertiesProvider(int32_t reference) : mReference(reference) {}

    // True when the host took the value.
    bool SetProperty(int32_t propertyID, bool value) override;
    bool SetPropertyChar(int32_t propertyID, char value) override;

private:
    int32_t mReference;
};
} // namespace QXFC::PluginSupport
