// The host's file chooser in the stand-in host: each run takes its answer from
// the filing service's queue and is logged there. A chosen path stays under the
// service's root; one that would leave it cancels the run.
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

    const std::vector<std::string>& Extensions() const { return fExtensions; }

private:
    int32_t Run(bool saving);

    FilingService& fService;
    std::string fTitle;
    std::string fProposedName;
    std::string fDefaultExtension;
    std::vector<std::string> fExtensions;
    std::vector<std::string> fTypeNames;
    std::filesystem::path fChosen;
};
} // namespace StandIn
