#include "LayoutJobs.h"

#include "DialogBuilderNames.h"
#include "RunnerTools.h"
#include "Scripting/KestrinChecker.h"
#include "Session/HostSession.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <stdexcept>

namespace StandIn
{
namespace
{
namespace fs = std::filesystem;
using namespace Quadrix::Extension;

// What `export` writes: the name on the command line, the test-run tool's choice,
// the file chosen, and whether the form question is asked.
struct ExportKind
{
    const char* name;
    DialogBuilder::ExportChoice choice;
    const char* extension;
    bool hasForms;
};
constexpr ExportKind kExportKinds[] = {
    {"kestrin", DialogBuilder::kExportKestrin, "kx", true},
    {"cpp", DialogBuilder::kExportCpp, "cpp", false},
    {"python", DialogBuilder::kExportPython, "py", true},
};

// The answers of the form question by their names on the command line.
struct FormName
{
    const char* name;
    DialogBuilder::FormAnswer answer;
};
constexpr FormName kForms[] = {
    {"plugin", DialogBuilder::kPlugInForm},
    {"legacy", DialogBuilder::kLegacyForm},
    {"self", DialogBuilder::kSelfContainedForm},
};

// The newest alert since `before`, or null.
const AlertRecord* AlertSince(HostSession& session, std::size_t before)
{
    const auto& alerts = session.Dialogs().Alerts();
    return alerts.size() > before ? &alerts.back() : nullptr;
}

// Runs one of the dialog builder's file sub-commands with the chooser answered;
// a critical alert (or none at all) is the command's failure.
void RunFileItem(HostSession& session, ExtensionHost::Extension& menu, DialogBuilder::MenuItem item,
                 const std::string& answer, const std::string& what)
{
    session.Filing().QueueChooserAnswer(answer);
    const std::size_t before = session.Dialogs().Alerts().size();
    const intptr_t result = session.Extensions().ChooseMenuItem(menu, item);
    const AlertRecord* alert = AlertSince(session, before);
    if (result != 0) throw std::runtime_error(what + " answered " + std::to_string(result));
    if (alert == nullptr) throw std::runtime_error(what + " told nothing");
    if (alert->kind == AlertRecord::Kind::Critical)
    {
        std::string causes;
        for (const std::string& problem : session.Filing().TakeProblems())
            causes += ": " + problem;
        throw std::runtime_error(what + " failed: " + AlertWords(*alert) + causes);
    }
}

// A folder of the run's own, which the choosers answer from; gone with the run.
struct Sandbox : PrivateFolder
{
    Sandbox() : PrivateFolder("qxhost-layout"), root(Path()) {}
    fs::path root;
};

// What the host noted as unwritable since the last look, as one text; empty when nothing.
std::string FilingProblems(HostSession& session)
{
    std::string text;
    for (const std::string& problem : session.Filing().TakeProblems())
        text += (text.empty() ? "" : "; ") + problem;
    return text;
}

ExtensionHost::Extension& CreateMenu(HostSession& session)
{
    return CreateNamed(session, DialogBuilder::kMenu, GROUPID_ExtensionMenu, "menu command");
}

// Imports a layout file onto a new design layer through the menu's import; the
// number of controls it made.
std::size_t ImportLayoutFile(HostSession& session, const fs::path& in, const fs::path& root,
                             ExtensionHost::Extension& menu)
{
    std::error_code error;
    if (!fs::is_regular_file(in, error)) throw std::runtime_error("no layout file " + in.string());
    std::string extension = in.extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".xml" && extension != ".kx" && extension != ".py")
        throw UsageError("the layout file must be XML (.xml) or a generated script (.kx, .py): " +
                         in.string());
    const ImportedFile imported(session, in, root, "layout-in" + extension);
    const Handle layer = session.Drawing().CreateLayer(DialogBuilder::kLayoutLayer, kDesignLayer);
    session.Drawing().SetCurrentLayer(layer);
    RunFileItem(session, menu, DialogBuilder::kImportLayout, imported.Answer(),
                "the import of " + in.string());
    std::size_t controls = 0;
    for (Handle h : session.Drawing().Find(layer)->members)
        if (const ParametricType* type = session.Parametrics().TypeOf(h);
            type != nullptr && type->universalName == DialogBuilder::kControlType)
            ++controls;
    std::printf("imported %zu controls from %s onto design layer \"%s\"\n", controls, in.string().c_str(),
                DialogBuilder::kLayoutLayer);
    return controls;
}

} // namespace

int RunExport(HostSession& session, const std::vector<std::string>& arguments)
{
    return Guarded(
        [&]
        {
            if (arguments.size() != 3 && arguments.size() != 5)
                throw UsageError("export needs a layout file, kestrin, python or cpp, and a folder");
            const ExportKind* kind = nullptr;
            for (const ExportKind& k : kExportKinds)
                if (arguments[1] == k.name) kind = &k;
            if (kind == nullptr)
                throw UsageError("export writes kestrin, python or cpp, not " + arguments[1]);
            std::string formName = "self";
            if (arguments.size() == 5)
            {
                if (arguments[3] != "--form") throw UsageError("export takes only --form after the folder");
                if (!kind->hasForms)
                    throw UsageError("a C++ export has no forms; --form is for kestrin and python");
                formName = arguments[4];
            }
            const FormName* form = nullptr;
            for (const FormName& f : kForms)
                if (formName == f.name) form = &f;
            if (form == nullptr) throw UsageError("the form is plugin, self or legacy, not " + formName);
            const fs::path out = arguments[2];
            std::error_code error;
            // Nothing is made for a layout that is not there.
            if (!fs::is_regular_file(arguments[0], error))
                throw std::runtime_error("no layout file " + arguments[0]);
            fs::create_directories(out, error);
            if (error || !fs::is_directory(out))
                throw std::runtime_error("cannot make the folder " + out.string());

            Sandbox sandbox;
            session.Filing().SetRoot(sandbox.root);
            ExtensionHost::Extension& menu = CreateMenu(session);
            ImportLayoutFile(session, arguments[0], sandbox.root, menu);
            Finish(session, menu);

            // The export's choosers answer in the output folder: the script or source
            // file, then for the plug-in form a plug-in file to hold the texts.
            session.Filing().SetRoot(fs::absolute(out));
            const std::string stem = fs::path(arguments[0]).stem().string();
            session.Filing().QueueChooserAnswer(stem + "." + kind->extension);
            if (kind->hasForms && form->answer == DialogBuilder::kPlugInForm)
            {
                // A new plug-in file holds no string lists yet.
                const fs::path plugIn = fs::absolute(out) / (stem + ".kxo");
                if (!fs::exists(fs::symlink_status(plugIn, error)))
                    WriteWholeFile(plugIn, "{\"lists\": []}\n", fs::absolute(out));
                session.Filing().QueueChooserAnswer(stem + ".kxo");
            }
            if (kind->hasForms) session.Dialogs().QueueAlertAnswer(form->answer);
            session.Filing().TakeWritten();
            session.Filing().TakeProblems();

            ExtensionHost::Extension& tool =
                CreateNamed(session, DialogBuilder::kTestRunTool, GROUPID_ExtensionTool, "tool");
            session.Extensions().Send(tool, kToolAction_SetUp, 0, 0);
            const std::size_t alerts = session.Dialogs().Alerts().size();
            const intptr_t answer =
                session.Extensions().ToolModeEvent(tool, DialogBuilder::kCommandsGroup, kind->choice);
            session.Extensions().Send(tool, kToolAction_SetDown, 0, 0);
            const int finished = Finish(session, tool);
            if (answer != 1)
                throw std::runtime_error("the export's mode event answered " + std::to_string(answer));
            // The host's own account names the file and the cause; the module's alert says what it means.
            const std::string problems = FilingProblems(session);
            for (std::size_t i = alerts; i < session.Dialogs().Alerts().size(); ++i)
            {
                const AlertRecord& alert = session.Dialogs().Alerts()[i];
                if (alert.kind == AlertRecord::Kind::Critical)
                    throw std::runtime_error("the export failed: " + AlertWords(alert) +
                                             (problems.empty() ? "" : ": " + problems));
            }
            if (!problems.empty()) throw std::runtime_error("the export failed: " + problems);

            // Only the files the export wrote are listed and checked: never one placed there by others.
            int written = 0;
            for (const fs::path& file : session.Filing().TakeWritten())
            {
                ++written;
                std::printf("wrote %s\n", file.string().c_str());
                if (file.extension() != ".kx") continue;
                // A Kestrin file is checked as the host's script engine would read it.
                const Kestrin::CheckResult checked = Kestrin::Check(ReadWholeFile(file), true);
                if (!checked.ok)
                    throw std::runtime_error(file.string() + ", line " + std::to_string(checked.line) +
                                             ", column " + std::to_string(checked.column) + ": " +
                                             checked.message);
                std::printf("  checked as Kestrin\n");
            }
            if (written == 0) throw std::runtime_error("the export wrote nothing into " + out.string());
            return finished;
        });
}

int RunLayout(HostSession& session, const std::vector<std::string>& arguments)
{
    return Guarded(
        [&]
        {
            if (arguments.size() != 2)
                throw UsageError("layout needs a layout file to read and one to write");
            const fs::path out = arguments[1];
            Sandbox sandbox;
            session.Filing().SetRoot(sandbox.root);
            ExtensionHost::Extension& menu = CreateMenu(session);
            ImportLayoutFile(session, arguments[0], sandbox.root, menu);

            RunFileItem(session, menu, DialogBuilder::kExportLayout, "layout-out.xml",
                        "the export to " + out.string());
            // OUT is replaced only once the whole layout is written beside it.
            WriteWholeFile(out, ReadWholeFile(sandbox.root / "layout-out.xml"));
            std::printf("wrote %s\n", out.string().c_str());
            return Finish(session, menu);
        });
}
} // namespace StandIn
