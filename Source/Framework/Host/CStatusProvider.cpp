#include "CStatusProvider.h"

#include "HostCalls.h"

namespace QXFC::PluginSupport
{
namespace
{
// Without a host the answer is the calls' own default.
constexpr int32_t kNoHostStatus = -1;

template <intptr_t (*Call)(CallBackBlock*)> int32_t Status()
{
    return gCBP != nullptr ? static_cast<int32_t>(Call(gCBP)) : kNoHostStatus;
}
} // namespace

int32_t CStatusProvider::GetOnePointToolStatus() const
{
    return Status<&HX_OnePointToolStatus>();
}

int32_t CStatusProvider::GetTwoPointToolStatus() const
{
    return Status<&HX_TwoPointToolStatus>();
}

int32_t CStatusProvider::GetThreePointToolStatus() const
{
    return Status<&HX_ThreePointToolStatus>();
}

int32_t CStatusProvider::GetPolyToolStatus() const
{
    return Status<&HX_PolyToolStatus>();
}

int32_t CStatusProvider::GetClickDragToolStatus() const
{
    return Status<&HX_ClickDragToolStatus>();
}
} // namespace QXFC::PluginSupport
