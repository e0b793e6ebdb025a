#include "FileIdentifier.h"

#include "Filing/FilingService.h"
#include "Filing/FilingText.h"
#include "Filing/ReplacingFile.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

namespace StandIn
{
using namespace Quadrix::Filing;

namespace
{
class StringOut final : public IHostTextOut
{
public:
    void Assign(const char* bytes, std::size_t length) override { text.assign(bytes, length); }
    std::string text;
};

// `base` / `relative` when the relative path stays inside `base` (lexically);
// else empty. A trailing separator names the same folder.
std::filesystem::path Inside(const std::filesystem::path& base, const std::string& relative)
{
    if (base.empty() || relative.empty()) return {};
    std::filesystem::path path = std::filesystem::path(relative).lexically_normal();
    if (path.is_absolute() || path.has_root_name()) return {};
    if (!path.has_filename()) path = path.parent_path();
    if (path.empty() || path == "." || *path.begin() == "..") return {};
    return base / path;
}

// The answer for a path the service would not take, its cause in `problem`: a
// path out of reach, or one the file system cannot hold, is refused; one that
// could not be looked at (`unknown` says why) fails, as neither.
int32_t Refused(const FilingService& service, const std::filesystem::path& path, const std::string& unknown,
                std::string& problem)
{
    const bool refused = unknown.empty() || !FilingService::Unholdable(path).empty();
    problem = refused ? service.Refusal(path) : unknown;
    return refused ? kFilingBadArgument : kFilingFailed;
}
} // namespace

int32_t FileIdentifier::Answer(const std::string& utf8, IHostTextOut& out) const
{
    if (fPath.empty()) return kFilingNotFound;
    const std::string text = FilingText::FromUTF8(utf8);
    out.Assign(text.data(), text.size());
    return 0;
}

int32_t FileIdentifier::Set(int32_t folderSelector, bool createFolder, const char* fileName)
{
    if (fileName == nullptr || *fileName == 0) return kFilingBadArgument;
    const std::filesystem::path name(FilingText::ToUTF8(fileName));
    // A plain name only: no way out of the host's folder.
    if (name.has_parent_path() || name == "." || name == "..") return kFilingBadArgument;
    const std::filesystem::path folder = fService.Folder(folderSelector);
    // Made from the root down without following links, so the folder stays under the root.
    ConfinedFolder made;
    if (createFolder && !made.Open(folder, fService.Root(), true)) return kFilingFailed;
    fPath = folder / name;
    return 0;
}

int32_t FileIdentifier::SetFullPath(const char* path)
{
    if (path == nullptr || *path == 0) return kFilingBadArgument;
    fLastProblem.clear();
    // The run's files stay in its sandbox: a path outside the root and the
    // folders it admits is refused. One that cannot be looked at is neither
    // inside nor out: it fails, and says why.
    const std::filesystem::path full = FilingText::ToUTF8(path);
    std::string unknown;
    std::filesystem::path confined = fService.ReadableFile(full, &unknown);
    if (confined.empty()) return Refused(fService, full, unknown, fLastProblem);
    fPath = std::move(confined);
    return 0;
}

namespace
{
// Whether what the file system answered about a path says it is not there:
// any other failure (a folder on the way that may not be searched, a failing
// disk) leaves it unknown.
bool Absent(const std::error_code& error)
{
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}
} // namespace

int32_t FileIdentifier::ExistsOnDisk(bool& exists)
{
    exists = false;
    if (fPath.empty()) return 0;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(fPath, error);
    if (error && !Absent(error))
    {
        fLastProblem = error.message();
        return kFilingFailed;
    }
    exists = std::filesystem::is_regular_file(status);
    return 0;
}

int32_t FileIdentifier::IsFileLocked(bool& locked)
{
    std::error_code error;
    // A file of an admitted folder is never written.
    locked = !fPath.empty() && (IsReadOnly(fPath) || !fService.Admitted(fPath).empty());
    return 0;
}

int32_t FileIdentifier::GetFolder(IFolderIdentifier** folder)
{
    if (folder == nullptr) return kFilingBadArgument;
    *folder = nullptr;
    if (fPath.empty()) return kFilingNotFound;
    *folder = new FolderIdentifier(fService, fPath.parent_path());
    return 0;
}

int32_t FileIdentifier::SetFromFolder(IFolderIdentifier* folder, const char* fileName)
{
    fLastProblem.clear();
    if (fileName == nullptr) return kFilingBadArgument;
    std::filesystem::path path = Inside(PathOf(folder), FilingText::ToUTF8(fileName));
    if (path.empty())
    {
        fLastProblem = "the name leads out of its folder";
        return kFilingBadArgument;
    }
    std::string unknown;
    if (fService.ReadableFile(path, &unknown).empty()) return Refused(fService, path, unknown, fLastProblem);
    fPath = std::move(path);
    return 0;
}

bool FileIdentifier::MayWrite() const
{
    return !fPath.empty() && fService.Writable(fPath);
}

int32_t FileIdentifier::DeleteOnDisk()
{
    fLastProblem.clear();
    if (fPath.empty()) return kFilingNotFound;
    std::error_code error;
    const auto status = std::filesystem::symlink_status(fPath, error);
    if (!std::filesystem::exists(status)) return kFilingNotFound;
    const auto refuse = [this](int32_t result, std::string cause)
    {
        fLastProblem = std::move(cause);
        return result;
    };
    if (std::filesystem::is_directory(status)) return refuse(kFilingBadArgument, "it is a folder");
    if (!fService.Removable(fPath)) return refuse(kFilingFailed, "its folder is admitted read only");
    if (IsReadOnly(fPath)) return refuse(kFilingFailed, "the file or its folder is read-only");
    if (const int injected = fService.Faults().Take(FileStep::Remove))
        return refuse(kFilingFailed, WriteFailureReason(injected));
    if (std::filesystem::remove(fPath, error) && !error) return 0;
    return refuse(kFilingFailed, error ? error.message() : "the file system refused");
}

int32_t FileIdentifier::MoveOnDisk(IFileIdentifier* destination, bool onlyCheck)
{
    fLastProblem.clear();
    const std::filesystem::path target = PathOf(destination);
    if (fPath.empty() || target.empty() || fPath.parent_path() != target.parent_path() ||
        fPath.filename() == target.filename())
        return kFilingBadArgument;
    const auto fail = [&](int error)
    {
        fLastProblem = WriteFailureReason(error);
        fService.NoteProblem(target.string() + " cannot be written: " + fLastProblem);
        return kFilingFailed;
    };
    ConfinedFolder folder;
    if (!folder.Open(target.parent_path(), fService.Root(), false)) return fail(folder.Error());
    struct stat info = {};
    if (::fstat(folder.Descriptor(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return fail(-EROFS); // its folder is read-only
    const std::string leaf = target.filename().string();
    bool replaces = false;
    if (::fstatat(folder.Descriptor(), leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
    {
        if (S_ISLNK(info.st_mode)) return fail(ELOOP);
        if (!S_ISREG(info.st_mode)) return fail(EISDIR);
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return fail(EROFS);
        replaces = true;
    }
    else if (errno != ENOENT)
        return fail(errno);
    // Judged after the link checks, which say what is wrong in plainer words.
    if (!fService.Writable(target)) return fail(EXDEV);
    if (onlyCheck) return 0;
    if (const int injected = fService.Faults().Take(FileStep::Rename)) return fail(injected);
    // The new file keeps the permissions of the one it replaces: none are widened.
    if (replaces && ::fchmodat(folder.Descriptor(), fPath.filename().c_str(), info.st_mode & 07777, 0) != 0)
        return fail(errno);
    if (::renameat(folder.Descriptor(), fPath.filename().c_str(), folder.Descriptor(), leaf.c_str()) != 0)
        return fail(errno);
    fService.NoteWritten(target);
    return 0;
}

int32_t FileIdentifier::GetLastProblem(IHostTextOut& reason)
{
    // Told even when the file was never set: the refusal of its path is the problem.
    if (fLastProblem.empty()) return kFilingNotFound;
    const std::string text = FilingText::FromUTF8(fLastProblem);
    reason.Assign(text.data(), text.size());
    return 0;
}

int32_t FileIdentifier::PrepareForNewWrite()
{
    return fPath.empty() ? kFilingNotFound : 0;
}

int32_t FolderIdentifier::ExistsOnDisk(bool& exists)
{
    std::error_code error;
    exists = false;
    const std::filesystem::file_status status = std::filesystem::status(fPath, error);
    if (error && !Absent(error)) return kFilingFailed;
    exists = std::filesystem::is_directory(status);
    return 0;
}

int32_t FolderIdentifier::CreateOnDisk()
{
    if (fPath.empty()) return kFilingNotFound;
    if (!fService.Writable(fPath)) return kFilingBadArgument;
    // A folder without write bits takes no new folder, as it takes no new file:
    // the first folder to be made must lie in a writable one.
    std::error_code error;
    std::filesystem::path first = fPath;
    while (first.has_parent_path() && first.parent_path() != first &&
           !std::filesystem::exists(first.parent_path(), error))
        first = first.parent_path();
    if (!std::filesystem::exists(fPath, error) && IsReadOnly(first)) return kFilingBadArgument;
    // Made from the root down, one folder at a time, never through a link.
    ConfinedFolder made;
    return made.Open(fPath, fService.Root(), true) ? 0 : kFilingFailed;
}

int32_t FolderIdentifier::GetFullPath(IHostTextOut& path)
{
    if (fPath.empty()) return kFilingNotFound;
    const std::string text = FilingText::FromUTF8(fPath.string());
    path.Assign(text.data(), text.size());
    return 0;
}

int32_t FolderIdentifier::GetName(IHostTextOut& name)
{
    if (fPath.empty()) return kFilingNotFound;
    const std::string text = FilingText::FromUTF8(fPath.filename().string());
    name.Assign(text.data(), text.size());
    return 0;
}

int32_t FolderIdentifier::SetRelativeToHostFolder(int32_t folderKind, bool /*userCopy*/,
                                                  const char* relativePath)
{
    if (relativePath == nullptr) return kFilingBadArgument;
    const std::filesystem::path base = fService.HostFolder(folderKind);
    std::string relative = FilingText::ToUTF8(relativePath);
    std::filesystem::path path = relative.empty() ? base : (base / relative).lexically_normal();
    if (!path.has_filename()) path = path.parent_path();
    if (fService.Readable(path).empty()) return kFilingBadArgument;
    fPath = std::move(path);
    return 0;
}

int32_t FolderIdentifier::SetSubFolder(IFolderIdentifier* parent, const char* name)
{
    if (name == nullptr) return kFilingBadArgument;
    std::filesystem::path path = Inside(PathOf(parent), FilingText::ToUTF8(name));
    if (path.empty() || fService.Readable(path).empty()) return kFilingBadArgument;
    fPath = std::move(path);
    return 0;
}

int32_t FolderIdentifier::EnumerateContents(IFolderContentListener* listener)
{
    if (listener == nullptr) return kFilingBadArgument;
    if (fPath.empty() || fService.Readable(fPath).empty()) return kFilingNotFound;
    std::error_code error;
    std::vector<std::filesystem::path> entries;
    for (std::filesystem::directory_iterator it(fPath, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    if (error) return kFilingNotFound;
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    for (const auto& entry : entries)
    {
        // A link is listed only when what it points to is readable: never a way out.
        if (fService.Readable(entry).empty()) continue;
        int32_t answer = 0;
        if (std::filesystem::is_directory(entry, error))
        {
            auto* folder = new FolderIdentifier(fService, entry);
            answer = listener->OnFolder(folder);
            folder->Release();
        }
        else if (std::filesystem::is_regular_file(entry, error))
        {
            auto* file = new FileIdentifier(fService);
            file->SetChecked(entry);
            answer = listener->OnFile(file);
            file->Release();
        }
        if (answer != 0) break;
    }
    return 0;
}

int32_t FolderIdentifier::DeleteOnDisk()
{
    if (fPath.empty()) return kFilingNotFound;
    // Never the root, an admitted folder or anything reached through a link out
    // of the root; a link itself is removed, as what it points to never is.
    if (!fService.Removable(fPath)) return kFilingBadArgument;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(fPath, error))) return kFilingNotFound;
    // remove_all removes links themselves and never descends through them.
    std::filesystem::remove_all(fPath, error);
    return error ? kFilingFailed : 0;
}

namespace
{
bool NoWriteBits(const std::filesystem::path& path)
{
    using std::filesystem::perms;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) return false;
    return (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) ==
           perms::none;
}

bool Unwritable(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return false;
    return NoWriteBits(path) || ::access(path.c_str(), W_OK) != 0;
}
} // namespace

bool IsReadOnly(const std::filesystem::path& path)
{
    if (path.empty()) return false;
    return Unwritable(path) || Unwritable(path.parent_path());
}

void TellProblem(IFileIdentifier* file, const std::string& problem)
{
    if (auto* own = dynamic_cast<FileIdentifier*>(file)) own->SetLastProblem(problem);
}

bool MayWrite(IFileIdentifier* file)
{
    if (auto* own = dynamic_cast<FileIdentifier*>(file)) return own->MayWrite();
    return file != nullptr;
}

std::filesystem::path PathOf(IFolderIdentifier* folder)
{
    if (folder == nullptr) return {};
    if (auto* own = dynamic_cast<FolderIdentifier*>(folder)) return own->Path();
    StringOut path;
    if (folder->GetFullPath(path) != 0) return {};
    return std::filesystem::path(FilingText::ToUTF8(path.text));
}

int32_t FileIdentifier::GetFileFullPath(IHostTextOut& path)
{
    return Answer(fPath.string(), path);
}

int32_t FileIdentifier::GetFileName(IHostTextOut& name)
{
    return Answer(fPath.filename().string(), name);
}

int32_t FileIdentifier::GetFileNameWithoutExtension(IHostTextOut& name)
{
    return Answer(fPath.stem().string(), name);
}

int32_t FileIdentifier::SetFileExtension(const char* extension)
{
    if (fPath.empty() || extension == nullptr) return kFilingBadArgument;
    const std::string text = FilingText::ToUTF8(extension);
    fPath.replace_extension(text.empty() || text[0] == '.' ? text : "." + text);
    return 0;
}

int32_t FileIdentifier::GetFileExtension(IHostTextOut& extension)
{
    const std::string text = fPath.extension().string();
    return Answer(text.empty() ? text : text.substr(1), extension);
}

std::filesystem::path PathOf(IFileIdentifier* file)
{
    if (file == nullptr) return {};
    if (auto* own = dynamic_cast<FileIdentifier*>(file)) return own->Path();
    StringOut path;
    if (file->GetFileFullPath(path) != 0) return {};
    return std::filesystem::path(FilingText::ToUTF8(path.text));
}
} // namespace StandIn
