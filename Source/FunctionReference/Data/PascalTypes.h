// Parameter type codes of the Kestrin reference: the script type of a
// parameter and how it is passed, stored by name in the reference database.
#pragma once

#include <cstdint>

namespace KXFR::Data
{
enum EPascalType : int32_t
{
#define PASCAL_TYPE(stored, display, passing, script, scriptWhole, cType, interfaceType, expanded,           \
                    engineMode, python)                                                                      \
    stored,
#include "FunctionReference/Data/PascalTypes.def"
};

inline constexpr int32_t kPascalTypeCount = vecInOutMode + 1;
static_assert(kPascalTypeCount == 47);
} // namespace KXFR::Data
