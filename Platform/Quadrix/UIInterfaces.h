// User-interface component interfaces of the host.
#pragma once

#include "IQXUnknown.h"

#include <cstdint>

namespace Quadrix::UI
{
// An icon of the host's resources.
class IIcon : public IQXUnknown
{
public:
    virtual void GetSize(int16_t& width, int16_t& height) = 0;
    virtual bool HasImage() = 0;
    // Writes the platform image; 0 on success.
    virtual int32_t GetImage(void*& image) = 0;
};
} // namespace Quadrix::UI
