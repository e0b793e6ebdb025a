#include "ReferenceJobs.h"

#include "RunnerTools.h"
#include "Session/HostSession.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace StandIn
{
namespace
{
namespace fs = std::filesystem;
using namespace Quadrix::Extension;

constexpr const char* kReferenceCommand = "KXFuntionReferenceMenu";
constexpr int16_t kEditorLayout = 22000;
constexpr int16_t kMessagesLayout = 22001;
constexpr int32_t kLocalePopup = 5;
constexpr int32_t kMessagesText = 4;
constexpr int16_t kDiscardAnswer = 1; // the editor's Cancel asks before it discards

// What `reference` exports, one row per kind: the editor's button, the
// answer of the save chooser the export opens (inside OUT; null: none), and
// where the host's application folder lies inside OUT (null: the run's
// default). It is never created: the code export only searches up from it,
// so three levels below OUT its first candidate, "../../../", is OUT.
struct ReferenceKind
{
    const char* name;
    int32_t button;
    const char* savedFile;
    const char* applicationFolder;
};
constexpr ReferenceKind kReferenceKinds[] = {
    {"code", 96, nullptr, "App/Build/Release"},
    {"def", 99, "StandardMethodDefs.def", nullptr},
};

// The line the code export leaves as the whole of each engine file when it
// reported a problem.
constexpr const char* kEngineErrorLine = "<ERROR> Address all errors or warnings";

struct ReferenceRun
{
    const ReferenceKind* kind = nullptr;
    fs::path database;
    fs::path out;
    std::optional<std::string> locale;
};

ReferenceRun ParseArguments(const std::vector<std::string>& arguments)
{
    std::string kinds;
    for (const ReferenceKind& k : kReferenceKinds)
        kinds += std::string(kinds.empty() ? "" : ", ") + k.name;
    if (arguments.empty())
        throw UsageError("reference needs a kind (" + kinds + "), a database and a folder");
    ReferenceRun run;
    for (const ReferenceKind& k : kReferenceKinds)
        if (arguments[0] == k.name) run.kind = &k;
    if (run.kind == nullptr) throw UsageError("reference exports " + kinds + ", not " + arguments[0]);
    std::vector<std::string> places;
    for (std::size_t i = 1; i < arguments.size(); ++i)
    {
        if (arguments[i] == "--locale")
        {
            if (i + 1 >= arguments.size() || run.locale) throw UsageError("--locale takes one language code");
            run.locale = arguments[++i];
        }
        else if (arguments[i].rfind("--", 0) == 0)
            throw UsageError("reference takes only --locale, not " + arguments[i]);
        else
            places.push_back(arguments[i]);
    }
    if (places.size() != 2) throw UsageError("reference needs a database file and an output folder");
    run.database = places[0];
    run.out = places[1];
    return run;
}

// Every regular file under `folder` with its last write time.
std::map<fs::path, fs::file_time_type> FilesUnder(const fs::path& folder)
{
    std::map<fs::path, fs::file_time_type> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error)) files[it->path()] = it->last_write_time(error);
    return files;
}

// The lines of the messages window's text.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}
} // namespace

int RunReference(HostSession& session, const std::vector<std::string>& arguments)
{
    return Guarded(
        [&]
        {
            const ReferenceRun run = ParseArguments(arguments);
            std::error_code error;
            // Nothing is made for a database or a folder that is not there.
            if (!fs::is_regular_file(run.database, error))
                throw std::runtime_error("no database file " + run.database.string());
            if (!fs::is_directory(run.out, error))
                throw std::runtime_error("no output folder " + run.out.string());
            const fs::path database = fs::absolute(run.database).lexically_normal();
            const fs::path out = fs::absolute(run.out).lexically_normal();

            // The database's folder is read only: no database or translation file
            // can be written; the export writes inside OUT.
            session.Filing().SetRoot(out);
            session.Filing().AdmitReadOnly(database.parent_path());
            session.Filing().QueueChooserAnswer(database.string());
            if (run.kind->savedFile != nullptr) session.Filing().QueueChooserAnswer(run.kind->savedFile);
            if (run.kind->applicationFolder != nullptr &&
                !session.Filing().SetApplicationFolder(run.kind->applicationFolder))
                throw std::runtime_error("cannot place the application folder in " + out.string());

            bool unknownLocale = false;
            bool sawError = false;
            session.Dialogs().SetScriptWriter(
                [&](const DialogLayout& layout) -> std::optional<DialogScript>
                {
                    DialogScript script;
                    if (layout.resource == kMessagesLayout)
                    {
                        std::printf("%s:\n", layout.title.c_str());
                        if (const DialogItem* text = layout.Find(kMessagesText))
                            for (const std::string& line : Lines(text->text))
                            {
                                std::printf("  %s\n", line.c_str());
                                if (line.rfind("ERROR", 0) == 0) sawError = true;
                            }
                        return script.OK();
                    }
                    if (layout.resource != kEditorLayout) return std::nullopt;
                    bool critical = false;
                    for (const AlertRecord& alert : session.Dialogs().Alerts())
                        critical = critical || alert.kind == AlertRecord::Kind::Critical;
                    if (!critical && run.locale)
                    {
                        // The first row of the code: loaded languages come before the
                        // ones without a file.
                        const DialogItem* popup = layout.Find(kLocalePopup);
                        const std::string suffix = " (" + *run.locale + ")";
                        int16_t row = -1;
                        for (std::size_t i = 0; popup != nullptr && i < popup->choices.size() && row < 0; ++i)
                        {
                            const std::string& choice = popup->choices[i];
                            if (choice.size() > suffix.size() &&
                                choice.compare(choice.size() - suffix.size(), suffix.size(), suffix) == 0)
                                row = static_cast<int16_t>(i);
                        }
                        if (row < 0)
                            unknownLocale = true;
                        else
                            script.Choose(kLocalePopup, row);
                    }
                    if (!critical && !unknownLocale) script.Press(run.kind->button);
                    return script.Cancel().AnswerAlert(kDiscardAnswer);
                });

            const auto before = FilesUnder(out);
            ExtensionHost::Extension& command =
                CreateNamed(session, kReferenceCommand, GROUPID_ExtensionMenu, "menu command");
            const std::size_t alerts = session.Dialogs().Alerts().size();
            session.Extensions().ChooseMenuItem(command, 0);
            const int finished = Finish(session, command);
            session.Dialogs().SetScriptWriter({});
            if (unknownLocale) throw UsageError("the database has no language of the code " + *run.locale);

            std::vector<fs::path> errorLined;
            for (const auto& [file, time] : FilesUnder(out))
            {
                const auto old = before.find(file);
                if (old != before.end() && old->second == time) continue;
                std::printf("wrote %s\n", file.string().c_str());
                if (ReadWholeFile(file).rfind(kEngineErrorLine, 0) == 0) errorLined.push_back(file);
            }
            for (std::size_t i = alerts; i < session.Dialogs().Alerts().size(); ++i)
                if (session.Dialogs().Alerts()[i].kind == AlertRecord::Kind::Critical)
                    throw std::runtime_error("the function reference could not run the export (alert below)");
            std::string failed = sawError ? "the export reported errors" : "";
            if (!errorLined.empty())
                failed += (failed.empty() ? "the export's problems (above) left" : ", which left") +
                          std::string(" the error line in ") + errorLined.front().string() + " and " +
                          std::to_string(errorLined.size() - 1) + " more files";
            if (!failed.empty()) throw std::runtime_error(failed);
            return finished;
        });
}
} // namespace StandIn
