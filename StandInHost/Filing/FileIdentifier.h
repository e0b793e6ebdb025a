// File and folder identifiers of the stand-in host: paths, which need not
// exist, inside the filing service's root or a folder it admits read only.
#pragma once

#include "Filing/RefCounted.h"
#include "Quadrix/FilingInterfaces.h"

#include <filesystem>
#include <string>

namespace StandIn
{
class FilingService;

class FileIdentifier final : public RefCounted<Quadrix::Filing::IFileIdentifier>
{
public:
    explicit FileIdentifier(FilingService& service) : fService(service) {}

    int32_t Set(int32_t folderSelector, bool createFolder, const char* fileName) override;
    int32_t ExistsOnDisk(bool& exists) override;
    int32_t IsFileLocked(bool& locked) override;
    int32_t GetFileFullPath(IHostTextOut& path) override;
    int32_t GetFileName(IHostTextOut& name) override;
    int32_t GetFileNameWithoutExtension(IHostTextOut& name) override;
    int32_t SetFileExtension(const char* extension) override;
    int32_t GetFileExtension(IHostTextOut& extension) override;
    int32_t SetFullPath(const char* path) override;
    int32_t GetFolder(Quadrix::Filing::IFolderIdentifier** folder) override;
    int32_t PrepareForNewWrite() override;
    int32_t SetFromFolder(Quadrix::Filing::IFolderIdentifier* folder, const char* fileName) override;
    int32_t DeleteOnDisk() override;
    int32_t MoveOnDisk(Quadrix::Filing::IFileIdentifier* destination, bool onlyCheck) override;
    int32_t GetLastProblem(IHostTextOut& reason) override;

    const std::filesystem::path& Path() const { return fPath; }
    bool MayWrite() const;
    // For the service's own listings: a path it has checked.
    void SetChecked(std::filesystem::path path) { fPath = std::move(path); }
    // What another service met on this file, told by GetLastProblem.
    void SetLastProblem(std::string problem) { fLastProblem = std::move(problem); }

private:
    int32_t Answer(const std::string& utf8, IHostTextOut& out) const;

    FilingService& fService;
    std::filesystem::path fPath;
    std::string fLastProblem; // UTF-8
};

class FolderIdentifier final : public RefCounted<Quadrix::Filing::IFolderIdentifier>
{
public:
    explicit FolderIdentifier(FilingService& service, std::filesystem::path path = {})
        : fService(service), fPath(std::move(path))
    {
    }

    int32_t ExistsOnDisk(bool& exists) override;
    int32_t CreateOnDisk() override;
    int32_t GetFullPath(IHostTextOut& path) override;
    int32_t SetRelativeToHostFolder(int32_t folderKind, bool userCopy, const char* relativePath) override;
    int32_t SetSubFolder(Quadrix::Filing::IFolderIdentifier* parent, const char* name) override;
    int32_t EnumerateContents(Quadrix::Filing::IFolderContentListener* listener) override;
    int32_t DeleteOnDisk() override;
    int32_t GetName(IHostTextOut& name) override;

    const std::filesystem::path& Path() const { return fPath; }

private:
    FilingService& fService;
    std::filesystem::path fPath;
};

// Locked: the file's mode has no write bits (so a test running as root can lock
// one), the process may not write it (a read-only mount, another owner), or the
// same holds for the folder it would be replaced in.
bool IsReadOnly(const std::filesystem::path& path);

// False for a file the stand-in may only read: outside the root, or in a folder
// admitted read only. A file identifier of another host is not judged.
bool MayWrite(Quadrix::Filing::IFileIdentifier* file);

// Tells a file identifier of the stand-in what failed on its file (UTF-8); one
// of another host is not told.
void TellProblem(Quadrix::Filing::IFileIdentifier* file, const std::string& problem);

// The path of any folder identifier; empty when it has none.
std::filesystem::path PathOf(Quadrix::Filing::IFolderIdentifier* folder);

// The path of any file identifier, as the file system takes it; empty when it has none.
std::filesystem::path PathOf(Quadrix::Filing::IFileIdentifier* file);
} // namespace StandIn
