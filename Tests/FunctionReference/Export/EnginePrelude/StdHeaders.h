// The engine's first header, as the scripting interface's source includes it:
// the engine prelude, the host's texts and the host SDK's component spellings.
#pragma once

#include "EnginePrelude.h"

#include "Framework/Base/TXString.h"

#include <cstdint>
#include <stack>

#define QXCOM_CALLTYPE
#define DYNAMIC_ATTRIBUTE

using Sint16 = short;
using Sint32 = long;

namespace Quadrix
{
// The host SDK's identifier: a number, two short numbers and eight bytes.
struct QXIID
{
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};
} // namespace Quadrix

class IQXSingletonUnknown
{
public:
    virtual ~IQXSingletonUnknown() = default;
    virtual long AddRef() = 0;
    virtual long Release() = 0;
};
