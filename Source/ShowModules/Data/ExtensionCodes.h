// The names of the codes the host's extension interfaces answer, as the
// extension properties show them.
#pragma once

#include "Framework/Base/TXString.h"

#include <cstdint>

namespace ShowModules::Data
{
enum class ECodeTable
{
#define EXTENSION_CODE(table, code, name)
    MenuChunkType,
    ObjectType,
    ToolType,
    BarDisplay,
    FieldStyle,
    ArgumentType,
#undef EXTENSION_CODE
};

// The code's name; null when the table has none for it.
const char* FindCodeName(ECodeTable table, int32_t code);
// The code's name, or the table's text for an unknown code with the number
// ("Unknown (%d)", field styles "Unkonwn (%d)"; argument types: empty).
TXString CodeName(ECodeTable table, int32_t code);
} // namespace ShowModules::Data
