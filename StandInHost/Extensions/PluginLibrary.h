// The host's plug-in library: routines other plug-ins (and scripts) call by name
// with a table of arguments. The stand-in defines the dialog builder's two,
// "DB_ResetElements" and "DB_ShowLayoutProps", which run the dialog builder
// menu's items 3 (refresh the layout) and 2 (layout properties).
#pragma once

#include "PluginLibraryArgTable.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace StandIn
{
class ExtensionHost;
class Registry;
class RoutineTable;

class PluginLibrary
{
public:
    using Routine = std::function<bool(PluginLibraryArgTable* arguments)>;

    PluginLibrary(ExtensionHost& extensions, Registry& registry);

    // A routine of that name (a later definition replaces an earlier one).
    void Define(const std::string& name, Routine routine);
    // False, doing nothing, for a name no routine has.
    bool Call(const std::string& name, PluginLibraryArgTable* arguments);
    // Every name called, known or not, in order.
    const std::vector<std::string>& Calls() const { return mCalls; }

    void Install(RoutineTable& routines);

private:
    // Runs the dialog builder menu's item; false when the module offers no such menu.
    bool RunBuilderMenuItem(int16_t item);

    ExtensionHost& mExtensions;
    Registry& mRegistry;
    std::map<std::string, Routine> mRoutines;
    std::vector<std::string> mCalls;
};
} // namespace StandIn
