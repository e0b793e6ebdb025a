// The host's filing services: file identifiers, raw files and XML documents,
// offered through the registry (a new object for every query). The host's
// folder selectors map to folders under a root that a session may change.
#pragma once

#include <filesystem>

namespace StandIn
{
class Registry;

class FilingService
{
public:
    FilingService();

    // Folder selector n is the folder "folder-<n>" under the root.
    void SetRoot(std::filesystem::path root) { fRoot = std::move(root); }
    const std::filesystem::path& Root() const { return fRoot; }
    std::filesystem::path Folder(int32_t selector) const;

    void Install(Registry& registry);

private:
    std::filesystem::path fRoot;
};
} // namespace StandIn
