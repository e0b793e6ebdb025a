/*
 * Turns names from the user's layout into script identifiers and picks the ID each created control
 * is known by. CIdentifierMap::Build names every control once per export against a lower-cased set
 * of used names, seeded with the caller's taken names and checked alongside IsReserved.
 * FreeIdentifier, ControlIdentifier, IsLeftControl and CreatedControlID then read that map through
 * the export options, so Build must run before them for controls to get their counted names.
 */
#include "ScriptText.h"

#include "DialogBuilder/Library/KXExporter/ExporterOptions.h"

#include "DialogBuilder/Controls/LeftControl.h"
#include "DialogBuilder/Controls/NameTools.h"
#include "Framework/Tools/LanguageKeywords.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace DialogBuilder::Library::KXExporter
{
namespace
{
// Lower-cases byte by byte, and the cast to unsigned char keeps tolower defined for bytes above
// 127. The used-name set and both reserved lists are compared through it, so case never separates
// two names.
std::string LowerIdentifier(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

TXString ScriptIdentifier(const TXString& name)
{
    TXString blanks;
    for (uint32_t i = 0; i < name.GetLength(); ++i)
        blanks << ((name[i] == ' ' || name[i] == '\t') ? '_' : name[i]);
    return Controls::CNameTools(blanks).GetVariableName();
}

TXString WidthGroupVariable(const TXString& width)
{
    // Only a width of the form "#group" names a group: "#" alone or "120" give an empty string,
    // and "#Col A" gives "_grpWidth_" followed by the filtered "Col_A".
    if (width.GetLength() < 2 || width[0] != '#') return TXString();
    TXString variable("_grpWidth_");
    variable << ScriptIdentifier(TXString(width.GetCharPtr() + 1));
    return variable;
}

namespace
{
std::string BaseIdentifier(const TXString& prefix, const TXString& name)
{
    std::string base = std::string(prefix.GetCharPtr()) + ScriptIdentifier(name).GetCharPtr();
    // The prefix may be empty (FreeIdentifier passes none), and the filtered name may be empty or
    // start with a digit. An underscore in front keeps the result an identifier, e.g. an empty
    // prefix and a base of "2nd" give "_2nd".
    if (base.empty() || std::isdigit(static_cast<unsigned char>(base[0]))) base.insert(0, "_");
    return base;
}
} // namespace

// Lower-cases once and looks the name up in the fixed names and in the host names, which are
// lower-cased as that set is first built. The Python keyword check gets the identifier as spelled.
bool CIdentifierMap::IsReserved(const std::string& identifier)
{
    // Generated constants and variables, then Kestrin keywords.
    static const std::unordered_set<std::string> kReserved = {
        "kok", "kcancel", "kright", "kbottom", "kleft", "kcolumn", "kresize", "kshift", "dialog", "getstr",
        "gethelpstr", "kx", "and", "array", "begin", "case", "const", "div", "do", "downto", "dynarray",
        "else", "end", "for", "function", "if", "mod", "nil", "not", "of", "or", "otherwise", "procedure",
        "repeat", "then", "to", "type", "until", "var", "while", "true", "false",
        // the test procedure's own names
        "cnt", "tmp", "boo", "strtable", "strhelptable", "ktextstrtableid", "khelpstrtableid", "major",
        "minor", "maintenance", "platform", "getpluginstring", "dialog_handler", "run_db6testdialog", "item",
        "data", "ndx", "result", "createdialog",
        // Python's builtins the scripts may call, or that a name would shadow
        "abs", "all", "any", "ascii", "bin", "bool", "bytearray", "bytes", "callable", "chr", "classmethod",
        "compile", "complex", "delattr", "dict", "dir", "divmod", "enumerate", "eval", "exec", "filter",
        "float", "format", "frozenset", "getattr", "globals", "hasattr", "hash", "help", "hex", "id", "input",
        "int", "isinstance", "issubclass", "iter", "len", "list", "locals", "map", "max", "memoryview", "min",
        "next", "object", "oct", "open", "ord", "pow", "print", "property", "range", "repr", "reversed",
        "round", "set", "setattr", "slice", "sorted", "staticmethod", "str", "sum", "super", "tuple", "vars",
        "zip"};
    // The Kestrin host's types, constants and routines.
    static const std::unordered_set<std::string> kHostNames = {
#define KESTRIN_HOST_NAME(name) LowerIdentifier(#name),
#include "KestrinHostNames.def"
    };
    const std::string lower = LowerIdentifier(identifier);
    return kReserved.count(lower) != 0 || kHostNames.count(lower) != 0 ||
           QXFC::Tools::IsPythonKeyword(identifier, true);
}

void CIdentifierMap::Build(const TXString& prefix, const std::vector<const Controls::CControlData*>& controls,
                           const std::vector<TXString>& taken)
{
    fByControl.clear();
    fUsed.clear();
    fByControl.reserve(controls.size());
    fUsed.reserve(controls.size() + taken.size());
    fLeftControl = Controls::ChooseLeftControl(controls);
    std::unordered_set<std::string>& used = fUsed;
    // Taken names enter the used set first, so a control named like a layout variable gets a
    // counted form instead.
    for (const TXString& name : taken)
        used.insert(LowerIdentifier(name.GetCharPtr()));
    // Per base, the number below which every counted form is taken: names are
    // never given back, so a base many controls share is not counted up from 2
    // for each of them.
    std::unordered_map<std::string, int> firstUntried;
    const auto isTaken = [&used](const std::string& identifier)
    { return IsReserved(identifier) || used.count(LowerIdentifier(identifier)) != 0; };
    for (const Controls::CControlData* control : controls)
    {
        if (control == nullptr) continue;
        const std::string base = BaseIdentifier(prefix, control->fConstName);
        std::string identifier = base;
        // Reserved names count as taken: a base of kOk lower-cases to the reserved kok, so its
        // control becomes kOk_2.
        if (isTaken(identifier))
        {
            // The counter is a reference into the map, so it keeps where the last search for this
            // base stopped. With three controls whose base is kName, the first keeps kName, the
            // second finds kName_2 free and leaves the counter at 3, and the third starts at
            // kName_3 without retrying kName_2.
            int& n = firstUntried.try_emplace(base, 2).first->second;
            while (isTaken(base + "_" + std::to_string(n)))
                ++n;
            identifier = base + "_" + std::to_string(n++);
        }
        used.insert(LowerIdentifier(identifier));
        fByControl[control] = identifier;
    }
}

TXString CIdentifierMap::FreeIdentifier(const TXString& name) const
{
    const std::string base = BaseIdentifier(TXString(), name);
    std::string identifier = base;
    // Unlike Build, this uses no prefix and records nothing, so repeated calls with one name
    // return the same identifier, counted from _2 each time.
    for (int n = 2; IsReserved(identifier) || fUsed.count(LowerIdentifier(identifier)) != 0; ++n)
        identifier = base + "_" + std::to_string(n);
    return TXString(identifier.c_str());
}

TXString CIdentifierMap::Get(const Controls::CControlData& control) const
{
    const auto found = fByControl.find(&control);
    return found == fByControl.end() ? TXString() : TXString(found->second.c_str());
}

TXString DialogIdentifier(const SKXExporterOptions& options)
{
    return options.fIdentifiers.FreeIdentifier(options.fLayoutData.fDialogName);
}

TXString ControlIdentifier(const SKXExporterOptions& options,
                           const DialogBuilder::Controls::CControlData& data)
{
    TXString identifier = options.fIdentifiers.Get(data);
    // A control missing from the map falls back to prefix plus filtered name, without the digit
    // guard, reserved check or counting that Build applies.
    if (identifier.GetLength() != 0) return identifier;
    identifier = options.fLayoutData.fControlsPrefix;
    identifier << ScriptIdentifier(data.fConstName);
    return identifier;
}

bool IsLeftControl(const SKXExporterOptions& options, const DialogBuilder::Controls::CControlData& data)
{
    const Controls::CControlData* left = options.fIdentifiers.GetLeftControl();
    // When several controls are flagged as left, only the one the map chose counts; when the map
    // chose none, the flag alone decides.
    return data.fIsLeftCtrl && (left == nullptr || left == &data);
}

TXString CreatedControlID(const SKXExporterOptions& options,
                          const DialogBuilder::Controls::CControlData& data)
{
    // The left control is created under a fixed numeric ID rather than its identifier; every other
    // control uses ControlIdentifier.
    return IsLeftControl(options, data) ? TXString("12605") : ControlIdentifier(options, data);
}

} // namespace DialogBuilder::Library::KXExporter
