// The status provider of a tool's status event: the host's own answer for
// the common tool kinds, which the sink hands back to the host.
#pragma once

#include "ToolProviders.h"

namespace QXFC::PluginSupport
{
class CStatusProvider final : public IToolStatusProvider
{
public:
    int32_t GetOnePointToolStatus() const override;
    int32_t GetTwoPointToolStatus() const override;
    int32_t GetThreePointToolStatus() const override;
    int32_t GetPolyToolStatus() const override;
    int32_t GetClickDragToolStatus() const override;
};
} // namespace QXFC::PluginSupport
