/*
 * Maps each parameter type code to a row of texts (stored, display, script, C, interface and
 * expansion) and each return-type text to a row of C, mode and interface texts. Both tables are
 * built from .def files, and the parameter lists that documentation and generated code print are
 * derived from them. Lookups by code go through Row, which gives null outside the table, so every
 * accessor returns an empty text, false or "UNKNOWN" instead. Lookups by return text scan their
 * table ignoring case, and host argument codes reach a parameter code through kHostArgumentTypes.
 * Name checks expand each parameter into the names it writes, fold them to lower case and record
 * the first two parameters writing each, so one pass answers every parameter.
 */
#include "CItemUtils.h"

#include "Framework/Tools/LanguageKeywords.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>

namespace KXFR::Data
{
namespace
{
// How a code passes its value: In by value, Out written back only, InOut read and written back;
// IsParameterVARType counts both of the latter as by reference.
enum class EPassing
{
    In,
    Out,
    InOut
};

// One row per parameter code, found by indexing with the code; `script` names a compound code by
// its parts' type and `scriptWhole` names it as one type.
struct SPascalTypeRow
{
    const char* stored;
    const char* display;
    EPassing passing;
    const char* script;
    const char* scriptWhole;
    const char* cType;
    const char* interfaceType;
    // Holds "%s" where GetParameterName puts the parameter's own name.
    const char* expanded; // empty: the name itself
};

// Filled in the order of PascalTypes.def, so a code's row sits at the index equal to the code;
// more rows than kPascalTypeCount would not compile, and the engineMode and python columns are
// dropped here.
constexpr std::array<SPascalTypeRow, kPascalTypeCount> kPascalTypes = {{
#define PASCAL_TYPE(stored, display, passing, script, scriptWhole, cType, interfaceType, expanded,           \
                    engineMode, python)                                                                      \
    {#stored, display, EPassing::passing, script, scriptWhole, cType, interfaceType, expanded},
#include "FunctionReference/Data/PascalTypes.def"
}};

// One row per return-type text; `modeFlagged` is what MapReturnType gives when its flag is set,
// `mode` otherwise.
struct SReturnTypeRow
{
    const char* text;
    const char* cType;
    const char* mode;
    const char* modeFlagged;
    const char* interfaceType;
};

// Searched linearly by ReturnRow, so where two rows' texts differ only in case the first one wins.
constexpr SReturnTypeRow kReturnTypes[] = {
#define RETURN_TYPE(text, cType, mode, modeFlagged, interfaceType)                                           \
    {text, cType, mode, modeFlagged, interfaceType},
#include "FunctionReference/Data/ReturnTypes.def"
};

// Host argument type codes 0 to 48, by code. Codes without a parameter type
// here (and every code outside 0 to 48) make an extension function unusable:
// it is not listed rather than given a parameter of no type.
constexpr int32_t kUnusable = -1;
// Indexed by the host code, each entry a parameter code or kUnusable; codes 23 and 24 both lead to
// eCharDynarrayVarMode, and 36 and 37 both to userProcMode.
constexpr int32_t kHostArgumentTypes[] = {
    kUnusable,              // 0
    intMode,                // 1
    intVarMode,             // 2
    longMode,               // 3
    lngVarMode,             // 4
    realMode,               // 5
    rVarMode,               // 6
    angleMode,              // 7
    distanceMode,           // 8
    ePointMode,             // 9: a point, listed as two REAL parameters by the reader
    globPtMode,             // 10
    globPtVarMode,          // 11
    d3PtMode,               // 12
    d3PtVarMode,            // 13
    vecMode,                // 14
    vecVarMode,             // 15
    boolMode,               // 16
    boolVarMode,            // 17
    stringMode,             // 18
    strVarMode,             // 19
    charMode,               // 20
    kUnusable,              // 21
    eCharDynarrayMode,      // 22
    eCharDynarrayVarMode,   // 23
    eCharDynarrayVarMode,   // 24
    handleMode,             // 25
    handleVarMode,          // 26
    colorMode,              // 27
    kUnusable,              // 28
    styleMode,              // 29
    kUnusable,              // 30
    kUnusable,              // 31
    kUnusable,              // 32
    kUnusable,              // 33
    kUnusable,              // 34
    kUnusable,              // 35
    userProcMode,           // 36
    userProcMode,           // 37
    kUnusable,              // 38
    kUnusable,              // 39
    intInOutMode,           // 40
    longInOutMode,          // 41
    boolInOutMode,          // 42
    realInOutMode,          // 43
    handleInOutMode,        // 44
    stringInOutMode,        // 45
    eCharDynarrayInOutMode, // 46
    globPtInOutMode,        // 47
    vecInOutMode,           // 48
};
// Keeps one entry per host code 0 to 48, the same bound GetPascalType checks before indexing.
static_assert(std::size(kHostArgumentTypes) == 49);

// Bounds the code, so an enum cast from an out-of-range integer gives null rather than a read past
// the table.
const SPascalTypeRow* Row(EPascalType type)
{
    const auto code = static_cast<int32_t>(type);
    return code >= 0 && code < kPascalTypeCount ? &kPascalTypes[static_cast<std::size_t>(code)] : nullptr;
}

// Matches the whole text ignoring case; null when no row matches, which every caller turns into an
// empty text.
const SReturnTypeRow* ReturnRow(const TXString& returnType)
{
    for (const SReturnTypeRow& row : kReturnTypes)
        if (returnType.CompareNoCase(row.text) == 0) return &row;
    return nullptr;
}
} // namespace

TXString CItemUtils::EncodePascalType(EPascalType type)
{
    const SPascalTypeRow* row = Row(type);
    return row != nullptr ? TXString(row->stored) : TXString();
}

TXString CItemUtils::EncodePascalTypeForUI(EPascalType type)
{
    const SPascalTypeRow* row = Row(type);
    return row != nullptr ? TXString(row->display) : TXString();
}

// Rows are scanned in code order, so where two rows' texts match ignoring case the lower code is
// returned.
EPascalType CItemUtils::DecodePascalType(const TXString& text, bool display)
{
    // Only a text of the row's length can equal it: every parameter of a
    // database is decoded, and few rows share a length.
    static const auto lengths = []
    {
        // Byte lengths of each row's stored text at [0] and display text at [1], computed once on
        // the first call.
        std::array<std::array<std::size_t, 2>, kPascalTypeCount> all{};
        for (std::size_t code = 0; code < all.size(); ++code)
            all[code] = {std::strlen(kPascalTypes[code].stored), std::strlen(kPascalTypes[code].display)};
        return all;
    }();
    const std::size_t length = std::strlen(text.GetCharPtr());
    for (int32_t code = 0; code < kPascalTypeCount; ++code)
    {
        const SPascalTypeRow& row = kPascalTypes[static_cast<std::size_t>(code)];
        if (lengths[static_cast<std::size_t>(code)][display ? 1 : 0] == length &&
            text.CompareNoCase(display ? row.display : row.stored) == 0)
            return static_cast<EPascalType>(code);
    }
    // Callers cannot tell an unmatched text from one that really names intMode.
    return intMode;
}

bool CItemUtils::IsParameterVARType(EPascalType type)
{
    const SPascalTypeRow* row = Row(type);
    // Out and InOut both count here, so a code is VAR exactly when one of the two tests below
    // holds.
    return row != nullptr && row->passing != EPassing::In;
}

bool CItemUtils::IsParameterOutputType(EPascalType type)
{
    const SPascalTypeRow* row = Row(type);
    return row != nullptr && row->passing == EPassing::Out;
}

bool CItemUtils::IsParameterInputOutputType(EPascalType type)
{
    const SPascalTypeRow* row = Row(type);
    return row != nullptr && row->passing == EPassing::InOut;
}

// The script type printed after a group; `whole` picks the row's scriptWhole column instead of
// script.
TXString CItemUtils::GetParameterTypeString(EPascalType type, bool whole)
{
    const SPascalTypeRow* row = Row(type);
    if (row == nullptr) return "UNKNOWN";
    return whole ? row->scriptWhole : row->script;
}

TXString CItemUtils::GetParameterName(const TXString& name, EPascalType type, bool whole)
{
    const SPascalTypeRow* row = Row(type);
    // With `whole`, an unknown code or an empty expansion, the name comes back as given. Otherwise
    // "%s" in the expansion takes the name: an expansion "%sX, %sY" with the name "p" gives "pX,
    // pY".
    if (whole || row == nullptr || *row->expanded == 0) return name;
    TXString expanded(row->expanded);
    expanded.Replace("%s", name.GetCharPtr(), false);
    return expanded;
}

TXString CItemUtils::MapModeTypeToC(EPascalType type)
{
    const SPascalTypeRow* row = Row(type);
    return row != nullptr ? TXString(row->cType) : TXString();
}

TXString CItemUtils::MapModeTypeToIKXParamater(EPascalType type)
{
    const SPascalTypeRow* row = Row(type);
    return row != nullptr ? TXString(row->interfaceType) : TXString();
}

// Writes `type` only on success; a negative code, one above 48, or one mapped to kUnusable returns
// false and leaves it untouched.
bool CItemUtils::GetPascalType(int16_t hostType, EPascalType& type)
{
    if (hostType < 0 || static_cast<std::size_t>(hostType) >= std::size(kHostArgumentTypes)) return false;
    const int32_t code = kHostArgumentTypes[static_cast<std::size_t>(hostType)];
    if (code == kUnusable) return false;
    type = static_cast<EPascalType>(code);
    return true;
}

TXString CItemUtils::MapReturnTypeToC(const TXString& returnType)
{
    const SReturnTypeRow* row = ReturnRow(returnType);
    return row != nullptr ? TXString(row->cType) : TXString();
}

TXString CItemUtils::MapReturnType(const TXString& returnType, bool flag)
{
    const SReturnTypeRow* row = ReturnRow(returnType);
    if (row == nullptr) return TXString();
    // `flag` selects the row's modeFlagged text; an unknown return text gives the empty text in
    // either case.
    return flag ? row->modeFlagged : row->mode;
}

TXString CItemUtils::MapReturnTypeToIKXReturnType(const TXString& returnType)
{
    const SReturnTypeRow* row = ReturnRow(returnType);
    return row != nullptr ? TXString(row->interfaceType) : TXString();
}

// Consecutive parameters of one code share a group: a new group first closes the previous one with
// " : " and its script type, then opens with "VAR " when by reference, so VAR appears once per
// group. Grouping compares codes, not script texts, so two codes printing the same type still form
// separate groups. Example: a and b of one code and c of another give "a, b : T1; c : T2", with T1
// and T2 their script types.
TXString CItemUtils::CreateParametersList(const std::vector<SParameter>& parameters)
{
    TXString list;
    // No parameters give the empty text, which also keeps parameters.back() below from running on
    // an empty vector.
    if (parameters.empty()) return list;
    for (std::size_t i = 0; i < parameters.size(); ++i)
    {
        const SParameter& parameter = parameters[i];
        if (i > 0 && parameter.type == parameters[i - 1].type)
            list << ", ";
        else
        {
            if (i > 0) list << " : " << GetParameterTypeString(parameters[i - 1].type, false) << "; ";
            if (IsParameterVARType(parameter.type)) list << "VAR ";
        }
        list << GetParameterName(parameter.name, parameter.type, false);
    }
    // Closes the last group, which the loop never closes.
    list << " : " << GetParameterTypeString(parameters.back().type, false);
    return list;
}

TXString CItemUtils::CreateParametersListPython(const std::vector<SParameter>& parameters,
                                                const TXString& returnType, TXString& out)
{
    // Inputs are every parameter that is not Out, so an InOut parameter appears both here and in
    // `out`.
    TXString inputs;
    bool outputs = false;
    for (const SParameter& parameter : parameters)
    {
        if (!IsParameterOutputType(parameter.type))
        {
            if (inputs.GetLength() != 0) inputs << ", ";
            inputs << parameter.name;
        }
        outputs = outputs || IsParameterVARType(parameter.type);
    }
    // With no Out or InOut parameter, `out` is just the return type, empty for a procedure.
    if (!outputs)
    {
        out = returnType;
        return inputs;
    }
    // Example: return "R" with an Out parameter w gives "(R, w)"; with an empty return and only w,
    // "(w" loses its bracket and becomes "w".
    out = "(";
    int items = 0;
    if (returnType.GetLength() != 0)
    {
        out << returnType;
        ++items;
    }
    for (const SParameter& parameter : parameters)
    {
        if (!IsParameterVARType(parameter.type)) continue;
        if (items++ > 0) out << ", ";
        out << parameter.name;
    }
    if (items >= 2)
        out << ")";
    else
        out.Delete(0, 1);
    return inputs;
}
namespace
{
// The names a parameter writes into a declaration: its own, or its parts'
// ("pX, pY"; the "..." of an open list names nothing).
std::vector<std::string> WrittenNames(const CItemUtils::SParameter& parameter)
{
    // The expanded form split at each comma: "pX, pY" gives "pX" and "pY". A name without
    // expansion yields itself, and an empty name yields one empty name.
    const std::string written =
        CItemUtils::GetParameterName(parameter.name, parameter.type, false).GetCharPtr();
    std::vector<std::string> names;
    for (std::size_t start = 0; start <= written.size();)
    {
        std::size_t end = written.find(',', start);
        if (end == std::string::npos) end = written.size();
        std::string name = written.substr(start, end - start);
        if (start != 0 && !name.empty() && name[0] == ' ') name.erase(0, 1); // the blank after a comma
        if (name != "...") names.push_back(name);
        start = end + 1;
    }
    return names;
}

// The language ignores case: names are compared folded to one case. A name
// compared is a script name, ASCII alone (any other is refused before).
std::string Folded(std::string name)
{
    // Only the ASCII capitals are folded; every other byte stays as it is.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}
} // namespace

std::vector<CItemUtils::SNameCheck> CItemUtils::CheckParameterNames(const std::vector<SParameter>& parameters)
{
    // kNoOne, the largest size_t, marks an empty writer slot and also means no clash, since every
    // real index compares below it.
    constexpr std::size_t kNoOne = static_cast<std::size_t>(-1);
    // Every name written, once folded, with the first two parameters writing it:
    // the one of them that is not the parameter asked about is its clash.
    std::vector<std::vector<std::string>> written(parameters.size());
    std::unordered_map<std::string, std::array<std::size_t, 2>> writers;
    for (std::size_t i = 0; i < parameters.size(); ++i)
    {
        written[i] = WrittenNames(parameters[i]);
        for (const std::string& name : written[i])
        {
            // A parameter writing the same folded name twice is recorded once, so its own repeats
            // never clash with it.
            auto& first =
                writers.try_emplace(Folded(name), std::array<std::size_t, 2>{kNoOne, kNoOne}).first->second;
            if (first[0] == kNoOne)
                first[0] = i;
            else if (first[0] != i && first[1] == kNoOne)
                first[1] = i;
        }
    }
    // Refusals are tested in order and the first that applies wins: empty name, a written name
    // IdentifierOf would change, a keyword, then a clash.
    std::vector<SNameCheck> checks(parameters.size());
    for (std::size_t index = 0; index < parameters.size(); ++index)
    {
        SNameCheck& check = checks[index];
        check.other = index;
        const std::vector<std::string>& names = written[index];
        if (parameters[index].name.IsEmpty())
            check.refusal = ENameRefusal::kNoLetter;
        else if (std::any_of(names.begin(), names.end(),
                             [](const std::string& name) { return QXFC::Tools::IdentifierOf(name) != name; }))
            check.refusal = ENameRefusal::kNotAName;
        else if (std::any_of(names.begin(), names.end(), QXFC::Tools::IsKestrinKeyword))
            check.refusal = ENameRefusal::kKeyword;
        else
        {
            // The first other parameter that writes one of its names.
            std::size_t other = kNoOne;
            // For each written name the clash is whichever writer is not this parameter, and the
            // smallest over all names is kept. Example: if parameter 0 writes "pX, pY" and
            // parameter 1 is named "PX", "px" has writers 0 and 1, so each is refused as taken by
            // the other.
            for (const std::string& name : names)
            {
                const auto& first = writers.at(Folded(name));
                const std::size_t clash = first[0] != index ? first[0] : first[1];
                if (clash < other) other = clash;
            }
            if (other != kNoOne)
            {
                check.refusal = ENameRefusal::kTaken;
                check.other = other;
            }
        }
    }
    return checks;
}

// An index past the end refuses nothing and leaves `other` equal to it. Each call runs the full
// check over every parameter, so asking every index this way costs more than one
// CheckParameterNames call.
ENameRefusal CItemUtils::CheckParameterName(const std::vector<SParameter>& parameters, std::size_t index,
                                            std::size_t& other)
{
    other = index;
    if (index >= parameters.size()) return ENameRefusal::kNone;
    const SNameCheck check = CheckParameterNames(parameters)[index];
    other = check.other;
    return check.refusal;
}
} // namespace KXFR::Data
