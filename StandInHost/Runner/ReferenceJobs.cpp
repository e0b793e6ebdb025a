#include "ReferenceJobs.h"

#include "RunnerTools.h"
#include "Session/HostSession.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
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
// The export-choices window of the HTML button (built in code: known by its
// title); its choice n is the button 3 + n.
constexpr const char* kChoicesTitle = "Export the HTML Reference";
constexpr int32_t kFirstChoiceButton = 3;
// The window asking the MediaWiki choices for entry names, and its text field.
constexpr const char* kNamesTitle = "Entries of the MediaWiki export";
constexpr int32_t kNamesField = 5;
constexpr const char* kUsage = "reference code|html|wiki|python|def DB.xml OUT [--locale CODE] [--names A,B]";

// What `reference` exports, one row per kind: the editor's button, its
// export choice (-1: the button offers none), the answer of the save chooser
// the export opens (inside OUT; null: none), whether the folder chooser
// answers OUT itself, where the host's application folder lies inside OUT
// (null: the run's default), and whether --names answers the entry names.
// The application folder is never created: the code export only searches up
// from it, so three levels below OUT its first candidate, "../../../", is OUT.
struct ReferenceKind
{
    const char* name;
    int32_t button;
    int16_t choice;
    const char* savedFile;
    bool folderIsOut;
    const char* applicationFolder;
    bool takesNames;
};
constexpr ReferenceKind kReferenceKinds[] = {
    {"code", 96, -1, nullptr, false, "App/Build/Release", false},
    {"html", 97, 0, nullptr, true, nullptr, false},
    {"wiki", 97, 1, "kx.wiki.xml", false, nullptr, true},
    {"python", 97, 3, nullptr, false, nullptr, false},
    {"def", 99, -1, "StandardMethodDefs.def", false, nullptr, false},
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
    std::optional<std::string> names;
};

UsageError Usage(const std::string& what)
{
    return UsageError(what + "; usage: " + kUsage);
}

ReferenceRun ParseArguments(const std::vector<std::string>& arguments)
{
    std::string kinds;
    for (const ReferenceKind& k : kReferenceKinds)
        kinds += std::string(kinds.empty() ? "" : ", ") + k.name;
    if (arguments.empty()) throw Usage("reference needs a kind (" + kinds + "), a database and a folder");
    ReferenceRun run;
    for (const ReferenceKind& k : kReferenceKinds)
        if (arguments[0] == k.name) run.kind = &k;
    if (run.kind == nullptr) throw Usage("reference exports " + kinds + ", not " + arguments[0]);
    std::vector<std::string> places;
    for (std::size_t i = 1; i < arguments.size(); ++i)
    {
        if (arguments[i] == "--locale" || arguments[i] == "--names")
        {
            std::optional<std::string>& value = arguments[i] == "--locale" ? run.locale : run.names;
            if (i + 1 >= arguments.size() || value) throw Usage(arguments[i] + " takes one value");
            value = arguments[++i];
        }
        else if (arguments[i].rfind("--", 0) == 0)
            throw Usage("reference takes only --locale and --names, not " + arguments[i]);
        else
            places.push_back(arguments[i]);
    }
    if (run.names && !run.kind->takesNames)
        throw Usage(std::string("--names chooses the entries of wiki, not of ") + run.kind->name);
    if (places.size() != 2) throw Usage("reference needs a database file and an output folder");
    run.database = places[0];
    run.out = places[1];
    return run;
}

// Every regular file under `folder` with its last write time, and every folder.
// A folder that cannot be listed (one its user may not read) is passed over,
// never the end of the walk: the export writes nothing there, and the files
// beside it are still listed. Links to folders are not followed.
struct SFilesUnder
{
    std::map<fs::path, fs::file_time_type> files;
    std::set<fs::path> folders;
};
SFilesUnder FilesUnder(const fs::path& folder)
{
    SFilesUnder under;
    std::vector<fs::path> pending{folder};
    while (!pending.empty())
    {
        const fs::path at = std::move(pending.back());
        pending.pop_back();
        std::error_code error;
        for (fs::directory_iterator it(at, error), end; !error && it != end; it.increment(error))
        {
            std::error_code kind;
            if (!it->is_symlink(kind) && it->is_directory(kind))
            {
                under.folders.insert(it->path());
                pending.push_back(it->path());
            }
            else if (it->is_regular_file(kind))
                under.files[it->path()] = it->last_write_time(kind);
        }
    }
    return under;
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
            // The database's folder is kept read only below, so that no run changes
            // the database or its translations; an OUT inside it could never be
            // written, which is said here rather than as a write failure later.
            const fs::path databaseFolder = fs::weakly_canonical(database.parent_path(), error);
            const fs::path outFolder = fs::weakly_canonical(out, error);
            if (std::mismatch(databaseFolder.begin(), databaseFolder.end(), outFolder.begin(),
                              outFolder.end())
                    .first == databaseFolder.end())
                throw std::runtime_error("the output folder " + out.string() +
                                         " lies inside the database's folder " +
                                         database.parent_path().string() +
                                         ", which the command keeps read only so that the database does not "
                                         "change; choose an output folder outside it");

            // The export writes inside OUT.
            session.Filing().SetRoot(out);
            if (run.kind->applicationFolder != nullptr &&
                !session.Filing().SetApplicationFolder(run.kind->applicationFolder))
                throw std::runtime_error("cannot place the application folder in " + out.string());
            // The command opens the database under its folder's lock, finishing or
            // undoing a save interrupted there before anything is read: until the
            // editor shows, the database's folder is the one the host writes in.
            // From then on it is read only: no export changes the database or its
            // translations.
            const auto readOnlyFromNowOn = [&session, &database, &out]
            {
                session.Filing().SetRoot(out);
                session.Filing().AdmitReadOnly(database.parent_path());
            };
            session.Filing().SetRoot(database.parent_path());
            session.Filing().QueueChooserAnswer(database.filename().string());
            if (run.kind->savedFile != nullptr) session.Filing().QueueChooserAnswer(run.kind->savedFile);
            // "./": the folder chooser's answer for the filing root, OUT itself.
            if (run.kind->folderIsOut) session.Filing().QueueChooserAnswer("./");

            bool unknownLocale = false;
            bool sawError = false;
            bool choiceMade = false, namesGiven = false, editorShown = false;
            std::vector<std::string> unexpected;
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
                    if (layout.title == kChoicesTitle && run.kind->choice >= 0 && !choiceMade)
                    {
                        choiceMade = true;
                        return script.Press(kFirstChoiceButton + run.kind->choice);
                    }
                    if (layout.title == kNamesTitle && run.kind->takesNames && !namesGiven)
                    {
                        namesGiven = true;
                        return script.SetText(kNamesField, run.names.value_or("")).OK();
                    }
                    if (layout.resource == kEditorLayout && !editorShown)
                    {
                        editorShown = true;
                        readOnlyFromNowOn();
                    }
                    if (layout.resource != kEditorLayout)
                    {
                        // Named and closed at once: the run never waits on a window it
                        // does not know.
                        unexpected.push_back("the window \"" + layout.title + "\"");
                        return script.Cancel();
                    }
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
                    // Nothing was edited: the editor's Cancel closes without a question.
                    return script.Cancel();
                });

            const SFilesUnder before = FilesUnder(out);
            ExtensionHost::Extension& command =
                CreateNamed(session, kReferenceCommand, GROUPID_ExtensionMenu, "menu command");
            const std::size_t alerts = session.Dialogs().Alerts().size();
            session.Extensions().ChooseMenuItem(command, 0);
            const int finished = Finish(session, command);
            session.Dialogs().SetScriptWriter({});
            if (!editorShown) readOnlyFromNowOn();
            if (unknownLocale) throw Usage("the database has no language of the code " + *run.locale);

            std::vector<fs::path> errorLined;
            const SFilesUnder after = FilesUnder(out);
            for (const auto& [file, time] : after.files)
            {
                const auto old = before.files.find(file);
                if (old != before.files.end() && old->second == time) continue;
                std::printf("wrote %s\n", file.string().c_str());
                if (ReadWholeFile(file).rfind(kEngineErrorLine, 0) == 0) errorLined.push_back(file);
            }
            for (const auto& [file, time] : before.files)
                if (after.files.count(file) == 0) std::printf("removed %s\n", file.string().c_str());
            for (const fs::path& folder : after.folders)
                if (before.folders.count(folder) == 0) std::printf("made %s/\n", folder.string().c_str());
            bool critical = false;
            for (std::size_t i = alerts; i < session.Dialogs().Alerts().size(); ++i)
            {
                const AlertRecord& alert = session.Dialogs().Alerts()[i];
                if (alert.kind == AlertRecord::Kind::Critical)
                    critical = true;
                else if (alert.kind == AlertRecord::Kind::Inform)
                    std::printf("alert: %s\n", AlertWords(alert, " -- ", "").c_str()); // told, not in the way
                else
                    unexpected.push_back("the alert \"" + AlertWords(alert, " -- ", "") + "\"");
            }
            if (critical)
                throw std::runtime_error("the function reference could not run the export (alert below)");
            if (!unexpected.empty())
            {
                std::string named;
                for (const std::string& what : unexpected)
                    named += (named.empty() ? "" : ", ") + what;
                throw std::runtime_error("the export's road met what it does not expect: " + named);
            }
            // What the host refused (a chooser's answer it cannot use, a file it could not
            // write) fails the run, whatever the module made of it: the host told its user.
            const std::vector<std::string> refused = session.Filing().TakeProblems();
            for (const std::string& problem : refused)
                std::printf("host: %s\n", problem.c_str());
            std::string failed = sawError ? "the export reported errors" : "";
            if (!refused.empty())
                failed += (failed.empty() ? "" : "; ") + std::string("the host refused a file (above)");
            if (!errorLined.empty())
                failed += (failed.empty() ? "the export's problems (above) left" : ", which left") +
                          std::string(" the error line in ") + errorLined.front().string() + " and " +
                          std::to_string(errorLined.size() - 1) + " more files";
            if (!failed.empty()) throw std::runtime_error(failed);
            return finished;
        });
}
} // namespace StandIn
