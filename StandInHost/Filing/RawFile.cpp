#include "RawFile.h"

#include "Filing/FileIdentifier.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <string>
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
    if (!fTemporary.empty()) ::unlink(fTemporary.c_str());
    fTemporary.clear();
}

int32_t RawFile::Open(IFileIdentifier* file, bool forReading, bool forWriting, bool /*shared*/, bool replace)
{
    if (fDescriptor >= 0) return kFilingFailed;
    const std::filesystem::path path = PathOf(file);
    if (path.empty() || (!forReading && !forWriting)) return kFilingBadArgument;
    if (forWriting && !MayWrite(file)) return kFilingFailed;
    fTarget = path;
    fWritable = forWriting;
    fFailed = false;
    if (forWriting && replace)
    {
        std::string pattern = path.string() + ".XXXXXX";
        fDescriptor = ::mkstemp(pattern.data());
        if (fDescriptor < 0) return kFilingFailed;
        fTemporary = pattern;
        // The new file takes the permissions an ordinary new file would have.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fDescriptor, 0666 & ~mask);
        return 0;
    }
    const int flags = forWriting ? (O_RDWR | O_CREAT) : O_RDONLY;
    fDescriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    return fDescriptor >= 0 ? 0 : (errno == ENOENT ? kFilingNotFound : kFilingFailed);
}

int32_t RawFile::Close()
{
    if (fDescriptor < 0) return kFilingFailed;
    if (fTemporary.empty())
    {
        const bool closed = ::close(fDescriptor) == 0;
        fDescriptor = -1;
        return closed && !fFailed ? 0 : kFilingFailed;
    }
    const bool synced = ::fsync(fDescriptor) == 0;
    const bool closed = ::close(fDescriptor) == 0;
    fDescriptor = -1;
    if (fFailed || !synced || !closed || ::rename(fTemporary.c_str(), fTarget.c_str()) != 0)
    {
        Discard();
        return kFilingFailed;
    }
    fTemporary.clear();
    return 0;
}

int32_t RawFile::GetFileSize(uint64_t& size)
{
    struct stat info = {};
    if (fDescriptor < 0 || ::fstat(fDescriptor, &info) != 0) return kFilingFailed;
    size = static_cast<uint64_t>(info.st_size);
    return 0;
}

int32_t RawFile::Read(uint64_t position, uint64_t& count, void* buffer)
{
    if (fDescriptor < 0 || buffer == nullptr || !InRange(position, count)) return kFilingBadArgument;
    uint64_t done = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (done < count)
    {
        const ssize_t n =
            ::pread(fDescriptor, bytes + done, count - done, static_cast<off_t>(position + done));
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
    if (fDescriptor < 0 || !fWritable || buffer == nullptr || !InRange(position, count))
    {
        fFailed = fDescriptor >= 0;
        return kFilingBadArgument;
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
