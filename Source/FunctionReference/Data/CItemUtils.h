// Static operations over parameter type codes and return-type texts: their
// stored and display texts, the script, C and interface type names, and the
// parameter lists that documentation and generated code print.
#pragma once

#include "FunctionReference/Data/NameRefusal.h"
#include "FunctionReference/Data/PascalTypes.h"

#include "Framework/Base/TXString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace KXFR::Data
{
class CItemUtils
{
public:
    // Texts of a code from 0 to 46; any other value gives the empty text.
    static TXString EncodePascalType(EPascalType type);
    static TXString EncodePascalTypeForUI(EPascalType type);
    // The code whose stored (or, with `display`, display) text equals `text`
    // ignoring case; intMode when none does.
    static EPascalType DecodePascalType(const TXString& text, bool display);

    // By-reference codes are the output and the in/out ones; every value
    // outside the table is none of them.
    static bool IsParameterVARType(EPascalType type);
    static bool IsParameterOutputType(EPascalType type);
    static bool IsParameterInputOutputType(EPascalType type);

    // The script type; `whole` names compound codes as one ("POINT" rather
    // than "REAL"). "UNKNOWN" outside the table.
    static TXString GetParameterTypeString(EPascalType type, bool whole);
    // The parameter as the expanded form lists it ("pX, pY"); with `whole`,
    // or for a code without an expansion, the name itself.
    static TXString GetParameterName(const TXString& name, EPascalType type, bool whole);
    static TXString MapModeTypeToC(EPascalType type);
    static TXString MapModeTypeToIKXParamater(EPascalType type);

    // The code of a host extension's argument type code; false, and `type`
    // untouched, for a host code without one (an unusable argument).
    static bool GetPascalType(int16_t hostType, EPascalType& type);

    static TXString MapReturnTypeToC(const TXString& returnType);
    static TXString MapReturnType(const TXString& returnType, bool flag);
    static TXString MapReturnTypeToIKXReturnType(const TXString& returnType);

    struct SParameter
    {
        TXString name;
        EPascalType type;
    };
    // 'VAR a, b : REAL; c : INTEGER': runs of one code form a group.
    static TXString CreateParametersList(const std::vector<SParameter>& parameters);
    // The Python input list ('a, b') of the non-output parameters; `out` the
    // return type, or with outputs '(RET, v, w)', a single output bare.
    static TXString CreateParametersListPython(const std::vector<SParameter>& parameters,
                                               const TXString& returnType, TXString& out);

    // Whether parameter `index` can be written into a script declaration: not
    // when it is empty (kNoLetter), holds a character a script name cannot
    // (kNotAName), is a script word (kKeyword), or writes a name another
    // parameter writes too (kTaken, `other` that parameter's index). The
    // language ignores case, and a compound type writes its parts' names
    // ("pR, pG, pB"). Every export and the editor's name field ask this.
    static ENameRefusal CheckParameterName(const std::vector<SParameter>& parameters, std::size_t index,
                                           std::size_t& other);
    // The same for every parameter at once, in one pass over the names.
    struct SNameCheck
    {
        ENameRefusal refusal = ENameRefusal::kNone;
        std::size_t other = 0; // the clashing parameter for kTaken, else the parameter itself
    };
    static std::vector<SNameCheck> CheckParameterNames(const std::vector<SParameter>& parameters);

    // The same for an entry (anything with GetParamsCount, GetParam(i) giving
    // fName and fType, and GetReturnType).
    template <class Entry> static TXString CreateParametersList(const Entry& entry)
    {
        return CreateParametersList(ParametersOf(entry));
    }
    template <class Entry> static TXString CreateParametersListPython(const Entry& entry, TXString& out)
    {
        return CreateParametersListPython(ParametersOf(entry), entry.GetReturnType(), out);
    }
    template <class Entry>
    static ENameRefusal CheckParameterName(const Entry& entry, std::size_t index, std::size_t& other)
    {
        return CheckParameterName(ParametersOf(entry), index, other);
    }
    template <class Entry> static std::vector<SNameCheck> CheckParameterNames(const Entry& entry)
    {
        return CheckParameterNames(ParametersOf(entry));
    }

private:
    template <class Entry> static std::vector<SParameter> ParametersOf(const Entry& entry)
    {
        std::vector<SParameter> parameters;
        parameters.reserve(entry.GetParamsCount());
        for (std::size_t i = 0; i < entry.GetParamsCount(); ++i)
            parameters.push_back({entry.GetParam(i).fName, entry.GetParam(i).fType});
        return parameters;
    }
};
} // namespace KXFR::Data
