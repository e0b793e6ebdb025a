/*
 * Turns the host's filing objects into paths, files, folders and presence answers for the
 * generated-file layer. A full path is split at its last '/', and its folder is looked up first in
 * a process-wide list of held folders, kept by NoteHeldFolder and ForgetHeldFolder, before the
 * host is asked to resolve the path. LookAtFolder reaches a folder not on that list through a file
 * named inside it. Outcomes come back as EPresence values, and messages are built from the host's
 * last problem.
 */
#include "OutputFiling.h"

#include "OutputSet.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace QXFC::Tools
{
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IFolderIdentifier;

TXString OutputPath(IFileIdentifier* file)
{
    TXString path;
    if (file != nullptr)
    {
        TXStringOut out(path);
        file->GetFileFullPath(out);
    }
    // A null file and a path the host leaves empty both read as "(no file)".
    return path.IsEmpty() ? TXString("(no file)") : path;
}

FolderRef FolderOf(IFileIdentifier* file)
{
    IFolderIdentifier* raw = nullptr;
    FolderRef folder;
    if (file != nullptr && file->GetFolder(&raw) == 0 && raw != nullptr)
    {
        folder = raw;
        raw->Release(); // the out-pointer's own reference
    }
    return folder;
}

namespace Filing
{
namespace
{
std::vector<std::pair<std::string, FolderRef>>& HeldFolders()
{
    // Each entry pairs a folder's HomePath, taken when it is noted, with a reference to it; one
    // folder may appear more than once.
    static std::vector<std::pair<std::string, FolderRef>> held;
    return held;
}

// The held folder the host names `path`, when exactly one is.
IFolderIdentifier* HeldFolder(const std::string& path)
{
    IFolderIdentifier* found = nullptr;
    for (const auto& [named, folder] : HeldFolders())
    {
        if (named != path || folder.Get() == found) continue;
        if (found != nullptr) return nullptr; // two folders the host's text names alike
        found = folder.Get();
    }
    // nullptr when no folder matches or two distinct ones do; callers then ask the host for the
    // path instead.
    return found;
}
} // namespace

void NoteHeldFolder(IFolderIdentifier* folder)
{
    if (folder == nullptr) return;
    HeldFolders().emplace_back(HomePath(folder), FolderRef());
    HeldFolders().back().second = folder;
}

void ForgetHeldFolder(IFolderIdentifier* folder)
{
    auto& held = HeldFolders();
    const auto at = std::find_if(held.begin(), held.end(),
                                 [folder](const auto& one) { return one.second.Get() == folder; });
    // Only the first entry for the folder is removed, so each NoteHeldFolder call needs its own
    // ForgetHeldFolder.
    if (at != held.end()) held.erase(at);
}

TXString FolderPath(IFolderIdentifier* folder)
{
    TXString path;
    if (folder != nullptr)
    {
        TXStringOut out(path);
        folder->GetFullPath(out);
    }
    return path;
}

std::string HomePath(IFolderIdentifier* folder)
{
    std::string path = FolderPath(folder).GetCharPtr();
    // Example: "/out/gen//" becomes "/out/gen", while "/" stays whole.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

FileRef FileIn(IFolderIdentifier* folder, const char* name)
{
    FileRef file;
    // The identifier is made through Query and then named; a null folder or any refusal gives an
    // empty reference.
    if (folder == nullptr || file.Query(Quadrix::Filing::IID_FileIdentifier) != 0 ||
        file->SetFromFolder(folder, name) != 0)
        file = nullptr;
    return file;
}

FileRef FileAt(const TXString& path)
{
    const std::string text = path.GetCharPtr();
    const std::size_t slash = text.rfind('/');
    // Example: "/out/gen/a.h" looks for a held folder "/out/gen" and names "a.h" in it, and "/a.h"
    // looks in "/". A path without '/', or ending in one, goes to the host unsplit.
    if (slash != std::string::npos && slash + 1 < text.size())
        if (IFolderIdentifier* held = HeldFolder(slash == 0 ? "/" : text.substr(0, slash)))
            return FileIn(held, text.c_str() + slash + 1);
    FileRef file;
    if (file.Query(Quadrix::Filing::IID_FileIdentifier) != 0 || file->SetFullPath(path.GetCharPtr()) != 0)
        file = nullptr;
    return file;
}

EPresence PresenceOf(IFileIdentifier* file, TXString& cause)
{
    bool exists = false;
    if (file == nullptr)
    {
        cause = "the host names no such file";
        // A null file counts as unknown, not absent, and gets its own cause.
        return EPresence::kUnknown;
    }
    if (file->ExistsOnDisk(exists) != 0)
    {
        cause = CauseOf(file, "the host cannot look at it");
        return EPresence::kUnknown;
    }
    return exists ? EPresence::kPresent : EPresence::kAbsent;
}

EPresence FolderPresence(IFolderIdentifier* folder)
{
    bool exists = false;
    // Unlike PresenceOf, a null folder counts as absent.
    if (folder == nullptr) return EPresence::kAbsent;
    if (folder->ExistsOnDisk(exists) != 0) return EPresence::kUnknown;
    return exists ? EPresence::kPresent : EPresence::kAbsent;
}

EPresence LookAtFolder(const std::string& path, FolderRef& folder, TXString& cause)
{
    folder = HeldFolder(path);
    // A held folder is answered without asking the host.
    if (folder.Get() != nullptr) return EPresence::kPresent;
    // The cause is built before the host is asked and is left set even when the folder is then
    // found.
    cause = path.c_str();
    cause << " cannot be looked at";
    // A folder is reached as the one holding a file named in it.
    FileRef file;
    if (file.Query(Quadrix::Filing::IID_FileIdentifier) != 0) return EPresence::kUnknown;
    // The folder path with "/x" added names a file inside it; that file need not exist, since only
    // its folder is wanted.
    const int32_t named = file->SetFullPath(PathIn(path, "x").GetCharPtr());
    // A path the host rejects as a bad argument is taken as absent rather than unknown.
    if (named == Quadrix::Filing::kFilingBadArgument) return EPresence::kAbsent;
    if (named != 0)
    {
        cause << " (" << CauseOf(file.Get(), "the host could not look at it") << ")";
        return EPresence::kUnknown;
    }
    folder = FolderOf(file.Get());
    const EPresence presence = FolderPresence(folder.Get());
    // Only a present folder is handed back; an absent or unknown one leaves `folder` empty.
    if (presence != EPresence::kPresent) folder = nullptr;
    return presence;
}

bool Exists(IFileIdentifier* file)
{
    TXString cause;
    return PresenceOf(file, cause) == EPresence::kPresent;
}

bool FolderExists(IFolderIdentifier* folder)
{
    return FolderPresence(folder) == EPresence::kPresent;
}

bool Listable(IFolderIdentifier* folder)
{
    class CNone final : public Quadrix::Filing::IFolderContentListener
    {
    public:
        // Each entry is accepted and ignored; only whether the enumeration succeeds matters.
        int32_t OnFolder(IFolderIdentifier*) override { return 0; }
        int32_t OnFile(IFileIdentifier*) override { return 0; }
    } none;
    return folder != nullptr && folder->EnumerateContents(&none) == 0;
}

TXString NameOf(IFileIdentifier* file)
{
    TXString name;
    TXStringOut out(name);
    if (file != nullptr) file->GetFileName(out);
    return name;
}

TXString PathIn(const std::string& folder, const std::string& name)
{
    // Example: ("/", "a") gives "/a", and ("/out", "a") gives "/out/a".
    return TXString(((folder == "/" ? folder : folder + "/") + name).c_str());
}

TXString FolderCause(IFolderIdentifier* folder)
{
    TXString cause("its folder ");
    cause << FolderPath(folder);
    // Only a folder known to be absent is called missing; a null one, or one that cannot be looked
    // at, is said to refuse writing.
    cause << (folder != nullptr && FolderPresence(folder) == EPresence::kAbsent ? " does not exist"
                                                                                : " cannot be written");
    return cause;
}

std::string RandomScratchName(char kind)
{
    static const char digits[] = "0123456789abcdef";
    std::random_device random;
    std::string name = COutputSet::kScratchPrefix;
    name += kind;
    // Each of four random_device words gives its low four nibbles, low nibble first, so 16 hex
    // digits follow the prefix and the kind.
    for (int i = 0; i < 4; ++i)
        for (uint32_t word = random(), k = 0; k < 4; ++k, word >>= 4)
            name += digits[word & 15];
    return name;
}
} // namespace Filing
} // namespace QXFC::Tools
