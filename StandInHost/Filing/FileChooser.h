// The host's file and folder choosers in the stand-in host: each run takes its
// answer from the filing service (dialog scripts, then its queue) and is logged
// there. A chosen path is relative to the service's root, or an absolute path
// inside a folder it admits read only (to open, never to save); any other
// cancels the run. A folder answer ends with "/": a file chooser given one, or
// a folder chooser given a file, is cancelled.
#pragma once

#include "Filing/RefCounted.h"
#include "Quadrix/FilingInterfaces.h"

#include <filesystem>
#include <string>
#include <vector>

namespace StandIn
{
class FilingService;

class FileChooser final : public RefCounted<Quadrix::Filing::IFileChooserDialog>
{
public:
    explicit FileChooser(FilingService& service) : fService(service) {}

    int32_t SetTitle(const char* title) override;
    int32_t AddFileTypeList(const char* const* extensions, uint32_t count, const char* description) override;
    int32_t AddFileType(const char* extensions, const char* description) override;
    int32_t SetProposedFileName(const char* name) override;
    int32_t SetDefaultExtension(const char* extension) override;
    int32_t RunSaveDialog() override;
    int32_t RunOpenDialog() override;
    int32_t GetSelectedFile(uint32_t index, Quadrix::Filing::IFileIdentifier** file) override;
    int32_t SetDefaultFolder(Quadrix::Filing::IFolderIdentifier* folder) override;
    int32_t PrepareDialog() override;

    const std::vector<std::string>& Extensions() const { return fExtensions; }

private:
    int32_t Run(bool saving);

    FilingService& fService;
    std::string fTitle;
    std::string fProposedName;
    std::string fDefaultExtension;
    std::vector<std::string> fExtensions;
    std::vector<std::string> fTypeNames;
    std::filesystem::path fDefaultFolder;
    bool fPrepared = false;
    std::filesystem::path fChosen;
};

class FolderChooser final : public RefCounted<Quadrix::Filing::IFolderChooserDialog>
{
public:
    explicit FolderChooser(FilingService& service) : fService(service) {}

    int32_t SetTitle(const char* title) override;
    int32_t SetDescription(const char* text) override;
    int32_t SetDefaultFolder(Quadrix::Filing::IFolderIdentifier* folder) override;
    int32_t RunDialog() override;
    int32_t GetSelectedFolder(Quadrix::Filing::IFolderIdentifier** folder) override;

private:
    FilingService& fService;
    std::string fTitle;
    std::string fDescription;
    std::filesystem::path fDefaultFolder;
    std::filesystem::path fChosen;
};
} // namespace StandIn
