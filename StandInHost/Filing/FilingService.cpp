#include "FilingService.h"

#include "Filing/FileChooser.h"
#include "Filing/FileIdentifier.h"
#include "Filing/RawFile.h"
#include "Filing/ScriptFile.h"
#include "Filing/StdFile.h"
#include "Filing/XMLDocument.h"
#include "Registry/Registry.h"

#include <string>

namespace StandIn
{
FilingService::FilingService() : fRoot(std::filesystem::temp_directory_path() / "qxhost-folders")
{
}

std::filesystem::path FilingService::Folder(int32_t selector) const
{
    if (selector == kScratchFolder) return fRoot / "scratch";
    return fRoot / ("folder-" + std::to_string(selector));
}

std::filesystem::path FilingService::UnderRoot(const std::string& relative) const
{
    const std::filesystem::path path = std::filesystem::path(relative).lexically_normal();
    if (relative.empty() || path.is_absolute() || path.has_root_name()) return {};
    const auto first = *path.begin();
    if (first == ".." || first == "." || path.filename().empty()) return {};
    return fRoot / path;
}

std::filesystem::path FilingService::Confined(const std::filesystem::path& full) const
{
    if (!full.is_absolute()) return {};
    std::error_code error;
    const auto root = std::filesystem::weakly_canonical(fRoot, error);
    if (error) return {};
    const auto path = std::filesystem::weakly_canonical(full, error);
    if (error) return {};
    const auto relative = path.lexically_relative(root);
    if (relative.empty() || relative == "." || *relative.begin() == "..") return {};
    return full.lexically_normal();
}

std::string FilingService::NextChooserAnswer()
{
    if (fScriptedAnswers)
        if (std::optional<std::string> scripted = fScriptedAnswers()) return std::move(*scripted);
    if (fChooserAnswers.empty()) return {};
    std::string answer = std::move(fChooserAnswers.front());
    fChooserAnswers.pop_front();
    return answer;
}

void FilingService::Install(Registry& registry)
{
    using namespace Quadrix::Filing;
    registry.OfferFactory(IID_FileIdentifier,
                          [this]() -> IQXUnknown* { return (new FileIdentifier(*this))->ForRegistry(); });
    registry.OfferFactory(IID_RawOSFile, []() -> IQXUnknown* { return (new RawFile())->ForRegistry(); });
    registry.OfferFactory(IID_XMLFile, []() -> IQXUnknown* { return (new XMLDocument())->ForRegistry(); });
    registry.OfferFactory(IID_StdFile, []() -> IQXUnknown* { return (new StdFile())->ForRegistry(); });
    registry.OfferFactory(IID_FileChooserDialog,
                          [this]() -> IQXUnknown* { return (new FileChooser(*this))->ForRegistry(); });
    registry.OfferFactory(Quadrix::IID_ScriptFile,
                          []() -> IQXUnknown* { return (new ScriptFile())->ForRegistry(); });
}
} // namespace StandIn
