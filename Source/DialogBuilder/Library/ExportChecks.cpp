#include "ExportChecks.h"

#include "ControlNotes.h"
#include "DialogBuilder/Controls/BuilderTexts.h"
#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Controls/ControlTables.h"
#include "DialogBuilder/Controls/LayerSnapshot.h"
#include "DialogBuilder/Controls/LeftControl.h"
#include "Framework/UI/QXDialog.h"
#include "Framework/UI/AlertText.h"

#include <map>
#include <string>
#include <vector>

namespace DialogBuilder::Library
{
namespace
{
constexpr short kSharedIDText = 73;
constexpr short kSharedIDAdvice = 74;
constexpr short kIDOutsideText = 75;
constexpr short kUnreachedAdvice = 77;
constexpr short kUnreachedHead = 103; // and 104 for more than one
constexpr short kLeftItemTakenText = 137;
constexpr short kLeftItemTakenAdvice = 138;

// A control by its name and ID: a long name gives way at a word's end, so that
// two fit an alert beside its reason.
TXString Named(const TXString& constName, int32_t id)
{
    constexpr uint32_t kNameShare = 64;
    TXString text;
    text << '"' << QXFC::QXUI::CAlertText::CutAtWord(constName, kNameShare) << "\" ("
         << std::to_string(id).c_str() << ')';
    return text;
}

TXString Named(const Controls::CControlData& data)
{
    return Named(data.fConstName, data.fID);
}

void RefuseIDOutside(const TXString& constName, int32_t id)
{
    QXFC::QXUI::QXDialog::AlertCritical(Controls::BuilderText(kIDOutsideText) << Named(constName, id),
                                        TXString());
}

// False (after a critical alert naming both) when another of the exported
// controls holds the left control's item as its ID: the two would be one item.
bool LeftControlItemFree(const CLayerTraverser& traverser)
{
    std::vector<const Controls::CControlData*> controls;
    controls.reserve(traverser.GetControlsCount());
    for (std::size_t i = 0; i < traverser.GetControlsCount(); ++i)
        if (const Controls::CControlData* data = traverser.GetControlAt(i)->GetCommonData())
            controls.push_back(data);
    const Controls::CControlData* left = Controls::ChooseLeftControl(controls);
    if (left == nullptr) return true;
    for (const Controls::CControlData* data : controls)
        if (data != left && data->fID == Controls::kLeftControlItem)
        {
            TXString both = Named(*left);
            both << ", " << Named(*data);
            QXFC::QXUI::QXDialog::AlertCritical(Controls::BuilderText(kLeftItemTakenText) << both,
                                                Controls::BuilderText(kLeftItemTakenAdvice));
            return false;
        }
    return true;
}
} // namespace

bool PrepareLayerForExport(CLayerTraverser& traverser, bool script)
{
    std::map<int32_t, const Controls::CControlData*> byID;
    for (std::size_t i = 0; i < traverser.GetControlsCount(); ++i)
    {
        const Controls::CControlData* data = traverser.GetControlAt(i)->GetCommonData();
        if (data == nullptr) continue;
        // The ID the control holds: a record only read keeps it as stored.
        if (!IsControlID(data->fID))
        {
            RefuseIDOutside(data->fConstName, data->fID);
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
    if (!script) return LeftControlItemFree(traverser);
    // A control no relation reaches is not created, so it neither is the left
    // control nor holds an item beside it.
    const std::vector<CDBControl*> unreached = traverser.DropUnreached();
    if (!LeftControlItemFree(traverser)) return false;
    if (!unreached.empty())
    {
        std::vector<TXString> names;
        names.reserve(unreached.size());
        for (const CDBControl* control : unreached)
            if (const Controls::CControlData* data = control->GetCommonData()) names.push_back(Named(*data));
        const TXString head = CountedHead(Controls::kBuilderTexts, kUnreachedHead, names.size());
        QXFC::QXUI::CAlertText text;
        AddNamedLists(text, {{head, std::move(names), ", "}});
        QXFC::QXUI::QXDialog::AlertInform(text.Text(), Controls::BuilderText(kUnreachedAdvice), false);
    }
    return true;
}

bool CheckLayerControlIDs(TQObjectHandle layer)
{
    const Controls::CLayerSnapshot snapshot(layer);
    for (const Controls::SSnapControl& control : snapshot.Controls())
        if (!IsControlID(control.id))
        {
            RefuseIDOutside(control.constName, control.id);
            return false;
        }
    return true;
}
} // namespace DialogBuilder::Library
