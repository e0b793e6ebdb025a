// What the Kestrin engine's generated sources name by table: the mode each
// parameter type code is registered with, and the routine names it accepts
// beyond its limit of 20 characters.
#pragma once

#include "FunctionReference/Data/PascalTypes.h"

#include "Framework/Base/TXString.h"

namespace KXFR::Data
{
// The engine's mode of a parameter type code ("intMode"); empty for the codes
// the engine has no mode for (the ANY kinds) and outside the table. Input and
// output share the output's mode.
const char* EngineModeText(EPascalType type);
// True when the engine accepts `name` (ignoring case) among its long names.
bool IsEngineLongName(const TXString& name);
// The longest routine name the engine takes outside that table.
inline constexpr uint32_t kEngineNameLimit = 20;
} // namespace KXFR::Data
