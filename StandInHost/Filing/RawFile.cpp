#include "RawFile.h"

#include "Filing/FileIdentifier.h"
#include "Filing/FilingService.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace StandIn
{
using namespace Quadrix::Filing;

namespace
{
constexpr uint64_t kMaxTransfer = static_cast<uint64_t>(std::numeric_limits<ssize_t>::max());
constexpr uint64_t kMaxOffset = static_cast<uint64_t>(std::numeric_limits<off_t>::max());

bool InRange(uint64_t position, uint64_t count)
{
    return count <= kMaxTransfer && position <= kMaxOffset && count <= kMaxOffset - position;
}
} // namespace

RawFile::~RawFile()
{
    // Never closed: a replacing write is not kept.
    Discard();
}

void RawFile::Discard()
{
    if (fDescriptor >= 0) ::close(fDescriptor);
    fDescriptor = -1;
    if (fReplacing.IsOpen() && fReplacing.Failed()) Tell(fReplacing.Cause());
    FilingService::DropWrite(fService, fReplacing);
    if (fFile != nullptr) fFile->Release();
    fFile = nullptr;
}

void RawFile::Tell(const std::string& cause)
{
    if (fFile != nullptr && !cause.empty()) TellProblem(fFile, cause);
}

int32_t RawFile::Open(IFileIdentifier* file, bool forReading, bool forWriting, bool shared, bool replace)
{
    if (Descriptor() >= 0) return kFilingFailed;
    const std::filesystem::path path = PathOf(file);
    if (path.empty() || (!forReading && !forWriting)) return kFilingBadArgument;
    fWritable = forWriting;
    fFailed = false;
    if (forWriting && replace)
    {
        // The write's own checks come first, as they name the file and the cause.
        std::string cause;
        if (!FilingService::StartWrite(fService, fReplacing, path, &cause))
        {
            TellProblem(file, cause);
            return kFilingFailed;
        }
        if (MayWrite(file))
        {
            fFile = file;
            fFile->AddRef();
            return 0;
        }
        fReplacing.Discard();
        return kFilingFailed;
    }
    if (forWriting && !MayWrite(file)) return kFilingFailed;
    if (!forWriting)
    {
        fDescriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        return fDescriptor >= 0 ? 0 : (errno == ENOENT ? kFilingNotFound : kFilingFailed);
    }
    // Changed in place: the folder is reached from the root without links, and the file is no link.
    // The file identifier tells why, in the words of a replacing write.
    ConfinedFolder folder;
    if (!folder.Open(path.parent_path(), fService != nullptr ? fService->Root() : std::filesystem::path(),
                     false))
    {
        TellProblem(file, WriteFailureReason(folder.Error()));
        return kFilingFailed;
    }
    // A folder without write bits takes no new file, whoever runs the host (root included).
    struct stat folderInfo = {};
    if (!shared && ::fstat(folder.Descriptor(), &folderInfo) == 0 &&
        (folderInfo.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    {
        TellProblem(file, WriteFailureReason(-EROFS));
        return kFilingFailed;
    }
    const std::string name = path.filename().string();
    const char* leaf = name.c_str();
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        fDescriptor = ::openat(folder.Descriptor(), leaf, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fDescriptor < 0) return kFilingFailed;
        if (shared) return 0;
        // Held alone: the kernel lets go of the lock when the process ends,
        // however it ends. A holder may remove the file before it lets go, so
        // the lock counts only while the name still leads to the locked file.
        if (::flock(fDescriptor, LOCK_EX | LOCK_NB) != 0)
        {
            const int error = errno;
            Discard();
            return error == EWOULDBLOCK ? kFilingBusy : kFilingFailed;
        }
        struct stat held = {}, named = {};
        if (::fstat(fDescriptor, &held) == 0 &&
            ::fstatat(folder.Descriptor(), leaf, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            held.st_ino == named.st_ino && held.st_dev == named.st_dev)
            return 0;
        Discard();
    }
    return kFilingBusy;
}

int32_t RawFile::Close()
{
    if (fReplacing.IsOpen())
    {
        // A write refused for its arguments leaves the file system nothing to say.
        if (fFailed && !fReplacing.Failed())
        {
            Discard();
            return kFilingFailed;
        }
        std::string cause;
        const bool written = FilingService::FinishWrite(fService, fReplacing, &cause);
        if (!written) Tell(cause);
        Discard();
        return written ? 0 : kFilingFailed;
    }
    if (fDescriptor < 0) return kFilingFailed;
    const bool closed = ::close(fDescriptor) == 0;
    fDescriptor = -1;
    return closed && !fFailed ? 0 : kFilingFailed;
}

int32_t RawFile::GetFileSize(uint64_t& size)
{
    struct stat info = {};
    if (Descriptor() < 0 || ::fstat(Descriptor(), &info) != 0) return kFilingFailed;
    size = static_cast<uint64_t>(info.st_size);
    return 0;
}

int32_t RawFile::Read(uint64_t position, uint64_t& count, void* buffer)
{
    if (Descriptor() < 0 || buffer == nullptr || !InRange(position, count)) return kFilingBadArgument;
    uint64_t done = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (done < count)
    {
        const ssize_t n =
            ::pread(Descriptor(), bytes + done, count - done, static_cast<off_t>(position + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
        {
            count = done;
            return kFilingFailed;
        }
        if (n == 0) break; // the end of the file
        done += static_cast<uint64_t>(n);
    }
    count = done;
    return 0;
}

int32_t RawFile::Write(uint64_t position, uint64_t& count, const void* buffer)
{
    if (Descriptor() < 0 || !fWritable || buffer == nullptr || !InRange(position, count))
    {
        fFailed = Descriptor() >= 0;
        return kFilingBadArgument;
    }
    if (fReplacing.IsOpen())
    {
        if (fReplacing.WriteAt(position, buffer, static_cast<std::size_t>(count))) return 0;
        fFailed = true;
        count = 0;
        return kFilingFailed;
    }
    uint64_t done = 0;
    const auto* bytes = static_cast<const char*>(buffer);
    while (done < count)
    {
        const ssize_t n =
            ::pwrite(fDescriptor, bytes + done, count - done, static_cast<off_t>(position + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
        {
            fFailed = true;
            count = done;
            return kFilingFailed;
        }
        done += static_cast<uint64_t>(n);
    }
    return 0;
}
} // namespace StandIn
