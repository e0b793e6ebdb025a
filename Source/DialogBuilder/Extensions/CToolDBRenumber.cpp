/*
 * Gives DialogBuilderControl objects of the current layer new "id" values. In mode 1 each click
 * adds the unpicked control under the cursor to fData.picked with the next number, a removed point
 * rolls the list and the number back, and completion writes the numbers. In mode 0 completion
 * hands the next number to the control arranger. fData holds the picks, the next number and the
 * saved mode across set-down and set-up. Plus and minus move the next number, and minus is enabled
 * only while the number can stay above both the first number and the last pick.
 */
#include "CToolDBRenumber.h"

#include "DialogBuilder/Library/ControlArranger.h"
#include "Framework/Base/TXStringArray.h"
#include "Framework/Host/QXPluginLibraryArgTable.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/Math/QXTransformMatrix.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Framework/Objects/QXObjectIterator.h"
#include "Framework/Objects/QXParametricObj.h"
#include "Framework/UI/QXDialog.h"
#include "Framework/Host/CInvalidationPause.h"

#include <algorithm>

namespace DialogBuilder
{
using namespace QXFC::PluginSupport;
using QXFC::Math::QXPoint2D;
using QXFC::QXObjects::QXParametricObj;

namespace
{
constexpr const char* kControlFormat = "DialogBuilderControl";
// String list used for the help and done messages; the help entries take the next number as their
// format argument.
constexpr short kRenumberStrings = 13011;
constexpr int kHelpRelations = 1;
constexpr int kHelpClicking = 2;
constexpr int kDoneRelations = 5;
constexpr int kDoneClicking = 6;
constexpr int kNothingClicked = 7;

// Host cursor numbers: relations mode, a pickable control, and nothing pickable.
constexpr int32_t kCursorRelations = 103;
constexpr int32_t kCursorCanPick = 154;
constexpr int32_t kCursorCannotPick = 147;

bool IsControl(TQObjectHandle h)
{
    // Only parametric objects with the control format count; null is rejected before the host is
    // asked.
    return h != nullptr && QXParametricObj::IsParametricObject(h, kControlFormat);
}

TQObjectHandle ObjectUnderCursor()
{
    TQObjectHandle h = nullptr;
    int16_t part = 0;
    int32_t code = 0;
    // Fills h with the object under the tool's current point, or leaves it null when there is
    // none.
    HX_TrackTool(gCBP, &h, &part, &code);
    return h;
}

void CallLibrary(const char* routine)
{
    QXPluginLibraryArgTable arguments;
    // Runs the named plug-in library routine with a freshly made argument table.
    HX_CallPluginLibrary(gCBP, routine, static_cast<PluginLibraryArgTable*>(arguments), -1);
}

} // namespace

CToolDBRenumber_EventSink::CToolDBRenumber_EventSink(IQXUnknown* parent) : QXTool_EventSink(parent)
{
}

int32_t CToolDBRenumber_EventSink::Mode() const
{
    if (const IToolModeBarProvider* bar = GetModeBarProvider())
        return bar->GetModeGroupValue(kModeGroup) == 1 ? 1 : 0;
    // Outside an event (the cursor question) the host's bar is asked directly.
    const auto bar = GetToolProviderFactory().MakeModeBarProvider();
    return bar != nullptr && bar->GetModeGroupValue(kModeGroup) == 1 ? 1 : 0;
}

void CToolDBRenumber_EventSink::ShowHelp(int32_t mode) const
{
    const IToolModeBarProvider* bar = GetModeBarProvider();
    // Without a bar, or for a mode other than 0 and 1, the help is left unchanged.
    if (bar == nullptr || (mode != 0 && mode != 1)) return;
    TXString text;
    // E.g. mode 1 with nextNumber 7 shows the clicking help formatted with 7.
    text.Format(kRenumberStrings, mode == 1 ? kHelpClicking : kHelpRelations, fData.nextNumber);
    bar->SetHelpString(text);
}

bool CToolDBRenumber_EventSink::CanStepDown() const
{
    if (fData.nextNumber <= kFirstNumber) return false;
    // E.g. with the last pick numbered 6: nextNumber 7 cannot step down (6 > 6 is false), but 8
    // can; with no picks it may fall to 4.
    return fData.picked.empty() || fData.nextNumber - 1 > fData.picked.back().number;
}

void CToolDBRenumber_EventSink::UpdateEnabling() const
{
    const IToolModeBarProvider* bar = GetModeBarProvider();
    if (bar == nullptr) return;
    bar->EnableModeGroup(kMinusGroup, CanStepDown());
    // Plus is always on; its handler stops at INT32_MAX.
    bar->EnableModeGroup(kPlusGroup, true);
}

bool CToolDBRenumber_EventSink::DoSetUp(bool restore, const IToolModeBarInitProvider* modeBar)
{
    const auto* bar = dynamic_cast<const IToolModeBar2InitProvider*>(modeBar);
    // Without the image interface no groups or help are added, but set-up still succeeds.
    if (bar == nullptr) return true;
    TXStringArray modes;
    modes.Append("Kelmira/DialogBuilder/Button10.png");
    modes.Append("Kelmira/DialogBuilder/Button19.png");
    // Group 0 is the mode radio with two choices, starting on 0 (relations).
    bar->AddRadioModeGroup2(0, modes);
    // Groups 1 to 4 follow in the enum's order: reset, layout properties, minus, plus.
    bar->AddButtonModeGroup2("Kelmira/DialogBuilder/Button8.png");
    bar->AddButtonModeGroup2("Kelmira/DialogBuilder/Button11.png");
    bar->AddButtonModeGroup2("Kelmira/DialogBuilder/Button18.png");
    bar->AddButtonModeGroup2("Kelmira/DialogBuilder/Button17.png");

    // The minus button follows the number and the picks, on a fresh bar as on a restored one.
    bar->EnableModeGroup(kMinusGroup, CanStepDown());
    bar->EnableModeGroup(kPlusGroup, true);
    int32_t mode = 0;
    // Only a restoring set-up returns to the saved mode; a fresh one shows mode 0's help.
    if (restore)
    {
        bar->SetModeGroupValue(kModeGroup, fData.savedMode);
        mode = fData.savedMode;
    }
    // A saved mode outside 0 and 1 shows no help.
    if (mode == 0 || mode == 1)
    {
        TXString text;
        text.Format(kRenumberStrings, mode == 1 ? kHelpClicking : kHelpRelations, fData.nextNumber);
        bar->SetHelpString(text);
    }
    return true;
}

void CToolDBRenumber_EventSink::DoSetDown(bool restore, const IToolModeBarInitProvider* modeBar)
{
    // The mode is saved only on a restoring set-down with a bar; DoSetUp reads it back.
    if (restore && modeBar != nullptr) fData.savedMode = modeBar->GetModeGroupValue(kModeGroup);
}

int32_t CToolDBRenumber_EventSink::GetStatus(const IToolStatusProvider* status)
{
    if (status == nullptr) return 0;
    // Clicking mode asks for poly status so clicks keep adding points until completion; relations
    // mode completes on one point.
    return Mode() == 1 ? status->GetPolyToolStatus() : status->GetOnePointToolStatus();
}

void CToolDBRenumber_EventSink::PointAdded()
{
    // In relations mode points build no list.
    if (Mode() != 1) return;
    const TQObjectHandle h = ObjectUnderCursor();
    const bool collectable = IsObjectCollected(h);
    // The entry is pushed even for an uncollectable click, so the host's removal of that point has
    // an entry to pop; e.g. nextNumber 5 numbers this pick 5 and becomes 6.
    fData.picked.push_back(SObjectData{fData.nextNumber, h, {}, {}});
    ++fData.nextNumber;
    // An ignored click's point goes; the host reports it back as the removal of
    // the last point, which takes the entry and the number back.
    if (!collectable && !PopLastToolPt())
    {
        // A host that drops nothing reports nothing: forget the entry here.
        fData.picked.pop_back();
        --fData.nextNumber;
    }
    // Shows the new next number.
    ShowHelp(1);
    UpdateEnabling();
}

void CToolDBRenumber_EventSink::PointRemoved(bool allPoints)
{
    if (allPoints)
    {
        // Removing all points also drops a number raised with plus, back to 4.
        fData.picked.clear();
        fData.nextNumber = kFirstNumber;
    }
    else if (!fData.picked.empty())
    {
        // An empty list keeps the number as it is.
        fData.picked.pop_back();
        --fData.nextNumber;
    }
    ShowHelp(Mode());
    UpdateEnabling();
}

void CToolDBRenumber_EventSink::Draw(IToolDrawProvider* draw)
{
    if (draw != nullptr) draw->DrawDefault2D();
}

void CToolDBRenumber_EventSink::HandleComplete()
{
    TXString message;
    if (Mode() == 1)
    {
        // Clicks that found no control renumber nothing, and say so.
        const bool any = std::any_of(fData.picked.begin(), fData.picked.end(),
                                     [](const SObjectData& entry) { return IsControl(entry.handle); });
        RenumberCustom();
        message.Load(kRenumberStrings, any ? kDoneClicking : kNothingClicked);
    }
    else
    {
        Library::CControlArranger arranger(QXFC::QXObjects::QXLayerObj::GetCurrentLayer());
        // The arranger numbers from nextNumber; fData.nextNumber itself is not advanced.
        arranger.DoRenumber(fData.nextNumber);
        message.Load(kRenumberStrings, kDoneRelations);
    }
    QXFC::QXUI::QXDialog::AlertInform(message, TXString(), false);
    // Picks are cleared after every completion, but the next number stays, so a later pass
    // continues from it; minus may then step down again.
    fData.picked.clear();
    UpdateEnabling();
}

void CToolDBRenumber_EventSink::DoModeEvent(uint32_t group, uint32_t newValue, uint32_t)
{
    switch (group)
    {
    case kModeGroup:
        // Switching mode only changes the help; picks are kept.
        if (newValue == 0 || newValue == 1) ShowHelp(static_cast<int32_t>(newValue));
        break;
    case kResetGroup:
        CallLibrary("DB_ResetElements");
        break;
    case kLayoutPropsGroup:
        CallLibrary("DB_ShowLayoutProps");
        break;
    case kMinusGroup:
        // Guarded again in case the event arrives while the button should be disabled.
        if (CanStepDown()) --fData.nextNumber;
        ShowHelp(Mode());
        break;
    case kPlusGroup:
        // Stops at INT32_MAX so the number cannot overflow.
        if (fData.nextNumber < INT32_MAX) ++fData.nextNumber;
        ShowHelp(Mode());
        break;
    default:
        break;
    }
    // Enabling is refreshed after any group's event.
    UpdateEnabling();
}

int32_t CToolDBRenumber_EventSink::GetCursor()
{
    if (Mode() != 1) return kCursorRelations;
    return IsObjectCollected(ObjectUnderCursor()) ? kCursorCanPick : kCursorCannotPick;
}

bool CToolDBRenumber_EventSink::IsObjectCollected(TQObjectHandle h) const
{
    if (!IsControl(h)) return false;
    // A control already picked is not collectable again, so clicking it twice does not number it
    // twice.
    return std::none_of(fData.picked.begin(), fData.picked.end(),
                        [h](const SObjectData& entry) { return entry.handle == h; });
}

void CToolDBRenumber_EventSink::WriteNumbers(const std::vector<SObjectData>& list)
{
    {
        // No control regenerates before all have their numbers.
        const CInvalidationPause writing;
        for (const SObjectData& entry : list)
            if (IsControl(entry.handle))
                QXParametricObj(entry.handle).SetParamLong(TXString("id"), entry.number);
    }
    // Only what is still a control is regenerated: a picked object may have gone.
    for (const SObjectData& entry : list)
        if (IsControl(entry.handle)) QXFC::QXObjects::QXObject::ResetObject(entry.handle);
}

void CToolDBRenumber_EventSink::RenumberCustom()
{
    WriteNumbers(fData.picked);
}

void CToolDBRenumber_EventSink::CollectLayoutControls(std::vector<SObjectData>& list)
{
    // The list is replaced, not appended to.
    list.clear();
    const QXFC::QXObjects::QXLayerObj layer(QXFC::QXObjects::QXLayerObj::GetCurrentLayer());
    // Walks the layer's members until the iterator yields null.
    for (QXFC::QXObjects::QXObjectIterator it(layer.GetFirstMemberObject()); *it != nullptr; ++it)
    {
        if (!IsControl(*it)) continue;
        const QXParametricObj control(*it);
        QXFC::Math::QXTransformMatrix matrix;
        control.GetObjectMatrix(matrix);
        SObjectData entry;
        entry.handle = *it;
        // The position is the matrix offset, the control's insertion point.
        entry.position = QXPoint2D(matrix.GetOffset().x, matrix.GetOffset().y);
        // Width and height come from the control's visible-size parameters.
        const double width = control.GetParamReal(TXString("__fVisControlWidth"));
        const double height = control.GetParamReal(TXString("__fVisControlHeight"));
        // From the insertion point to the right and downwards.
        entry.bounds.SetRect(entry.position, width, -height);
        list.push_back(entry);
    }
}

void CToolDBRenumber_EventSink::SortForAutomaticRenumber(const QXPoint2D& origin,
                                                         std::vector<SObjectData>& list, double tolerance)
{
    // Fewer than two entries need no order; this also ensures list[0] exists below.
    if (list.size() < 2) return;
    // Exchange sorts: equal keys are never swapped.
    const auto exchangeSort = [&list](std::size_t first, std::size_t end, auto key)
    {
        for (std::size_t i = first; i < end; ++i)
            for (std::size_t j = i + 1; j < end; ++j)
                if (key(list[i]) > key(list[j])) std::swap(list[i], list[j]);
    };
    // Ascending y.
    exchangeSort(0, list.size(), [](const SObjectData& e) { return e.position.y; });

    // Rows: a row ends where an entry lies the tolerance or more above its first entry.
    std::vector<SPair> rows;
    SPair row{0, 0};
    double referenceY = list[0].position.y;
    for (std::size_t k = 1; k < list.size(); ++k)
    {
        // E.g. tolerance 10 and y values 0, 4, 12, 15, 30 give rows {0, 4}, {12, 15}, {30}.
        if (list[k].position.y - referenceY >= tolerance)
        {
            row.end = k;
            rows.push_back(row);
            row.first = k;
            referenceY = list[k].position.y;
        }
    }
    row.end = list.size();
    rows.push_back(row);

    for (const SPair& r : rows)
        exchangeSort(r.first, r.end, [](const SObjectData& e) { return e.position.x; });

    // The row whose leftmost entry lies nearest the origin comes first.
    for (std::size_t a = 0; a < rows.size(); ++a)
    {
        // Selection sort of the rows: d is recomputed after each swap, so a is compared against
        // the current nearest row.
        double d = origin.DistanceTo(list[rows[a].first].position);
        for (std::size_t b = a + 1; b < rows.size(); ++b)
        {
            if (d > origin.DistanceTo(list[rows[b].first].position))
            {
                std::swap(rows[a], rows[b]);
                d = origin.DistanceTo(list[rows[a].first].position);
            }
        }
    }

    // Rows are concatenated in their new order and replace the list.
    std::vector<SObjectData> ordered;
    ordered.reserve(list.size());
    for (const SPair& r : rows)
        ordered.insert(ordered.end(), list.begin() + static_cast<std::ptrdiff_t>(r.first),
                       list.begin() + static_cast<std::ptrdiff_t>(r.end));
    list.swap(ordered);
}

void CToolDBRenumber_EventSink::RenumberAutomatically()
{
    std::vector<SObjectData> list;
    CollectLayoutControls(list);
    // Without controls there is nothing to order, and no height to share out.
    if (list.empty()) return;
    QXFC::Math::QXRectangle2D all;
    for (const SObjectData& entry : list)
        all.Unite(entry.bounds);
    // The average height per control; e.g. a total height of 120 over 6 controls gives 20.
    const double tolerance = all.GetHeight() / static_cast<double>(list.size());
    SortForAutomaticRenumber(all.GetTopLeft(), list, tolerance);
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        // Added in 64 bits and clamped, e.g. INT32_MAX-1 with 3 controls gives INT32_MAX-1,
        // INT32_MAX, INT32_MAX; fData.nextNumber is not advanced.
        const int64_t number = static_cast<int64_t>(fData.nextNumber) + static_cast<int64_t>(i);
        list[i].number = static_cast<int32_t>(std::min<int64_t>(number, INT32_MAX));
    }
    WriteNumbers(list);
}
} // namespace DialogBuilder
