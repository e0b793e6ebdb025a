/*
 * Gives each implemented procedure and function one fixed Python name, and publishes the rows of
 * the binding's method table that the engine writes by hand. The constructor sorts the routines by
 * name and ID, then makes two passes. First, every routine whose name CPyExporter::PythonName
 * leaves unchanged, and that belongs to no other hand-written row, claims that name. Then each
 * remaining routine gets its converted name, with _2, _3 and so on appended until the name is
 * free. Of reads the map and falls back to the plain converted name for entries outside it.
 */
#include "PythonNames.h"
#include "CPyExporter.h"

#include "FunctionReference/Data/CItemData.h"

#include "Framework/Tools/LanguageKeywords.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace KXFR::Data
{
namespace
{
// The engine's own wrappers of these are written by hand.
constexpr const char* kHandWritten[] = {"GetArrayDimensions", "procGetPt",      "procGetPtL",
                                        "procGetPt3D",        "procGetPtL3D",   "procTrackObject",
                                        "procTrackObjectN",   "procRunTempTool"};

// IsFixedName checks the name column of both tables, so no generated name can equal any row's
// name.
constexpr SPythonFixedMethod kEngineMethods[] = {
    {"CallDynKXFunction", "kx_CallDynKXFunction", "Call a dynamic Kestrin function."},
    {"GetKXVar", "kx_GetKXVar", "Returns a variable from the Kestrin engine stack."},
    {"SetKXVar", "kx_SetKXVar", "Set a value to a variable from the Kestrin engine stack."},
    {"Concat", "kx_Concat",
     "Combines, or concatenates, all the specified parameters in order and returns the resultant string."},
};
constexpr SPythonFixedMethod kToolMethods[] = {
    {"Poly", "kx_Poly", "Draws a polygon with specified vertices."},
    {"Poly3D", "kx_Poly3D", "Draws a 3D polygon with specified vertices."},
    {"GetPt", "kx_GetPt", "Activates tool to collect a user mouse click coordinates after script execution."},
    {"GetPtL", "kx_GetPtL",
     "Activates tool to collect two user mouse click coordinates after script execution."},
    {"GetPt3D", "kx_GetPt3D", "Activates tool to collect a user mouse click in 3D after script execution."},
    {"GetPtL3D", "kx_GetPt3D", "Activates tool to collect a user mouse click in 3D after script execution."},
    {"TrackObject", "kx_TrackObject",
     "Activates a tool to track objects recognized by a callback after the script exection."},
    {"TrackObjectN", "kx_TrackObjectN",
     "Activates an extended tool to track objects recognized by a callback after the script exection."},
    {"RunTempTool", "kx_RunTempTool",
     "Activates a temp tool notified through a callback after the script exection."},
};

// Only implemented procedures and functions enter the map; every other entry gets Of's fallback
// name.
bool IsRoutine(const CItemData& item)
{
    return item.GetImplemented() && (item.GetType() == kEntryProcedure || item.GetType() == kEntryFunction);
}

// Exact, case-sensitive match against the name column only, not the wrapper column.
bool IsFixedName(const std::string& name)
{
    const auto named = [&](const SPythonFixedMethod& row) { return name == row.name; };
    return std::any_of(std::begin(kEngineMethods), std::end(kEngineMethods), named) ||
           std::any_of(std::begin(kToolMethods), std::end(kToolMethods), named);
}
} // namespace

std::span<const SPythonFixedMethod> PythonEngineMethods()
{
    return kEngineMethods;
}

std::span<const SPythonFixedMethod> PythonToolMethods()
{
    return kToolMethods;
}

// A case-insensitive match on the ID name, not the display name, e.g. an ID name of "PROCGETPT"
// matches "procGetPt".
bool HasHandWrittenWrapper(const CItemData& item)
{
    return std::any_of(std::begin(kHandWritten), std::end(kHandWritten),
                       [&](const char* name) { return item.GetIDName().CompareNoCase(name) == 0; });
}

CPythonNames::CPythonNames(const std::vector<const CItemData*>& entries)
{
    // By name, byte for byte (then by ID), so that every export of one
    // database, whatever order its copy is in, gives each routine one name.
    std::vector<const CItemData*> routines;
    for (const CItemData* entry : entries)
        if (IsRoutine(*entry)) routines.push_back(entry);
    // Two routines with the same name are ordered by ID. For two named Foo with IDs "a1" and "b2",
    // "a1" keeps Foo, and "b2" fails the first pass and becomes Foo_2.
    std::stable_sort(routines.begin(), routines.end(),
                     [](const CItemData* a, const CItemData* b)
                     {
                         const int order =
                             std::string(a->GetName().GetCharPtr()).compare(b->GetName().GetCharPtr());
                         if (order != 0) return order < 0;
                         return std::string(a->GetID().GetCharPtr()) < std::string(b->GetID().GetCharPtr());
                     });

    // First every routine that keeps its own name, so that a renamed one takes
    // none of them.
    std::vector<const CItemData*> renamed;
    std::unordered_set<std::string> given;
    for (const CItemData* routine : routines)
    {
        const std::string own = routine->GetName().GetCharPtr();
        // True when converting the name changes nothing, i.e. Python can take the name as it is.
        const bool python = CPyExporter::PythonName(routine->GetName()) == routine->GetName();
        // A name matching a hand-written row is kept only by that row's own routine: one that is
        // not from an extension and has a hand-written wrapper.
        const bool fixedOfAnother =
            IsFixedName(own) && (routine->GetProvidedByExtension() || !HasHandWrittenWrapper(*routine));
        // The insert fails for a second routine with the same name, which then goes to the
        // renaming pass.
        if (python && !fixedOfAnother && given.insert(own).second)
            fNames.emplace(routine, routine->GetName());
        else
            renamed.push_back(routine);
    }
    // Each base counts on from its last number, so that many repeats of one
    // name cost no more than one each.
    std::unordered_map<std::string, int64_t> next;
    for (const CItemData* routine : renamed)
    {
        const TXString base = CPyExporter::PythonName(routine->GetName());
        // n starts at 1 for a new base and stays in next, so the next routine with that base
        // resumes from the last number tried.
        int64_t& n = next.try_emplace(base.GetCharPtr(), 1).first->second;
        // The first try is the bare converted name; the _n suffix starts at 2.
        TXString name = n == 1 ? base : base + "_" + (TXString() << n);
        const auto free = [&](const TXString& candidate)
        {
            const std::string text = candidate.GetCharPtr();
            // A candidate must be unused, must not be a hand-written row name and must not be a
            // Python keyword.
            return given.count(text) == 0 && !IsFixedName(text) && !QXFC::Tools::IsPythonKeyword(text);
        };
        while (!free(name))
            name = base + "_" + (TXString() << ++n);
        given.insert(name.GetCharPtr());
        fNames.emplace(routine, name);
    }
}

// Entries missing from the map, including every entry of a default-constructed map, get the
// converted name without any number.
TXString CPythonNames::Of(const CItemData& entry) const
{
    const auto found = fNames.find(&entry);
    return found != fNames.end() ? found->second : CPyExporter::PythonName(entry.GetName());
}
} // namespace KXFR::Data
