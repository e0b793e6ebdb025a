// The host's extended properties of drawing objects: from an object, the
// extension that defines it, reached in three steps.
#pragma once

#include "ExtensionInterfaces.h"
#include "IQXUnknown.h"
#include "QXTypes.h"

#include <cstdint>

namespace Quadrix::Extension
{
inline constexpr QXIID IID_ExtendedProps = {
    {0x5a, 0x1e, 0x73, 0x0c, 0x2b, 0x94, 0x4f, 0x41, 0x8d, 0x06, 0x3e, 0xb1, 0x62, 0xc7, 0x90, 0x2e}};

class IExtendedProps : public IQXUnknown
{
public:
    // The object's type code as the host keeps it; false when it has none.
    virtual bool GetObjectProviderType(TQObjectHandle h, int32_t& providerType) = 0;
    // The host's number of the plug-in registered for that type.
    virtual bool GetProviderID(int32_t providerType, int16_t& providerID) = 0;
    // The extension registered under that number; null when none.
    virtual IExtension* GetProviderExtension(int16_t providerID) = 0;
};
} // namespace Quadrix::Extension
