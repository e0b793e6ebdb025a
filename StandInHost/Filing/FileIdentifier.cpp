#include "FileIdentifier.h"

#include "Filing/FilingService.h"
#include "Filing/FilingText.h"
#include "Filing/ReplacingFile.h"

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
    // The run's files stay in its sandbox: a path outside the root is refused.
    std::filesystem::path confined = fService.Confined(FilingText::ToUTF8(path));
    if (confined.empty()) return kFilingBadArgument;
    fPath = std::move(confined);
    return 0;
}

int32_t FileIdentifier::ExistsOnDisk(bool& exists)
{
    std::error_code error;
    exists = !fPath.empty() && std::filesystem::is_regular_file(fPath, error);
    return 0;
}

int32_t FileIdentifier::IsFileLocked(bool& locked)
{
    std::error_code error;
    locked = !fPath.empty() && IsReadOnly(fPath);
    return 0;
}

int32_t FileIdentifier::GetFolder(IFolderIdentifier** folder)
{
    if (folder == nullptr) return kFilingBadArgument;
    *folder = nullptr;
    if (fPath.empty()) return kFilingNotFound;
    *folder = new FolderIdentifier(fPath.parent_path(), fService.Root());
    return 0;
}

int32_t FileIdentifier::PrepareForNewWrite()
{
    return fPath.empty() ? kFilingNotFound : 0;
}

int32_t FolderIdentifier::ExistsOnDisk(bool& exists)
{
    std::error_code error;
    exists = std::filesystem::is_directory(fPath, error);
    return 0;
}

int32_t FolderIdentifier::CreateOnDisk()
{
    ConfinedFolder made;
    return made.Open(fPath, fRoot, true) ? 0 : kFilingFailed;
}

int32_t FolderIdentifier::GetFullPath(IHostTextOut& path)
{
    const std::string text = FilingText::FromUTF8(fPath.string());
    path.Assign(text.data(), text.size());
    return 0;
}

bool IsReadOnly(const std::filesystem::path& path)
{
    using std::filesystem::perms;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) return false;
    return (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) ==
           perms::none;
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
