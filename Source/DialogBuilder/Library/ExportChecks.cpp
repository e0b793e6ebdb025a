#include "ExportChecks.h"

#include "DialogBuilder/Controls/BuilderTexts.h"
#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Controls/ControlTables.h"
#include "Framework/UI/QXDialog.h"

#include <map>
#include <string>

namespace DialogBuilder::Library
{
namespace
{
constexpr short kSharedIDText = 73;
constexpr short kSharedIDAdvice = 74;
constexpr short kIDOutsideText = 75;
constexpr short kUnreachedText = 76;
constexpr short kUnreachedAdvice = 77;

TXString Named(const Controls::CControlData& data)
{
    TXString text;
    text << '"' << data.fConstName << "\" (" << std::to_string(data.fID).c_str() << ')';
    return text;
}
} // namespace

bool PrepareLayerForExport(CLayerTraverser& traverser, bool script)
{
    std::map<int32_t, const Controls::CControlData*> byID;
    for (std::size_t i = 0; i < traverser.GetControlsCount(); ++i)
    {
        const Controls::CControlData* data = traverser.GetControlAt(i)->GetCommonData();
        if (data == nullptr) continue;
        if (!IsControlID(data->fID))
        {
            QXFC::QXUI::QXDialog::AlertCritical(Controls::BuilderText(kIDOutsideText) << Named(*data),
                                                TXString());
            return false;
        }
        const auto [at, fresh] = byID.emplace(data->fID, data);
        if (!fresh)
        {
            TXString both = Named(*at->second);
            both << ", " << Named(*data);
            QXFC::QXUI::QXDialog::AlertCritical(Controls::BuilderText(kSharedIDText) << both,
                                                Controls::BuilderText(kSharedIDAdvice));
            return false;
        }
    }
    if (!script) return true;
    const std::vector<CDBControl*> unreached = traverser.DropUnreached();
    if (!unreached.empty())
    {
        TXString names;
        for (const CDBControl* control : unreached)
            if (const Controls::CControlData* data = control->GetCommonData())
                names << (names.IsEmpty() ? "" : ", ") << Named(*data);
        QXFC::QXUI::QXDialog::AlertInform(Controls::BuilderText(kUnreachedText) << names,
                                          Controls::BuilderText(kUnreachedAdvice), false);
    }
    return true;
}
} // namespace DialogBuilder::Library
