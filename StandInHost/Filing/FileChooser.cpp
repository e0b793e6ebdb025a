/*
 * Implements the file and folder choosers: each collects the settings a module makes, and a run
 * takes the next scripted answer from the filing service instead of asking anyone. The answer is
 * turned into a path and checked, then kept in fChosen or cleared. Every run, chosen or cancelled,
 * is logged back to the service with the settings it was given. GetSelectedFile and
 * GetSelectedFolder build identifiers from fChosen, so they answer only after a successful run.
 */
#include "FileChooser.h"

#include "Filing/FileIdentifier.h"
#include "Filing/FilingService.h"
#include "Filing/FilingText.h"

namespace StandIn
{
using namespace Quadrix::Filing;

int32_t FileChooser::SetTitle(const char* title)
{
    if (title == nullptr) return kFilingBadArgument;
    fTitle = FilingText::ToUTF8(title);
    return 0;
}

int32_t FileChooser::AddFileTypeList(const char* const* extensions, uint32_t count, const char* description)
{
    // A null list is taken only with a count of zero; null entries are skipped, and the
    // description is kept even when no extension is.
    if ((extensions == nullptr && count != 0) || description == nullptr) return kFilingBadArgument;
    for (uint32_t i = 0; i < count; ++i)
        if (extensions[i] != nullptr) fExtensions.push_back(FilingText::ToUTF8(extensions[i]));
    fTypeNames.push_back(FilingText::ToUTF8(description));
    return 0;
}

int32_t FileChooser::AddFileType(const char* extensions, const char* description)
{
    if (extensions == nullptr || description == nullptr) return kFilingBadArgument;
    const std::string text = FilingText::ToUTF8(extensions);
    std::size_t start = 0;
    // Splits at ';' and drops empty pieces: "xml;;txt;" gives xml and txt. A missing ';' makes
    // find return npos, clamped to the size, so the last piece is taken and start then passes the
    // end.
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find(';', start), text.size());
        if (end > start) fExtensions.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    fTypeNames.push_back(FilingText::ToUTF8(description));
    return 0;
}

int32_t FileChooser::SetProposedFileName(const char* name)
{
    if (name == nullptr) return kFilingBadArgument;
    fProposedName = FilingText::ToUTF8(name);
    return 0;
}

int32_t FileChooser::SetDefaultExtension(const char* extension)
{
    if (extension == nullptr) return kFilingBadArgument;
    fDefaultExtension = FilingText::ToUTF8(extension);
    return 0;
}

namespace
{
// The path an answer names: relative to the root, or absolute in an admitted
// folder (only when `admitted` allows). Empty when it names neither.
std::filesystem::path Chosen(const FilingService& service, const std::string& answer, bool admitted)
{
    // Absolute answers go through the admitted folders only when the caller allows it; relative
    // ones always resolve under the root.
    if (!answer.empty() && answer.front() == '/')
        return admitted ? service.Admitted(answer) : std::filesystem::path();
    return service.UnderRoot(answer);
}

bool NamesFolder(const std::string& answer)
{
    return !answer.empty() && answer.back() == '/';
}
} // namespace

int32_t FileChooser::SetDefaultFolder(IFolderIdentifier* folder)
{
    if (folder == nullptr) return kFilingBadArgument;
    fDefaultFolder = PathOf(folder);
    return 0;
}

int32_t FileChooser::PrepareDialog()
{
    // Only recorded, so the run log shows whether the module prepared the dialog.
    fPrepared = true;
    return 0;
}

int32_t FileChooser::Run(bool saving)
{
    FilingService::ChooserRun run;
    run.saving = saving;
    run.title = fTitle;
    run.proposedName = fProposedName;
    // Each run uses up one answer, even one it then refuses.
    run.answer = fService.NextChooserAnswer();
    run.defaultExtension = fDefaultExtension;
    run.extensions = fExtensions;
    run.typeNames = fTypeNames;
    run.defaultFolder = fDefaultFolder;
    run.prepared = fPrepared;
    // A folder answer cancels a file run. Save runs pass admitted as false, so an absolute path
    // cancels them.
    fChosen = NamesFolder(run.answer) ? std::filesystem::path() : Chosen(fService, run.answer, !saving);
    // A save without an extension gets the default one, given with or without its dot: "report"
    // with "xml" becomes "report.xml".
    if (fChosen.empty())
        run.answer.clear();
    else if (saving && !fChosen.has_extension() && !fDefaultExtension.empty())
        fChosen.replace_extension(fDefaultExtension[0] == '.' ? fDefaultExtension : "." + fDefaultExtension);
    // The host's dialog refuses a name the file system cannot hold, one its own
    // text cannot carry (the module could never name the file), or a path a
    // link leads out of its folder, and says so.
    std::string why = fChosen.empty() ? std::string() : FilingService::Unholdable(fChosen);
    // The checks run in turn and the first reason found is kept: a name the file system can hold,
    // then text the module can carry, then where the path leads.
    if (why.empty() && !fChosen.empty() && !FilingText::Representable(fChosen.string()))
        why = FilingService::kUncarried;
    std::string unknown;
    // Saving needs a path confined under the root, opening a readable file. An empty result with
    // no reason means the path leads out; one with a reason means it could not be looked at.
    if (why.empty() && !fChosen.empty() &&
        (saving ? fService.Confined(fChosen, &unknown) : fService.ReadableFile(fChosen, &unknown)).empty())
        why = unknown.empty() ? FilingService::kLeadsOut : "it cannot be looked at: " + unknown;
    // A refused path is reported to the service and makes the run a cancel, with its answer
    // cleared from the log.
    if (!why.empty())
    {
        fService.NoteProblem(fChosen.string() + ": " + why);
        fChosen.clear();
        run.answer.clear();
    }
    fService.LogChooserRun(std::move(run));
    return fChosen.empty() ? kFilingFailed : 0;
}

int32_t FileChooser::RunSaveDialog()
{
    return Run(true);
}

int32_t FileChooser::RunOpenDialog()
{
    return Run(false);
}

int32_t FileChooser::GetSelectedFile(uint32_t index, IFileIdentifier** file)
{
    if (file == nullptr) return kFilingBadArgument;
    *file = nullptr;
    // Only index 0 can be asked for, as a run chooses at most one file.
    if (index != 0 || fChosen.empty()) return kFilingNotFound;
    auto* identifier = new FileIdentifier(fService);
    if (identifier->SetFullPath(FilingText::FromUTF8(fChosen.string()).c_str()) != 0)
    {
        // The run's own check refuses what cannot be named; a path that could not
        // be named now is no cancel either.
        fService.NoteProblem(fChosen.string() + ": the host cannot name the chosen file");
        // Released here because it is never handed to the caller, whose pointer stays null.
        identifier->Release();
        return kFilingFailed;
    }
    *file = identifier;
    return 0;
}

int32_t FolderChooser::SetTitle(const char* title)
{
    if (title == nullptr) return kFilingBadArgument;
    fTitle = FilingText::ToUTF8(title);
    return 0;
}

int32_t FolderChooser::SetDescription(const char* text)
{
    if (text == nullptr) return kFilingBadArgument;
    fDescription = FilingText::ToUTF8(text);
    return 0;
}

int32_t FolderChooser::SetDefaultFolder(IFolderIdentifier* folder)
{
    if (folder == nullptr) return kFilingBadArgument;
    fDefaultFolder = PathOf(folder);
    return 0;
}

int32_t FolderChooser::RunDialog()
{
    FilingService::ChooserRun run;
    run.folder = true;
    run.title = fTitle;
    run.description = fDescription;
    run.defaultFolder = fDefaultFolder;
    run.answer = fService.NextChooserAnswer();
    fChosen.clear();
    if (NamesFolder(run.answer))
    {
        std::string path = run.answer;
        // Trailing slashes are stripped, but a lone "/" stays, so it is still read as absolute;
        // "docs//" becomes "docs".
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        // "./" chooses the root itself, which no path under it names.
        fChosen = path == "." ? fService.Root() : Chosen(fService, path, true);
    }
    // A file answer, one without a trailing "/", never reaches Chosen, so it cancels the run.
    if (fChosen.empty()) run.answer.clear();
    fService.LogChooserRun(std::move(run));
    return fChosen.empty() ? kFilingFailed : 0;
}

int32_t FolderChooser::GetSelectedFolder(IFolderIdentifier** folder)
{
    if (folder == nullptr) return kFilingBadArgument;
    *folder = nullptr;
    if (fChosen.empty()) return kFilingNotFound;
    *folder = new FolderIdentifier(fService, fChosen);
    return 0;
}
} // namespace StandIn
