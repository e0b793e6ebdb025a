/*
 * Each status query is one host call on gCBP, named as a template argument of Status, which
 * narrows the pointer-sized answer to 32 bits.
 */
#include "CStatusProvider.h"

#include "Framework/HostAccess/HostCalls.h"

namespace QXFC::PluginSupport
{
namespace
{
template <intptr_t (*Call)(CallBackBlock*)> int32_t Status()
{
    // The narrowing keeps the low 32 bits.
    return static_cast<int32_t>(Call(gCBP));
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
