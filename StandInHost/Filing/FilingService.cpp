#include "FilingService.h"

#include "Filing/FileIdentifier.h"
#include "Filing/RawFile.h"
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
    return fRoot / ("folder-" + std::to_string(selector));
}

void FilingService::Install(Registry& registry)
{
    using namespace Quadrix::Filing;
    registry.OfferFactory(IID_FileIdentifier,
                          [this]() -> IQXUnknown* { return (new FileIdentifier(*this))->ForRegistry(); });
    registry.OfferFactory(IID_RawOSFile, []() -> IQXUnknown* { return (new RawFile())->ForRegistry(); });
    registry.OfferFactory(IID_XMLFile, []() -> IQXUnknown* { return (new XMLDocument())->ForRegistry(); });
}
} // namespace StandIn
