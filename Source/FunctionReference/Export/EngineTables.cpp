/*
 * Builds two tables from the type and long-name lists: each type code's engine mode, indexed by
 * the code, and the long routine names; the two functions below read them.
 */
#include "EngineTables.h"

#include <array>
#include <iterator>

namespace KXFR::Data
{
namespace
{
// By type code: the engine-mode column of the type table.
constexpr std::array<const char*, kPascalTypeCount> kModes = {
#define PASCAL_TYPE(stored, display, passing, script, scriptWhole, cType, interfaceType, expanded,           \
                    engineMode, python)                                                                      \
    engineMode,
#include "FunctionReference/Data/PascalTypes.def"
};

constexpr const char* kLongNames[] = {
#define ENGINE_LONG_NAME(name) #name,
#include "FunctionReference/Export/EngineLongNames.def"
};
// The build fails whenever the long-name list gains or loses an entry.
static_assert(std::size(kLongNames) == 297);
} // namespace

const char* EngineModeText(EPascalType type)
{
    const auto code = static_cast<int32_t>(type);
    // A negative code or one past the table gives an empty text instead of reading outside the
    // array.
    return code >= 0 && code < kPascalTypeCount ? kModes[static_cast<std::size_t>(code)] : "";
}

bool IsEngineLongName(const TXString& name)
{
    // A linear scan ignoring case; the first match ends it.
    for (const char* known : kLongNames)
        if (name.CompareNoCase(known) == 0) return true;
    return false;
}
} // namespace KXFR::Data
