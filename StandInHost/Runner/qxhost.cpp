// qxhost: loads the module's shared library into the stand-in host and drives
// it the way the host's user would.
#include "Session/HostSession.h"
#include "Dialogs/JsonFields.h"
#include "ExtensionCommands.h"
#include "IIDText.h"
#include "ScenarioRunner.h"
#include "Quadrix/ExtensionInterfaces.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr const char* kUsage = R"(usage: qxhost [--module PATH] COMMAND [ARGUMENTS]

Loads the developer-tools module into the stand-in Quadrix host.

Commands:
  extensions    register the module's extensions (actions -1 and -3), list them
                in registration order with their group and identifier, then
                create and destroy each one (actions -4 and -5) and report the
                result codes and universal names
  menu EXTENSION [SUBCOMMAND]
                create a menu command (action -4), list its sub-commands, ask
                for its event sink and choose SUBCOMMAND (event 3 with the
                host's menu record; 0, the default, for a command without
                sub-commands); prints the answer, then destroys the command.
                A sub-command the command does not list is refused
  tool EXTENSION ACTION [MESSAGE1 [MESSAGE2]]
                create a tool and send it one event: ACTION with the two
                message words (0 by default); event 121 without MESSAGE1 hands
                the tool a text for its cursor and prints it (0 hands none);
                event 113 takes the custom-bar code (1 to 5) as MESSAGE1 and
                the field index as MESSAGE2, and qxhost builds the bar's record
  tool EXTENSION click X Y
                click a tool once at the point (X, Y) on a design layer of a
                new drawing: set-up, one point, completion and set-down, as the
                host plays a click; prints each event's answer, then every
                object the click created with its parameters' values
  tool EXTENSION mode GROUP [CHOICE]
                choose on a tool's mode bar: set-up, then the mode event of
                GROUP (counted from 0) with CHOICE (counted from 0; none for a
                button) encoded as the host does (both plus 1, the choice in
                the low half of message 2), then set-down; prints the mode bar
                after set-up and after the event, with its help text
  recalculate EXTENSION [OBJECT]
                create a parametric object type, list its parameters and send
                it a recalculation (event 3) of the object with handle OBJECT
                (0, the default: no object); any other handle must name an
                object of the current drawing
  layout IN OUT import the dialog layout IN (XML, or a Kestrin .kx or Python .py
                script that embeds one) onto a design layer of a new drawing
                through the dialog builder's import (DBMenu 7), then export it
                to OUT through its export (DBMenu 8); the file choosers answer
                from a folder of the run's own. Prints how many controls came
                in and the file written; a missing or unreadable file, a file
                that is no layout or a failed export end with status 1
  export LAYOUT KIND DIR [--form FORM]
                import LAYOUT as `layout` does, then export it with the test-run
                tool (DBTestRun, mode group 4) as KIND: kestrin, python or cpp,
                into the folder DIR (made when missing); the file chooser
                answers LAYOUT's name with the KIND's extension in DIR, and the
                form question FORM: self (the default; texts in the script),
                legacy (a resource file beside it) or plugin (texts into
                DIR/NAME.kxo, made empty when missing). Lists the files written;
                a Kestrin file is checked as the host's script engine reads
                it, and a failed check or a critical alert ends with status 1
  run SCENARIO [--out DIR]
                play the scenario SCENARIO (JSON: an optional layout XML to
                start from and steps of tool clicks, handle drags, palette
                buttons, mode-bar choices and menu items, each with the scripts
                of the dialogs, choosers and alerts it opens; see
                StandInHost/Runner/SCENARIOS.md) on a design layer of a new
                drawing; the file choosers answer from DIR (by default a folder
                of the run's own). A failing step is named by its number

  EXTENSION is a universal name as `extensions` lists it (DBMenu, DBCheckBox,
  DialogBuilderControl...), a number in the registration order (1 to the count `extensions`
  reports), or
  the 16 identifier bytes in hexadecimal. Numbers are decimal or 0x-prefixed
  hexadecimal. Each event also lists the host SDK operations it asked for.

Options:
  --module PATH the module's shared library (default: libQXDevTools.so next to qxhost)
  --script FILE the dialog script (JSON, as the tests write them: {"dialog": TITLE,
                "steps": [...]} or a plain array of steps) that answers the dialog
                the command opens; a dialog without one, a script left unplayed
                or any other failure of the dialog service ends with status 1.
                A step {"chooser": {"file": NAME}} or {"chooser": "cancel"}
                answers the next file chooser (steps at the script's start:
                the choosers raised before any dialog opens); NAME is relative
                to the run's filing folder, and an absolute NAME or one leading
                out of it with ".." cancels the chooser
  --help        show this text

Exit status: 0 on success, 1 when the module misbehaves, 2 on a usage or load error.
)";

std::string DefaultModulePath()
{
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "libQXDevTools.so";
    return (self.parent_path() / "libQXDevTools.so").string();
}

const char* GroupName(const QXIID& group)
{
    using namespace Quadrix::Extension;
    if (group == GROUPID_ExtensionMenu) return "menu";
    if (group == GROUPID_ExtensionParametric) return "parametric";
    if (group == GROUPID_ExtensionTool) return "tool";
    if (group == GROUPID_ObjUpdateSupport) return "object-update";
    return "other";
}

int ListExtensions(StandIn::HostSession& session)
{
    int failures = 0;
    const intptr_t ask = session.CallModule(kPluginAction_Ask, nullptr, nullptr);
    std::printf("action %ld answered %ld\n", static_cast<long>(kPluginAction_Ask), static_cast<long>(ask));

    const intptr_t registered =
        session.CallModule(kPluginAction_Register, session.RegistrationContext(), nullptr);
    const auto& registrations = session.Registry().Registrations();
    std::printf("action %ld answered %ld and registered %zu extensions:\n",
                static_cast<long>(kPluginAction_Register), static_cast<long>(registered),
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
        const intptr_t created = session.CallModule(kPluginAction_Create, &iid, &object);
        std::string name;
        if (object != nullptr && r.group != Quadrix::Extension::GROUPID_ObjUpdateSupport)
            name = static_cast<Quadrix::Extension::IExtension*>(static_cast<IQXUnknown*>(object))
                       ->GetUniversalName();
        const intptr_t destroyed =
            object != nullptr ? session.CallModule(kPluginAction_Destroy, &iid, &object) : -1;
        const bool ok = created == 0 && object != nullptr && destroyed == 0;
        failures += ok ? 0 : 1;
        std::printf("  %2d  create %ld, destroy %ld  %s%s\n", ++index, static_cast<long>(created),
                    static_cast<long>(destroyed), name.c_str(), ok ? "" : "  FAILED");
    }
    if (ask != kPluginAskAnswer || registered != kPluginResult_OK || registrations.empty()) ++failures;
    return failures == 0 ? 0 : 1;
}
int QueueScript(StandIn::HostSession& session, const std::string& path)
{
    try
    {
        session.Dialogs().QueueScript(StandIn::DialogScript::FromJson(StandIn::JsonFields::ReadFile(path)));
        return 0;
    }
    catch (const std::runtime_error& e)
    {
        std::fprintf(stderr, "qxhost: %s\n", e.what());
        return 2;
    }
}

// A dialog that found no script, a script not played to its end, a missing item,
// a resource file refused...
int SessionFailures(StandIn::HostSession& session)
{
    std::vector<std::string> failures = session.Dialogs().TakeFailures();
    if (session.Dialogs().PendingScripts() != 0) failures.push_back("the dialog script was never played");
    for (const std::string& failure : failures)
        std::fprintf(stderr, "qxhost: dialog service: %s\n", failure.c_str());
    const std::vector<std::string> refused = session.Resources().TakeFailures();
    for (const std::string& failure : refused)
        std::fprintf(stderr, "qxhost: resources: %s\n", failure.c_str());
    return failures.empty() && refused.empty() ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    std::string modulePath = DefaultModulePath();
    std::string scriptPath;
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
        if (arg == "--script")
        {
            if (i + 1 >= argc)
            {
                std::fprintf(stderr, "qxhost: --script needs a file\n");
                return 2;
            }
            scriptPath = argv[++i];
            continue;
        }
        commands.push_back(arg);
    }
    using Command = int (*)(StandIn::HostSession&, const std::vector<std::string>&);
    Command command = nullptr;
    const std::string name = commands.empty() ? std::string() : commands[0];
    const std::vector<std::string> arguments(commands.empty() ? commands.end() : commands.begin() + 1,
                                             commands.end());
    if (name == "extensions" && !arguments.empty())
    {
        std::fprintf(stderr, "qxhost: extensions takes no arguments (see qxhost --help)\n");
        return 2;
    }
    if (name == "extensions")
        command = [](StandIn::HostSession& session, const std::vector<std::string>&)
        { return ListExtensions(session); };
    else if (name == "menu")
        command = &StandIn::RunMenuCommand;
    else if (name == "tool")
        command = &StandIn::RunToolEvent;
    else if (name == "recalculate")
        command = &StandIn::RunRecalculate;
    else if (name == "layout")
        command = &StandIn::RunLayout;
    else if (name == "export")
        command = &StandIn::RunExport;
    else if (name == "run")
        command = &StandIn::RunScenario;
    if (command == nullptr)
    {
        std::fprintf(stderr, "qxhost: %s\n%s",
                     name.empty() ? "no command given" : ("unknown command: " + name).c_str(), kUsage);
        return 2;
    }

    void* module = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
    {
        std::fprintf(stderr, "qxhost: cannot load the module: %s\n", dlerror());
        return 2;
    }
    auto entry = reinterpret_cast<PluginMainProc>(dlsym(module, kPluginMainName));
    if (entry == nullptr)
    {
        std::fprintf(stderr, "qxhost: %s does not export plugin_main\n", modulePath.c_str());
        dlclose(module);
        return 2;
    }

    int status = 0;
    {
        StandIn::HostSession session;
        session.SetEntry(entry);
        session.Registry().SetModulePath(modulePath);
        if (!scriptPath.empty()) status = QueueScript(session, scriptPath);
        if (scriptPath.empty() || status == 0) status = command(session, arguments);
        if (status != 2) status = std::max(status, SessionFailures(session));
    }
    dlclose(module);
    return status;
}
