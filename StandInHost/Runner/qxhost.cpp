// qxhost: loads the module's shared library into the stand-in host and drives
// it the way the host's user would.
#include "Commands.h"
#include "Dialogs/DialogShow.h"
#include "Dialogs/JsonFields.h"
#include "Filing/FilingText.h"
#include "RunnerTools.h"
#include "Session/HostSession.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
std::string DefaultModulePath()
{
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "libQXDevTools.so";
    return (self.parent_path() / "libQXDevTools.so").string();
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
        return StandIn::kExitUsage;
    }
}

// A dialog that found no script, a script not played to its end, a missing item,
// a resource file refused...
// `told`: a critical alert of the run told a failure to the user.
int SessionFailures(StandIn::HostSession& session, bool told)
{
    std::vector<std::string> failures = session.Dialogs().TakeFailures();
    if (session.Dialogs().PendingScripts() != 0) failures.push_back("the dialog script was never played");
    for (const std::string& failure : failures)
        std::fprintf(stderr, "qxhost: dialog service: %s\n", failure.c_str());
    const std::vector<std::string> refused = session.Resources().TakeFailures();
    for (const std::string& failure : refused)
        std::fprintf(stderr, "qxhost: resources: %s\n", failure.c_str());
    // What the host refused to write or to name (a chooser's answer through a link
    // leading out, say) where no critical alert told it: the module may have taken
    // it for a cancel, but the host told the user.
    std::vector<std::string> filing = session.Filing().TakeProblems();
    if (told) filing.clear();
    for (const std::string& problem : filing)
        std::fprintf(stderr, "qxhost: filing: %s\n", problem.c_str());
    return failures.empty() && refused.empty() && filing.empty() ? StandIn::kExitOK
                                                                 : StandIn::kExitModuleFailed;
}
// QXHOST_KILL_AT=STEP:N (STEP write, close, rename or remove): the run is
// killed at the nth such step of its file writes, as a user's kill or a crash
// would stop it there. QXHOST_FAIL_AT=STEP:N:ERROR: that step fails with
// ERROR (EIO, EACCES, ENOSPC, EROFS or EPERM), as a failing device or file
// system would make it fail, and the run goes on. Nothing when not set; false
// (said on stderr) for a value it does not take.
struct PlannedFault
{
    StandIn::FileStep step = StandIn::FileStep::Write;
    uint64_t n = 0; // 0: none
    int error = 0;
};
bool ReadFaultPlan(const char* variable, bool killed, PlannedFault& fault)
{
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') return true;
    static constexpr std::pair<const char*, StandIn::FileStep> kSteps[] = {
        {"write", StandIn::FileStep::Write},
        {"close", StandIn::FileStep::Close},
        {"rename", StandIn::FileStep::Rename},
        {"remove", StandIn::FileStep::Remove},
    };
    static constexpr std::pair<const char*, int> kErrors[] = {
        {"EIO", EIO}, {"EACCES", EACCES}, {"ENOSPC", ENOSPC}, {"EROFS", EROFS}, {"EPERM", EPERM},
    };
    // STEP:N, then :ERROR unless the step kills.
    std::vector<std::string> parts(1);
    for (const char* c = value; *c != '\0'; ++c)
        if (*c == ':')
            parts.emplace_back();
        else
            parts.back() += *c;
    const std::string* count = parts.size() == (killed ? 2u : 3u) ? &parts[1] : nullptr;
    int error = killed ? StandIn::FaultPlan::kProcessKilled : 0;
    for (const auto& [name, code] : kErrors)
        if (!killed && count != nullptr && parts[2] == name) error = code;
    for (const auto& [name, step] : kSteps)
        if (count != nullptr && parts[0] == name && !count->empty() && count->size() < 10 &&
            count->find_first_not_of("0123456789") == std::string::npos && error != 0)
        {
            fault = {step, std::stoull(*count), error};
            return true;
        }
    std::fprintf(stderr, "qxhost: %s takes write, close, rename or remove, a colon and a count%s, not %s\n",
                 variable, killed ? "" : ", a colon and EIO, EACCES, ENOSPC, EROFS or EPERM", value);
    return false;
}

const char* AlertKind(StandIn::AlertRecord::Kind kind)
{
    switch (kind)
    {
    case StandIn::AlertRecord::Kind::Critical:
        return "critical";
    case StandIn::AlertRecord::Kind::Inform:
        return "inform";
    case StandIn::AlertRecord::Kind::Question:
        return "question";
    }
    return "unknown";
}
} // namespace

int main(int argc, char** argv)
{
    std::string modulePath = DefaultModulePath();
    std::vector<std::string> scriptPaths;
    bool show = false;
    std::string folderPath;
    std::vector<std::string> commands;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h")
        {
            std::fputs(StandIn::UsageText().c_str(), stdout);
            return StandIn::kExitOK;
        }
        if (arg == "--module")
        {
            if (i + 1 >= argc)
            {
                std::fprintf(stderr, "qxhost: --module needs a path\n");
                return StandIn::kExitUsage;
            }
            modulePath = argv[++i];
            continue;
        }
        if (arg == "--show")
        {
            show = true;
            continue;
        }
        if (arg == "--folder")
        {
            if (i + 1 >= argc)
            {
                std::fprintf(stderr, "qxhost: --folder needs a folder\n");
                return StandIn::kExitUsage;
            }
            folderPath = argv[++i];
            continue;
        }
        if (arg == "--script")
        {
            if (i + 1 >= argc)
            {
                std::fprintf(stderr, "qxhost: --script needs a file\n");
                return StandIn::kExitUsage;
            }
            scriptPaths.push_back(argv[++i]);
            continue;
        }
        commands.push_back(arg);
    }
    const std::string name = commands.empty() ? std::string() : commands[0];
    const std::vector<std::string> arguments(commands.empty() ? commands.end() : commands.begin() + 1,
                                             commands.end());
    const StandIn::Command* command = StandIn::FindCommand(name, arguments);
    if (command == nullptr)
    {
        // One line: the whole help would bury the name that was wrong.
        std::fprintf(stderr, "qxhost: %s (see qxhost --help)\n",
                     name.empty() ? "no command given" : ("unknown command: " + name).c_str());
        return StandIn::kExitUsage;
    }
    if (!command->takesArguments && !arguments.empty())
    {
        std::fprintf(stderr, "qxhost: %s takes no arguments (see qxhost --help)\n", command->name);
        return StandIn::kExitUsage;
    }

    PlannedFault kill, failure;
    if (!ReadFaultPlan("QXHOST_KILL_AT", true, kill) || !ReadFaultPlan("QXHOST_FAIL_AT", false, failure))
        return StandIn::kExitUsage;
    if (kill.n != 0 && failure.n != 0 && kill.step == failure.step)
    {
        std::fprintf(stderr, "qxhost: QXHOST_KILL_AT and QXHOST_FAIL_AT name the same kind of step\n");
        return StandIn::kExitUsage;
    }

    void* module = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
    {
        std::fprintf(stderr, "qxhost: cannot load the module: %s\n", dlerror());
        return StandIn::kExitUsage;
    }
    auto entry = reinterpret_cast<PluginMainProc>(dlsym(module, kPluginMainName));
    if (entry == nullptr)
    {
        std::fprintf(stderr, "qxhost: %s does not export plugin_main\n", modulePath.c_str());
        dlclose(module);
        return StandIn::kExitUsage;
    }

    int status = 0;
    {
        std::optional<StandIn::RunFolder> folder;
        try
        {
            folder.emplace(folderPath, "qxhost");
        }
        catch (const std::exception& e)
        {
            std::fprintf(stderr, "qxhost: the filing folder: %s\n", e.what());
            dlclose(module);
            return StandIn::kExitUsage;
        }
        StandIn::HostSession session;
        session.Filing().SetRoot(folder->Path());
        for (const PlannedFault& fault : {kill, failure})
            if (fault.n != 0) session.Filing().Faults().FailAt(fault.step, fault.n, fault.error);
        session.SetEntry(entry);
        session.Registry().SetModulePath(modulePath);
        std::size_t drawsShown = 0;
        if (show)
            session.Dialogs().SetShowObserver(
                [&session, &drawsShown](const StandIn::DialogLayout& layout, bool opening)
                {
                    // The custom controls' drawing since the dialog was last shown.
                    const auto& log = session.Dialogs().DrawLog();
                    const std::vector<std::string> draws(
                        log.begin() + static_cast<std::ptrdiff_t>(std::min(drawsShown, log.size())),
                        log.end());
                    drawsShown = log.size();
                    std::fputs(StandIn::ShowDialog(layout, opening ? "opens" : "closes", draws).c_str(),
                               stdout);
                });
        // A test run's dialog is the script the host's script engine runs: shown line by line.
        if (show)
            session.Scripting().SetRunObserver(
                [](const StandIn::ScriptingService::Run& run)
                {
                    std::string shown = "script runs (result " + std::to_string(run.result) + ")\n";
                    const std::string text = StandIn::FilingText::ToUTF8(run.text);
                    for (std::size_t start = 0; start < text.size();)
                    {
                        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
                        shown.append("  ").append(text, start, end - start).append("\n");
                        start = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
                    }
                    std::fputs(shown.c_str(), stdout);
                });
        // One script per dialog, in the order the dialogs open (a dialog opened from another's step
        // included).
        for (const std::string& scriptPath : scriptPaths)
            if (status == 0) status = QueueScript(session, scriptPath);
        if (status == 0) status = command->handler(session, arguments);
        // The alerts the run raised, as the user would have read them. One the
        // script did not expect fails every command alike.
        bool unexpected = false, critical = false;
        for (const StandIn::AlertRecord& alert : session.Dialogs().Alerts())
        {
            std::fprintf(stderr, "qxhost: %s alert: %s\n", AlertKind(alert.kind),
                         StandIn::AlertWords(alert, "\n", "").c_str());
            unexpected = unexpected || StandIn::UnexpectedCritical(alert);
            critical = critical || alert.kind == StandIn::AlertRecord::Kind::Critical;
        }
        if (unexpected)
            std::fprintf(stderr, "qxhost: a critical alert the script did not expect (a step {\"alert\": "
                                 "BUTTON} where it comes accepts it)\n");
        if (status != StandIn::kExitUsage)
        {
            status = std::max(status, SessionFailures(session, critical));
            if (unexpected) status = std::max(status, static_cast<int>(StandIn::kExitModuleFailed));
        }
    }
    dlclose(module);
    return status;
}
