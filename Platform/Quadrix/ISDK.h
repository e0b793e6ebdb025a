// The host's SDK interface, made from its table of operations
// (Quadrix/SDKOperations.def).
#pragma once

#include "DialogRecords.h"
#include "HostTextOut.h"
#include "IQXUnknown.h"
#include "HostCalls/HostCallRecords.h"
#include "QXTypes.h"
#include "VariableBlockLayout.h"
#include "ViewGeometry.h"
#include "WorldGeometry.h"

#include <cstddef>
#include <cstdint>

namespace Quadrix
{
inline constexpr QXIID IID_SDK = {
    {0xd0, 0x6e, 0x3e, 0x9c, 0x90, 0x82, 0x0f, 0x41, 0x99, 0x84, 0x0c, 0x44, 0xb7, 0x17, 0x02, 0xed}};

// Called once for each object a traversal reaches, with the caller's data.
using SDKForEachObjectProc = void (*)(TQObjectHandle h, void* env);
namespace UI
{
class IIcon; // Quadrix/UIInterfaces.h
}
class IDrawPad; // Quadrix/DrawPadInterfaces.h

class ISDK : public IQXUnknown
{
public:
#define SDK_OP(result, name, parameters, nullAnswer) virtual result name parameters = 0;
#include "Quadrix/SDKOperations.def"
};

// An operation named twice makes a duplicate enumerator: the build stops here.
#define SDK_OP(result, name, ...) SDKOperationMustBeUnique_##name,
enum class SDKOperationUniqueness
{
#include "Quadrix/SDKOperations.def"
};

// Request codes of ISDK::GenericRequest.
inline constexpr int32_t kRequestSetContextualHelpID = 521;
// 5540 adds a custom control's tooltip (in: the tooltip, out: SCustomCtrlIDs);
// 5541 removes all of them (in: SCustomCtrlIDs).
inline constexpr int32_t kRequestAddCustomCtrlToolTip = 5540;
inline constexpr int32_t kRequestRemoveCustomCtrlToolTips = 5541;
} // namespace Quadrix
