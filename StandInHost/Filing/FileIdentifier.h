// A file identifier of the stand-in host: a path, which need not exist.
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
    explicit FileIdentifier(const FilingService& service) : fService(service) {}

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

    const std::filesystem::path& Path() const { return fPath; }

private:
    int32_t Answer(const std::string& utf8, IHostTextOut& out) const;

    const FilingService& fService;
    std::filesystem::path fPath;
};

class FolderIdentifier final : public RefCounted<Quadrix::Filing::IFolderIdentifier>
{
public:
    // A folder made on disk is made beneath `root` without following links; with
    // an empty root, as the path stands.
    explicit FolderIdentifier(std::filesystem::path path, std::filesystem::path root = {})
        : fPath(std::move(path)), fRoot(std::move(root))
    {
    }

    int32_t ExistsOnDisk(bool& exists) override;
    int32_t CreateOnDisk() override;
    int32_t GetFullPath(IHostTextOut& path) override;

private:
    std::filesystem::path fPath;
    std::filesystem::path fRoot;
};

// Read-only by the file's mode bits, whoever runs the host (root included).
bool IsReadOnly(const std::filesystem::path& path);

// The path of any file identifier, as the file system takes it; empty when it has none.
std::filesystem::path PathOf(Quadrix::Filing::IFileIdentifier* file);
} // namespace StandIn
