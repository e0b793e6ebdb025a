// qxhost: loads the module's shared library into the stand-in host and drives
// it the way the host's user would.
#include "Core/HostSession.h"
#include "IIDText.h"
#include "Quadrix/ExtensionInterfaces.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr const char* kUsage = R"(usage: qxhost [--module PATH] COMMAND

Loads the developer-tools module into the stand-in Quadrix host.

Commands:
  extensions    register the module's extensions (actions -1 and -3), list them
                in registration order with their group and identifier, then
                create and destroy each one (actions -4 and -5) and report the
                result codes

Options:
  --module PATH the module's shared library (default: libQXDevTools.so next to qxhost)
  --help        show this text

Exit status: 0 on success, 1 when the module misbehaves, 2 on a usage or load error.
)";

std::string DefaultModulePath()
{
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "libQXDevTools.so";
    return (self.parent_path() / "libQXDevTools.so").string();
}

const char* GroupName(const QXIID& group)
{
    using namespace Quadrix::Extension;
    if (group == GROUPID_ExtensionMenu)
        return "menu";
    if (group == GROUPID_ExtensionParametric)
        return "parametric";
    if (group == GROUPID_ExtensionTool)
        return "tool";
    if (group == GROUPID_ObjUpdateSupport)
        return "object-update";
    return "other";
}

int ListExtensions(StandIn::HostSession& session)
{
    int failures = 0;
    const intptr_t ask = session.CallModule(-1, nullptr, nullptr);
    std::printf("action -1 answered %ld\n", static_cast<long>(ask));

    const intptr_t registered = session.CallModule(-3, session.RegistrationContext(), nullptr);
    const auto& registrations = session.Registry().Registrations();
    std::printf("action -3 answered %ld and registered %zu extensions:\n", static_cast<long>(registered),
                registrations.size());
    int index = 0;
    for (const auto& r : registrations)
        std::printf("  %2d  %-13s %s\n", ++index, GroupName(r.group), StandIn::IIDText(r.iid).c_str());

    for (const auto& offered : session.DebugMenu().Offered())
        std::printf("debug menu offers %s\n", StandIn::IIDText(offered).c_str());

    std::printf("create and destroy:\n");
    index = 0;
    for (const auto& r : registrations)
    {
        QXIID iid = r.iid;
        void* object = nullptr;
        const intptr_t created = session.CallModule(-4, &iid, &object);
        const intptr_t destroyed = object != nullptr ? session.CallModule(-5, &iid, &object) : -1;
        const bool ok = created == 0 && object != nullptr && destroyed == 0;
        failures += ok ? 0 : 1;
        std::printf("  %2d  create %ld, destroy %ld%s\n", ++index, static_cast<long>(created),
                    static_cast<long>(destroyed), ok ? "" : "  FAILED");
    }
    if (ask != 32 || registered != 0 || registrations.size() != 22)
        ++failures;
    return failures == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    std::string modulePath = DefaultModulePath();
    std::vector<std::string> commands;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h")
        {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--module")
        {
            if (i + 1 >= argc)
            {
                std::fprintf(stderr, "qxhost: --module needs a path\n");
                return 2;
            }
            modulePath = argv[++i];
            continue;
        }
        commands.push_back(arg);
    }
    if (commands.size() != 1 || commands[0] != "extensions")
    {
        std::fprintf(stderr, "qxhost: %s\n%s", commands.empty() ? "no command given" : "unknown command", kUsage);
        return 2;
    }

    void* module = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
    {
        std::fprintf(stderr, "qxhost: cannot load the module: %s\n", dlerror());
        return 2;
    }
    auto entry = reinterpret_cast<StandIn::PluginEntry>(dlsym(module, "plugin_main"));
    if (entry == nullptr)
    {
        std::fprintf(stderr, "qxhost: %s does not export plugin_main\n", modulePath.c_str());
        dlclose(module);
        return 2;
    }

    int status;
    {
        StandIn::HostSession session;
        session.SetEntry(entry);
        session.Registry().SetModulePath(modulePath);
        status = ListExtensions(session);
    }
    dlclose(module);
    return status;
}
