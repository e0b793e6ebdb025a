/*
 * Backs the host's plug-in library call. Install routes the host's call to the current session's
 * library. Call logs every name and runs the routine stored under it. The two predefined routines
 * find or create the menu extension named DBMenu through ExtensionHost and choose one of its
 * items.
 */
#include "Extensions/PluginLibrary.h"

#include "Core/CurrentSession.h"
#include "Core/RoutineTable.h"
#include "Extensions/ExtensionHost.h"
#include "Registry/Registry.h"

#include <cstring>

namespace StandIn
{
namespace
{
constexpr const char* kBuilderMenu = "DBMenu";
constexpr int16_t kRefreshItem = 3;
constexpr int16_t kLayoutPropertiesItem = 2;
} // namespace

PluginLibrary::PluginLibrary(ExtensionHost& extensions, Registry& registry)
    : mExtensions(extensions), mRegistry(registry)
{
    // The routines capture this, so the library must outlive any call made through them.
    Define("DB_ResetElements", [this](PluginLibraryArgTable*) { return RunBuilderMenuItem(kRefreshItem); });
    Define("DB_ShowLayoutProps",
           [this](PluginLibraryArgTable*) { return RunBuilderMenuItem(kLayoutPropertiesItem); });
}

void PluginLibrary::Define(const std::string& name, Routine routine)
{
    mRoutines[name] = std::move(routine);
}

bool PluginLibrary::Call(const std::string& name, PluginLibraryArgTable* arguments)
{
    // The name is logged before the lookup, so unknown names appear in Calls too.
    mCalls.push_back(name);
    const auto found = mRoutines.find(name);
    return found != mRoutines.end() && found->second(arguments);
}

bool PluginLibrary::RunBuilderMenuItem(int16_t item)
{
    using namespace Quadrix::Extension;
    ExtensionHost::Extension* menu = nullptr;
    // Every created extension is scanned; if several match, the last one wins.
    for (const auto& created : mExtensions.Created())
        if (created->object != nullptr && std::strcmp(created->object->GetUniversalName(), kBuilderMenu) == 0)
            menu = created.get();
    // Not created yet: the host creates the module's menu commands until one has the name.
    const std::vector<Registration> registrations = mRegistry.Registrations();
    // The loop stops at the first match. Menu commands made on the way that carry another name are
    // destroyed at once, so only the match stays.
    for (std::size_t i = 0; menu == nullptr && i < registrations.size(); ++i)
    {
        if (!registrations[i].hasGroup || !(registrations[i].group == GROUPID_ExtensionMenu)) continue;
        ExtensionHost::Extension* made = mExtensions.Create(registrations[i].iid);
        if (made == nullptr) continue;
        if (made->object != nullptr && std::strcmp(made->object->GetUniversalName(), kBuilderMenu) == 0)
            menu = made;
        else
            mExtensions.Destroy(*made);
    }
    if (menu == nullptr) return false;
    mExtensions.ChooseMenuItem(*menu, item);
    return true;
}

void PluginLibrary::Install(RoutineTable& routines)
{
    routines.Install<HXRow_CallPluginLibrary>(
        [](const char* name, PluginLibraryArgTable* arguments, intptr_t) -> Boolean
        {
            // A null name answers false and is not logged in Calls.
            if (name == nullptr) return false;
            return CurrentPluginLibrary().Call(name, arguments);
        });
}
} // namespace StandIn
