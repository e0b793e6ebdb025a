#include "ReplacingFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace StandIn
{
namespace fs = std::filesystem;

namespace
{
// Bytes kept before they go to the file system.
constexpr std::size_t kBufferBytes = 64 * 1024;
// Errors of our own checks, said in words of their own.
constexpr int kOutsideRoot = EXDEV;
constexpr int kThroughLink = ELOOP;
// Negative: never an errno, so that a refusal of the folder reads apart from one of the file.
constexpr int kReadOnlyFolder = -EROFS;
} // namespace

std::string WriteFailureReason(int error)
{
    switch (error)
    {
    case kOutsideRoot:
        return "it lies outside the folder the host writes in";
    case kThroughLink:
        return "a symbolic link stands on its path, and links are not followed for writing";
    case EISDIR:
        return "it is not a regular file";
    case EROFS:
        return "the file is read-only";
    case kReadOnlyFolder:
        return "its folder is read-only";
    default:
        return std::strerror(error);
    }
}

namespace
{
// 16 hexadecimal digits from the kernel's random source.
bool RandomName(std::string& name)
{
    unsigned char bytes[8];
    std::size_t got = 0;
    while (got < sizeof bytes)
    {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    static const char digits[] = "0123456789abcdef";
    name = ".qxwrite-";
    for (unsigned char b : bytes)
    {
        name += digits[b >> 4];
        name += digits[b & 15];
    }
    return true;
}

int CloseKeepingErrno(int descriptor)
{
    const int saved = errno;
    const int result = ::close(descriptor);
    errno = saved;
    return result;
}
} // namespace

// ---- ConfinedFolder ----

ConfinedFolder::~ConfinedFolder()
{
    if (mDescriptor >= 0) CloseKeepingErrno(mDescriptor);
}

bool ConfinedFolder::Open(const fs::path& folder, const fs::path& root, bool create)
{
    if (mDescriptor >= 0) ::close(mDescriptor);
    mDescriptor = -1;
    mError = 0;
    const fs::path wanted = folder.lexically_normal();
    if (root.empty())
    {
        mDescriptor = ::open(wanted.empty() ? "." : wanted.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (mDescriptor < 0) mError = errno;
        return mDescriptor >= 0;
    }
    std::error_code error;
    const fs::path wantedFull = fs::absolute(wanted, error).lexically_normal();
    fs::path base = fs::absolute(root, error).lexically_normal();
    fs::path relative = wantedFull.lexically_relative(base);
    const auto outside = [](const fs::path& r) { return r.empty() || *r.begin() == ".."; };
    if (outside(relative))
    {
        // The root may be named through a link (/tmp on some systems) and the folder by its real path.
        base = fs::weakly_canonical(base, error);
        relative = wantedFull.lexically_relative(base);
    }
    if (error || outside(relative))
    {
        mError = kOutsideRoot;
        return false;
    }
    // The root itself is the caller's choice and may be reached through links.
    if (create)
    {
        std::error_code ignored;
        fs::create_directories(base, ignored);
    }
    int current = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (current < 0)
    {
        mError = errno;
        return false;
    }
    for (const fs::path& part : relative)
    {
        if (part == "." || part.empty()) continue;
        const char* name = part.c_str();
        if (create && ::mkdirat(current, name, 0777) != 0 && errno != EEXIST)
        {
            mError = errno;
            CloseKeepingErrno(current);
            return false;
        }
        struct stat info = {};
        if (::fstatat(current, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        {
            mError = errno;
            CloseKeepingErrno(current);
            return false;
        }
        if (S_ISLNK(info.st_mode) || !S_ISDIR(info.st_mode))
        {
            mError = S_ISLNK(info.st_mode) ? kThroughLink : ENOTDIR;
            CloseKeepingErrno(current);
            return false;
        }
        const int next = ::openat(current, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        ::close(current);
        if (next < 0)
        {
            mError = error == ENOTDIR ? kThroughLink : error;
            return false;
        }
        current = next;
    }
    mDescriptor = current;
    return true;
}

// ---- ReplacingFile ----

bool ReplacingFile::Fail(int error)
{
    if (mError == 0) mError = error != 0 ? error : EIO;
    return false;
}

bool ReplacingFile::Open(const fs::path& target, const fs::path& root, FaultPlan* faults)
{
    Discard();
    mError = 0;
    mTarget = target;
    mFaults = faults;
    mLeaf = target.filename().string();
    if (mLeaf.empty() || mLeaf == "." || mLeaf == "..") return Fail(EISDIR);
    if (!mFolder.Open(target.parent_path(), root, false)) return Fail(mFolder.Error());
    const int folder = mFolder.Descriptor();

    struct stat info = {};
    // A folder without write bits takes no new file, as for a read-only file below.
    if (::fstat(folder, &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return Fail(kReadOnlyFolder);
    mode_t keptMode = 0;
    bool exists = false;
    if (::fstatat(folder, mLeaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
    {
        if (S_ISLNK(info.st_mode)) return Fail(kThroughLink);
        if (!S_ISREG(info.st_mode)) return Fail(EISDIR);
        // Read-only by its mode bits, whoever runs the host (root included).
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return Fail(EROFS);
        keptMode = info.st_mode & 07777;
        exists = true;
    }
    else if (errno != ENOENT)
        return Fail(errno);

    for (int attempt = 0; attempt < 16; ++attempt)
    {
        std::string name;
        if (!RandomName(name)) return Fail(EIO);
        mDescriptor =
            ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (mDescriptor >= 0)
        {
            mTemporary = name;
            break;
        }
        if (errno != EEXIST) return Fail(errno);
    }
    if (mDescriptor < 0) return Fail(EEXIST);
    // Held while it is written, as the host's raw files hold a file alone: a
    // sweep of leftover files passes over it. The system lets go when the
    // file is closed or the process ends.
    ::flock(mDescriptor, LOCK_EX | LOCK_NB);
    // The new file keeps the permissions of the one it replaces.
    if (exists) ::fchmod(mDescriptor, keptMode);
    return true;
}

bool ReplacingFile::WriteAll(const char* bytes, std::size_t size, int64_t position)
{
    std::size_t done = 0;
    while (done < size)
    {
        if (mFaults != nullptr)
            if (const int injected = mFaults->Take(FileStep::Write)) return Fail(injected);
        // At most a buffer's worth a call, as a large file reaches the disk in steps.
        const std::size_t step = std::min(size - done, kBufferBytes);
        const ssize_t n = position < 0 ? ::write(mDescriptor, bytes + done, step)
                                       : ::pwrite(mDescriptor, bytes + done, step,
                                                  static_cast<off_t>(position + static_cast<int64_t>(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Fail(errno);
        if (n == 0) return Fail(ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ReplacingFile::Flush()
{
    if (mBuffer.empty()) return mError == 0;
    const bool written = WriteAll(mBuffer.data(), mBuffer.size(), -1);
    mBuffer.clear();
    return written;
}

bool ReplacingFile::Write(std::string_view bytes)
{
    if (mDescriptor < 0) return Fail(EBADF);
    if (mError != 0) return false;
    // A buffer's worth or more goes out as it is, in the steps a flush of the
    // same bytes would take, rather than through a copy.
    if (mBuffer.empty() && bytes.size() >= kBufferBytes) return WriteAll(bytes.data(), bytes.size(), -1);
    mBuffer.append(bytes);
    return mBuffer.size() < kBufferBytes || Flush();
}

bool ReplacingFile::WriteAt(uint64_t position, const void* bytes, std::size_t size)
{
    if (mDescriptor < 0) return Fail(EBADF);
    if (mError != 0 || !Flush()) return false;
    if (position > static_cast<uint64_t>(INT64_MAX)) return Fail(EFBIG);
    return WriteAll(static_cast<const char*>(bytes), size, static_cast<int64_t>(position));
}

bool ReplacingFile::Commit()
{
    if (mDescriptor < 0) return Fail(EBADF);
    bool ok = Flush();
    if (ok && mFaults != nullptr)
        if (const int injected = mFaults->Take(FileStep::Close)) ok = Fail(injected);
    if (ok && !mScratch && ::fsync(mDescriptor) != 0) ok = Fail(errno);
    if (::close(mDescriptor) != 0 && ok) ok = Fail(errno);
    mDescriptor = -1;
    const int folder = mFolder.Descriptor();
    if (ok && mFaults != nullptr)
        if (const int injected = mFaults->Take(FileStep::Rename)) ok = Fail(injected);
    // A rename replaces a link placed at the target meanwhile; it never writes through one.
    if (ok && ::renameat(folder, mTemporary.c_str(), folder, mLeaf.c_str()) != 0) ok = Fail(errno);
    if (!ok)
    {
        Discard();
        return false;
    }
    mTemporary.clear();
    if (!mScratch) ::fsync(folder); // the new name on disk too; the file is whole either way
    return true;
}

void ReplacingFile::Discard()
{
    if (mDescriptor >= 0) ::close(mDescriptor);
    mDescriptor = -1;
    if (!mTemporary.empty()) ::unlinkat(mFolder.Descriptor(), mTemporary.c_str(), 0);
    mTemporary.clear();
    mBuffer.clear();
}

std::string ReplacingFile::Cause() const
{
    return mError == 0 ? std::string() : WriteFailureReason(mError);
}

std::string ReplacingFile::Problem() const
{
    if (mError == 0) return {};
    return mTarget.string() + " cannot be written: " + Cause();
}

int ReplaceFile(const fs::path& target, std::string_view bytes, const fs::path& root, FaultPlan* faults,
                std::string* problem, bool scratch)
{
    ReplacingFile file;
    file.SetScratch(scratch);
    if (file.Open(target, root, faults) && file.Write(bytes) && file.Commit()) return 0;
    if (problem != nullptr) *problem = file.Problem();
    return file.Error();
}
} // namespace StandIn
