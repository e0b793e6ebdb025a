#include "FilingService.h"

#include "Filing/FileChooser.h"
#include "Filing/FileIdentifier.h"
#include "Filing/RawFile.h"
#include "Filing/ReplacingFile.h"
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

bool FilingService::StartWrite(FilingService* service, ReplacingFile& file, const std::filesystem::path& target)
{
    if (service == nullptr) return file.Open(target, {}, nullptr);
    if (file.Open(target, service->fRoot, &service->fFaults)) return true;
    service->NoteProblem(file.Problem());
    return false;
}

bool FilingService::FinishWrite(FilingService* service, ReplacingFile& file)
{
    if (!file.Commit())
    {
        if (service != nullptr) service->NoteProblem(file.Problem());
        return false;
    }
    if (service != nullptr) service->NoteWritten(file.Target());
    return true;
}

void FilingService::Install(Registry& registry)
{
    using namespace Quadrix::Filing;
    registry.OfferFactory(IID_FileIdentifier,
                          [this]() -> IQXUnknown* { return (new FileIdentifier(*this))->ForRegistry(); });
    registry.OfferFactory(IID_RawOSFile, [this]() -> IQXUnknown* { return (new RawFile(this))->ForRegistry(); });
    registry.OfferFactory(IID_XMLFile, [this]() -> IQXUnknown* { return (new XMLDocument(this))->ForRegistry(); });
    registry.OfferFactory(IID_StdFile, [this]() -> IQXUnknown* { return (new StdFile(this))->ForRegistry(); });
    registry.OfferFactory(IID_FileChooserDialog,
                          [this]() -> IQXUnknown* { return (new FileChooser(*this))->ForRegistry(); });
    registry.OfferFactory(Quadrix::IID_ScriptFile,
                          [this]() -> IQXUnknown* { return (new ScriptFile(this))->ForRegistry(); });
}
} // namespace StandIn
