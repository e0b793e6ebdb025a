// Host interfaces of the debugging services.
#pragma once

#include "IQXUnknown.h"
#include "QXTypes.h"

namespace Quadrix::Debug
{
inline constexpr QXIID IID_DebugMenuSupport = {
    {0x61, 0xca, 0xac, 0xc3, 0xab, 0x4d, 0xe6, 0x49, 0xa0, 0x8c, 0xc4, 0x4a, 0xa7, 0x0d, 0xf0, 0x48}};

class IDebugMenuSupport : public IQXUnknown
{
public:
    // Offers a menu extension, by identifier, in the host's debug menu.
    virtual int32_t AddDebugMenuExtension(const QXIID& menuExtension) = 0;
};
} // namespace Quadrix::Debug
