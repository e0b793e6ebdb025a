// The host's filing services: file and folder identifiers, raw files and XML
// documents, offered through the registry (a new object for every query). The
// host's folder selectors map to folders under a root that a session may
// change, and nothing is written outside that root. A run may also admit
// folders read only: their files can be named by full path, listed and read,
// never written, created or deleted.
// File choosers are answered from the dialog scripts first (see DialogScript),
// then from a queue, as alerts are; every run is logged.
#pragma once

#include "Filing/FaultPlan.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace StandIn
{
class Registry;
class ReplacingFile;

class FilingService
{
public:
    FilingService();

    // Folder selector n is the folder "folder-<n>" under the root; selector 2,
    // the scratch folder, is "scratch", made when first asked for.
    void SetRoot(std::filesystem::path root) { fRoot = std::move(root); }
    const std::filesystem::path& Root() const { return fRoot; }
    std::filesystem::path Folder(int32_t selector) const;
    static constexpr int32_t kScratchFolder = 2;

    // Folder kind 1, the application's folder: four levels below the root unless
    // placed elsewhere inside it, so that searches up to "../../../../" from it
    // stay inside. It is never created for its own sake.
    std::filesystem::path ApplicationFolder() const;
    // `relative` to the root; false (nothing changed) when it would leave the root.
    bool SetApplicationFolder(const std::string& relative);
    static constexpr int32_t kApplicationFolder = 1;
    // The folder of a host folder kind: the application's, else that of the
    // selector of the same number.
    std::filesystem::path HostFolder(int32_t kind) const;

    // A path under the root from a relative one; empty when it would leave the root.
    std::filesystem::path UnderRoot(const std::string& relative) const;
    // A full path as given when it lies beneath the root (links resolved), else
    // empty. Each of these look-ups tells, in `unknown` when given, why a path
    // could not be looked at (a folder on its way that may not be searched, a
    // failing disk): such a path is neither inside nor out of reach.
    std::filesystem::path Confined(const std::filesystem::path& full, std::string* unknown = nullptr) const;

    // Files inside `folder` (an absolute path) may be read from now on; a file
    // given for `folder` admits that file alone.
    void AdmitReadOnly(const std::filesystem::path& folder);
    // Takes back the admission of `folder`, given as it was admitted.
    void WithdrawReadOnly(const std::filesystem::path& folder);
    // The path as given when it lies in an admitted folder (links resolved), else empty.
    std::filesystem::path Admitted(const std::filesystem::path& full, std::string* unknown = nullptr) const;
    // A folder's full path that may be read: the root, beneath it or in an
    // admitted folder; else empty.
    std::filesystem::path Readable(const std::filesystem::path& full, std::string* unknown = nullptr) const;
    // The same for a file, which the root itself never is.
    std::filesystem::path ReadableFile(const std::filesystem::path& full,
                                       std::string* unknown = nullptr) const;
    // True when the path may be written, created or deleted: beneath the root
    // (not the root itself) and in no admitted folder.
    bool Writable(const std::filesystem::path& full) const;
    // True when the entry itself may be removed: its folder is the root or
    // writable. A link is judged by where it lies, not by what it points to.
    bool Removable(const std::filesystem::path& full) const;
    // Why the host refuses a path it may not read or write, in the words its
    // dialogs use: a name the file system cannot hold, or a link leading out.
    std::string Refusal(const std::filesystem::path& full) const;
    // Why the file system cannot hold this path, or empty when it can.
    static std::string Unholdable(const std::filesystem::path& path);
    // What a refusal says of a path holding a character the host's text lacks.
    static constexpr const char* kUncarried = "the host's text encoding cannot carry its name";
    // What a refusal says of a link leading out of the host's folders.
    static constexpr const char* kLeadsOut =
        "a symbolic link on its path leads out of the folder the host works in";

    struct ChooserRun
    {
        bool saving = false;
        std::string title; // UTF-8
        std::string proposedName;
        std::string answer; // the relative path chosen; empty when cancelled
        std::string defaultExtension;
        std::vector<std::string> extensions; // of every file type offered
        std::vector<std::string> typeNames;  // their descriptions
        std::filesystem::path defaultFolder; // empty when none was set
        bool prepared = false;               // the preparation call came first
        bool folder = false;                 // a folder chooser
        std::string description;             // a folder chooser's second text
    };
    // The file (relative to the root) that the next chooser run chooses, or the
    // folder with a "/" after it; an empty text cancels it. A run with nothing
    // queued is cancelled.
    void QueueChooserAnswer(std::string relativePath) { fChooserAnswers.push_back(std::move(relativePath)); }
    std::string NextChooserAnswer();
    // Where scripted answers come from; nothing from it leaves the queue to answer.
    void SetScriptedAnswers(std::function<std::optional<std::string>()> source)
    {
        fScriptedAnswers = std::move(source);
    }
    void LogChooserRun(ChooserRun run) { fChooserRuns.push_back(std::move(run)); }
    const std::vector<ChooserRun>& ChooserRuns() const { return fChooserRuns; }
    void ClearChooserRuns() { fChooserRuns.clear(); }

    void Install(Registry& registry);

    // Failures to inject into the writes of this session's files.
    FaultPlan& Faults() { return fFaults; }
    // Every file a write of the session's files replaced, in order, since the
    // last TakeWritten: the runner checks these and no others.
    // A scratch file of a set of files (".qxwrite-...") is no file of the run's:
    // its target is noted when the scratch takes its place.
    void NoteWritten(const std::filesystem::path& file)
    {
        if (file.filename().string().rfind(".qxwrite-", 0) != 0) fWritten.push_back(file);
    }
    // A file written and gone again by then (a set's journal) is none of the run's
    // output; a file written twice is listed once.
    std::vector<std::filesystem::path> TakeWritten();
    // What the session's file dialogs refused (a name the file system cannot
    // hold), each naming the file and the cause, since the last TakeProblems.
    void NoteProblem(std::string text) { fProblems.push_back(std::move(text)); }
    std::vector<std::string> TakeProblems() { return std::exchange(fProblems, {}); }

    // A file object's write: confined to the root with the session's faults, and
    // noted once committed. A file object made without a service writes unconfined.
    // A failure fills `cause` (when given) with its cause in words, for the module.
    static bool StartWrite(FilingService* service, ReplacingFile& file, const std::filesystem::path& target,
                           std::string* cause = nullptr);
    static bool FinishWrite(FilingService* service, ReplacingFile& file, std::string* cause = nullptr);
    // A write given up unfinished: nothing replaced, and a failure it met noted.
    static void DropWrite(FilingService* service, ReplacingFile& file);

private:
    std::filesystem::path fRoot;
    FaultPlan fFaults;
    std::vector<std::filesystem::path> fWritten;
    std::vector<std::string> fProblems;
    std::filesystem::path fApplication;           // relative to the root; empty: the default
    std::vector<std::filesystem::path> fAdmitted; // canonical
    std::function<std::optional<std::string>()> fScriptedAnswers;
    std::deque<std::string> fChooserAnswers;
    std::vector<ChooserRun> fChooserRuns;
};
} // namespace StandIn
