/*
 * Implements the host's path rules and its write bookkeeping. Each check resolves links with
 * weakly_canonical and compares the result with the root or the admitted folders, yet returns the
 * path as given (only normalized), so callers keep their own form of it. A path is writable when
 * it is confined beneath the root and in no admitted folder. A write runs StartWrite, then
 * FinishWrite or DropWrite: the first refuses admitted targets before opening, the others note the
 * committed target for TakeWritten and any failure for TakeProblems. Install offers one factory
 * per interface, each making a new object bound to this service.
 */
#include "FilingService.h"

#include "Filing/FileChooser.h"
#include "Filing/FileIdentifier.h"
#include "Filing/RawFile.h"
#include "Filing/ReplacingFile.h"
#include "Filing/ScriptFile.h"
#include "Filing/StdFile.h"
#include "Filing/XMLDocument.h"
#include "Registry/Registry.h"

#include <algorithm>
#include <climits>
#include <string>

namespace StandIn
{
// The default root lies in the system's temporary folder; nothing is created here, and SetRoot may
// replace it.
FilingService::FilingService() : fRoot(std::filesystem::temp_directory_path() / "qxhost-folders")
{
}

std::vector<std::filesystem::path> FilingService::TakeWritten()
{
    std::vector<std::filesystem::path> written;
    // Exchanging empties fWritten first, so later notes start a new list. Entries no longer
    // regular files are dropped and repeats keep their first place: noted a, b, a with both still
    // on disk gives a, b.
    for (std::filesystem::path& file : std::exchange(fWritten, {}))
    {
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error) &&
            std::find(written.begin(), written.end(), file) == written.end())
            written.push_back(std::move(file));
    }
    return written;
}

std::filesystem::path FilingService::Folder(int32_t selector) const
{
    if (selector == kScratchFolder)
    {
        // A host's scratch folder is always there: it is made when first asked for.
        std::filesystem::path scratch = fRoot / "scratch";
        std::error_code error;
        // create_directory makes no parents, so scratch is made only once the root exists; its
        // path is returned even when making it failed.
        if (std::filesystem::is_directory(fRoot, error)) std::filesystem::create_directory(scratch, error);
        return scratch;
    }
    // Selector 5 gives root/folder-5. No folder is made here.
    return fRoot / ("folder-" + std::to_string(selector));
}

std::filesystem::path FilingService::ApplicationFolder() const
{
    if (!fApplication.empty()) return fRoot / fApplication;
    // The default depth keeps searches up to four levels above it inside the root.
    return fRoot / "Quadrix" / "Build" / "x64" / "Release";
}

bool FilingService::SetApplicationFolder(const std::string& relative)
{
    const std::filesystem::path under = UnderRoot(relative);
    if (under.empty()) return false;
    // Kept relative, so a later SetRoot carries the application folder along with the root.
    fApplication = under.lexically_relative(fRoot);
    return true;
}

std::filesystem::path FilingService::HostFolder(int32_t kind) const
{
    // Only kind 1 differs; kind 2 reaches the scratch folder through Folder.
    return kind == kApplicationFolder ? ApplicationFolder() : Folder(kind);
}

std::filesystem::path FilingService::UnderRoot(const std::string& relative) const
{
    // Normalizing first lets escapes be seen: "a/../../b" becomes "../b" and is refused, "a/.."
    // becomes "." and is refused, and "a/" keeps an empty filename and is refused.
    const std::filesystem::path path = std::filesystem::path(relative).lexically_normal();
    if (relative.empty() || path.is_absolute() || path.has_root_name()) return {};
    const auto first = *path.begin();
    if (first == ".." || first == "." || path.filename().empty()) return {};
    return fRoot / path;
}

namespace
{
// The path with its links resolved, as far as it exists; empty, with why in
// `unknown` (when given), when a part of it could not be looked at.
std::filesystem::path Resolved(const std::filesystem::path& path, std::string* unknown)
{
    std::error_code error;
    // Resolves the part that exists and appends the rest lexically, so a file still to be created
    // can be judged.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    if (!error) return resolved;
    if (unknown != nullptr) *unknown = error.message();
    return {};
}
} // namespace

std::filesystem::path FilingService::Confined(const std::filesystem::path& full, std::string* unknown) const
{
    // A relative path is never confined, whatever the working folder.
    if (!full.is_absolute()) return {};
    const auto root = Resolved(fRoot, unknown);
    if (root.empty()) return {};
    const auto path = Resolved(full, unknown);
    if (path.empty()) return {};
    const auto relative = path.lexically_relative(root);
    // "." means the root itself, which is not beneath it; a first ".." means outside. The given
    // form is returned, not the resolved one.
    if (relative.empty() || relative == "." || *relative.begin() == "..") return {};
    return full.lexically_normal();
}

namespace
{
// True when `path` is `folder` or lies beneath it; both canonical.
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    const auto relative = path.lexically_relative(folder);
    // A path equal to the folder yields ".", so it counts as inside; this is how admitting a file
    // admits that file.
    return !relative.empty() && *relative.begin() != "..";
}
} // namespace

void FilingService::AdmitReadOnly(const std::filesystem::path& folder)
{
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(folder, error);
    // A folder that cannot be resolved is not admitted; admitting it again adds a second entry.
    if (!error && canonical.is_absolute()) fAdmitted.push_back(canonical);
}

void FilingService::WithdrawReadOnly(const std::filesystem::path& folder)
{
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(folder, error);
    if (error) return;
    // Removes only the first matching entry, so a folder admitted twice stays admitted after one
    // withdrawal.
    const auto at = std::find(fAdmitted.begin(), fAdmitted.end(), canonical);
    if (at != fAdmitted.end()) fAdmitted.erase(at);
}

std::filesystem::path FilingService::Admitted(const std::filesystem::path& full, std::string* unknown) const
{
    // Without any admission nothing is resolved, so no cause is reported in `unknown`.
    if (!full.is_absolute() || fAdmitted.empty()) return {};
    const auto path = Resolved(full, unknown);
    if (path.empty()) return {};
    for (const auto& folder : fAdmitted)
        if (Inside(path, folder)) return full.lexically_normal();
    return {};
}

std::filesystem::path FilingService::Readable(const std::filesystem::path& full, std::string* unknown) const
{
    std::filesystem::path confined = Confined(full, unknown);
    if (!confined.empty()) return confined;
    // The root itself may be listed, as the folder of the files right inside it.
    std::error_code error;
    // Both sides are resolved before comparing, so the root reached through a link also counts.
    if (full.is_absolute() &&
        std::filesystem::weakly_canonical(full, error) == std::filesystem::weakly_canonical(fRoot, error) &&
        !error)
        return full.lexically_normal();
    return Admitted(full, unknown);
}

std::string FilingService::Unholdable(const std::filesystem::path& path)
{
    // Sizes are in bytes of the native form. The whole path must stay below PATH_MAX, which counts
    // the terminating null; each single part may reach NAME_MAX.
    if (path.native().size() >= PATH_MAX) return "the path is longer than the file system allows";
    for (const auto& part : path)
        if (part.native().size() > NAME_MAX)
            return "the name is longer than the file system allows (" + std::to_string(NAME_MAX) + " bytes)";
    return {};
}

std::string FilingService::Refusal(const std::filesystem::path& full) const
{
    std::string why = Unholdable(full);
    // Any path the file system could hold is refused as leading out.
    return why.empty() ? kLeadsOut : why;
}

std::filesystem::path FilingService::ReadableFile(const std::filesystem::path& full,
                                                  std::string* unknown) const
{
    std::filesystem::path confined = Confined(full, unknown);
    // Unlike Readable, the root itself is never accepted here.
    return confined.empty() ? Admitted(full, unknown) : confined;
}

bool FilingService::Writable(const std::filesystem::path& full) const
{
    // Confined is asked without `unknown`, so a path that cannot be looked at counts as not
    // writable.
    return !Confined(full).empty() && Admitted(full).empty();
}

bool FilingService::Removable(const std::filesystem::path& full) const
{
    const std::filesystem::path path = full.lexically_normal();
    // The entry is judged by its parent folder, so a link beneath the root pointing out can still
    // be removed; root/x passes through inRoot, since the root itself is not Writable.
    if (!path.is_absolute() || !path.has_filename() || path.filename() == "..") return false;
    const std::filesystem::path folder = path.parent_path();
    std::error_code error;
    const bool inRoot =
        std::filesystem::weakly_canonical(folder, error) == std::filesystem::weakly_canonical(fRoot, error);
    return !error && (inRoot || Writable(folder)) && Admitted(folder).empty();
}

std::string FilingService::NextChooserAnswer()
{
    // A scripted answer leaves the queue untouched; only when the source gives nothing is the
    // queue used, and an empty queue cancels.
    if (fScriptedAnswers)
        if (std::optional<std::string> scripted = fScriptedAnswers()) return std::move(*scripted);
    if (fChooserAnswers.empty()) return {};
    std::string answer = std::move(fChooserAnswers.front());
    fChooserAnswers.pop_front();
    return answer;
}

bool FilingService::StartWrite(FilingService* service, ReplacingFile& file,
                               const std::filesystem::path& target, std::string* cause)
{
    if (service == nullptr)
    {
        // Without a service the file opens with no root and no fault plan.
        if (file.Open(target, {}, nullptr)) return true;
        if (cause != nullptr) *cause = file.Cause();
        return false;
    }
    // Checked before Open, so an admitted target is refused before any file is opened.
    if (!service->Admitted(target).empty())
    {
        constexpr const char* kAdmitted = "its folder is admitted read only";
        service->NoteProblem(target.string() + " cannot be written: " + kAdmitted);
        if (cause != nullptr) *cause = kAdmitted;
        return false;
    }
    if (file.Open(target, service->fRoot, &service->fFaults)) return true;
    service->NoteProblem(file.Problem());
    if (cause != nullptr) *cause = file.Cause();
    return false;
}

bool FilingService::FinishWrite(FilingService* service, ReplacingFile& file, std::string* cause)
{
    // Only a committed file is noted; NoteWritten still skips ".qxwrite-" scratch names.
    if (!file.Commit())
    {
        if (service != nullptr) service->NoteProblem(file.Problem());
        if (cause != nullptr) *cause = file.Cause();
        return false;
    }
    if (service != nullptr) service->NoteWritten(file.Target());
    return true;
}

void FilingService::DropWrite(FilingService* service, ReplacingFile& file)
{
    // A failure is noted only while the file is open; Discard runs in every case.
    if (service != nullptr && file.IsOpen() && file.Failed()) service->NoteProblem(file.Problem());
    file.Discard();
}

void FilingService::Install(Registry& registry)
{
    using namespace Quadrix::Filing;
    // Each factory captures this service, so the service must outlive every use of the registry's
    // factories.
    registry.OfferFactory(IID_FileIdentifier,
                          [this]() -> IQXUnknown* { return (new FileIdentifier(*this))->ForRegistry(); });
    registry.OfferFactory(IID_FolderIdentifier,
                          [this]() -> IQXUnknown* { return (new FolderIdentifier(*this))->ForRegistry(); });
    registry.OfferFactory(IID_RawOSFile,
                          [this]() -> IQXUnknown* { return (new RawFile(this))->ForRegistry(); });
    registry.OfferFactory(IID_XMLFile,
                          [this]() -> IQXUnknown* { return (new XMLDocument(this))->ForRegistry(); });
    registry.OfferFactory(IID_StdFile,
                          [this]() -> IQXUnknown* { return (new StdFile(this))->ForRegistry(); });
    registry.OfferFactory(IID_FileChooserDialog,
                          [this]() -> IQXUnknown* { return (new FileChooser(*this))->ForRegistry(); });
    registry.OfferFactory(IID_FolderChooserDialog,
                          [this]() -> IQXUnknown* { return (new FolderChooser(*this))->ForRegistry(); });
    registry.OfferFactory(Quadrix::IID_ScriptFile,
                          [this]() -> IQXUnknown* { return (new ScriptFile(this))->ForRegistry(); });
}
} // namespace StandIn
