#include "EngineTables.h"

#include <array>
#include <iterator>

namespace KXFR::Data
{
namespace
{
// By type code, in the order of PascalTypes.def.
constexpr std::array<const char*, kPascalTypeCount> kModes = {
    "",                     // anyMode
    "",                     // anyVarMode
    "",                     // anyD3Pt
    "",                     // anyPt
    "",                     // anyCharDynarray
    "angleMode",            // angleMode
    "arrayMode",            // arrayMode
    "arrayMode",            // arrayVarMode
    "boolMode",             // boolMode
    "boolVarMode",          // boolVarMode
    "boolVarMode",          // boolInOutMode
    "charMode",             // charMode
    "colorMode",            // colorMode
    "criteriaMode",         // criteriaMode
    "d3PtMode",             // d3PtMode
    "d3PtVarMode",          // d3PtVarMode
    "distanceMode",         // distanceMode
    "distanceVarMode",      // distanceVarMode
    "eCharDynarrayMode",    // eCharDynarrayMode
    "eCharDynarrayVarMode", // eCharDynarrayVarMode
    "eCharDynarrayVarMode", // eCharDynarrayInOutMode
    "ePointMode",           // ePointMode
    "ePointVarMode",        // ePointVarMode
    "globPtMode",           // globPtMode
    "globPtVarMode",        // globPtVarMode
    "globPtVarMode",        // globPtInOutMode
    "handleMode",           // handleMode
    "handleVarMode",        // handleVarMode
    "handleVarMode",        // handleInOutMode
    "intMode",              // intMode
    "intVarMode",           // intVarMode
    "intVarMode",           // intInOutMode
    "longMode",             // longMode
    "lngVarMode",           // lngVarMode
    "lngVarMode",           // longInOutMode
    "realMode",             // realMode
    "rVarMode",             // rVarMode
    "rVarMode",             // realInOutMode
    "stringMode",           // stringMode
    "strVarMode",           // strVarMode
    "strVarMode",           // stringInOutMode
    "styleMode",            // styleMode
    "tdPtMode",             // tdPtMode
    "userProcMode",         // userProcMode
    "vecMode",              // vecMode
    "vecVarMode",           // vecVarMode
    "vecVarMode",           // vecInOutMode
};

constexpr const char* kLongNames[] = {
#define ENGINE_LONG_NAME(name) #name,
#include "FunctionReference/Export/EngineLongNames.def"
};
static_assert(std::size(kLongNames) == 297);
} // namespace

const char* EngineModeText(EPascalType type)
{
    const auto code = static_cast<int32_t>(type);
    return code >= 0 && code < kPascalTypeCount ? kModes[static_cast<std::size_t>(code)] : "";
}

bool IsEngineLongName(const TXString& name)
{
    for (const char* known : kLongNames)
        if (name.CompareNoCase(known) == 0) return true;
    return false;
}
} // namespace KXFR::Data
