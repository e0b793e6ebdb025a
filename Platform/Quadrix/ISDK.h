// The host's SDK interface. Its operations are named here as the module needs
// them; the numbers of the host's own table are noted beside each.
#pragma once

#include "IQXUnknown.h"
#include "QXTypes.h"

namespace Quadrix
{
inline constexpr QXIID IID_SDK = {
    {0xd0, 0x6e, 0x3e, 0x9c, 0x90, 0x82, 0x0f, 0x41, 0x99, 0x84, 0x0c, 0x44, 0xb7, 0x17, 0x02, 0xed}};

class ISDK : public IQXUnknown
{
public:
};
} // namespace Quadrix
