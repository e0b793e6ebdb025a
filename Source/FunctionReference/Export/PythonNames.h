// The names the reference's routines take on the Python side. The binding's
// method table, the help module's functions and every "kx." call form shown
// (engine help strings, pages, the signature list) all take them from one map,
// so that a name means one routine in every file.
#pragma once

#include "Framework/Base/TXString.h"

#include <span>
#include <unordered_map>
#include <vector>

namespace KXFR::Data
{
class CItemData;

// A row of the binding's method table that the engine writes by hand.
struct SPythonFixedMethod
{
    const char* name;
    const char* wrapper;
    const char* description;
};
// The engine's own rows, in the table's two groups.
std::span<const SPythonFixedMethod> PythonEngineMethods();
std::span<const SPythonFixedMethod> PythonToolMethods();
// The entry's wrapper is the engine's own (its ID name is one of the
// hand-written ones): the binding gets no wrapper and no row for it.
bool HasHandWrittenWrapper(const CItemData& item);

class CPythonNames
{
public:
    // No routine: every entry is called by its name as Python takes it.
    CPythonNames() = default;
    // Over the routines among `entries` (implemented procedures and functions).
    // A routine keeps its own name where Python can take it: not a keyword, and
    // not the name of a hand-written row unless the routine is that row's. Any
    // other takes its name made a Python name ("None_"), numbered ("None__2")
    // until no routine, keyword or hand-written row has it.
    explicit CPythonNames(const std::vector<const CItemData*>& entries);

    // The entry's Python name; an entry that is no routine of the map, its name
    // as Python would take it alone.
    TXString Of(const CItemData& entry) const;

private:
    std::unordered_map<const CItemData*, TXString> fNames;
};
} // namespace KXFR::Data
