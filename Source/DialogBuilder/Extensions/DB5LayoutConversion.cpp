/*
 * Converts a layer's old DB5 parametric objects into DialogBuilderControl objects. Objects are
 * recognised by parametric name, ignoring case, against the dialog window name and the kind table.
 * The window's parameters become the layer's layout data. Each control's indexed parameters are
 * read into a CControlData record, which is written into a new control made at the old object's
 * position. Old objects are deleted only after every member has been read, and new controls are
 * regenerated after the deletions. The result lists the changes found by comparing a snapshot
 * taken before the conversion with one taken after. HoldsOldDB5Objects and CountOldDB5Controls use
 * the same matching and change nothing.
 */
#include "DB5LayoutConversion.h"

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Controls/LayerSnapshot.h"
#include "DialogBuilder/Controls/LayoutData.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Framework/Objects/QXObjectIterator.h"
#include "Framework/Objects/QXParametricObj.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace DialogBuilder
{
using Controls::CControlData;
using QXFC::Math::QXPoint2D;
using QXFC::QXObjects::QXParametricObj;

namespace
{
constexpr const char* kDialogWindow = "DB5 Dialog Window";
// Marks a parameter the old kind does not have.
constexpr int32_t kNone = -1;

// A text that picks a value, compared ignoring case.
struct SDB5Choice
{
    const char* text;
    // The new type or enum name that the old text selects.
    const char* value;
};

constexpr SDB5Choice kListKinds[] = {{"List Browser", "kListBrowser"}};
constexpr SDB5Choice kPopupKinds[] = {
    {"Marker Popup", "kMarkerPopup"},           {"Pattern Popup", "kPatternPopup"},
    {"Line Weight Popup", "kLWPopup"},          {"Line Style Popup", "kLSPopup"},
    {"Line Attribute Popup", "kLineAttrPopup"}, {"Color Popup", "kColorPopup"},
};
constexpr SDB5Choice kGroupKinds[] = {
    {"Static Text", "kStaticTextGroup"}, {"Check Box", "kCheckGroup"}, {"Radio Button", "kRadioGroup"},
    {"Tab Control", "kTabControl"},      {"Tab Pane", "kTabPane"},     {"Swap Control", "kSwapControl"},
    {"Swap Pane", "kSwapPane"},
};
constexpr SDB5Choice kRealEditKinds[] = {
    {"RealNumber", "kEditRealType_RealNumber"}, {"Angle", "kEditRealType_Angle"},
    {"Dimension", "kEditRealType_Dimension"},   {"X-Coordinate", "kEditRealType_CoordX"},
    {"Y-Coordinate", "kEditRealType_CoordY"},
};

// One old control kind: where its own parameters lie (kNone for those it has not).
struct SDB5Kind
{
    const char* oldName;
    const char* type;
    // This and the fields below up to the points are parameter indices into the old object, or
    // kNone.
    int32_t sizeToText;
    int32_t width;
    int32_t lines;
    int32_t realEdit;
    int32_t subKind;
    const SDB5Choice* subKinds;
    std::size_t subKindCount;
    int32_t firstPoint; // the control points, x then y, from here on
    int32_t pointCount; // 2 or 3
    bool slider;        // index 2 is the value, not the label
};

template <std::size_t N> constexpr std::size_t Count(const SDB5Choice (&)[N])
{
    return N;
}

// In the order they are tested.
constexpr SDB5Kind kKinds[] = {
    {"DB5 Static Text", "kStaticText", 15, 16, kNone, kNone, kNone, nullptr, 0, 19, 2, false},
    {"DB5 Push Button", "kPushButton", kNone, kNone, kNone, kNone, kNone, nullptr, 0, 17, 2, false},
    {"DB5 Check Box", "kCheckBox", kNone, kNone, kNone, kNone, kNone, nullptr, 0, 18, 2, false},
    {"DB5 Radio Button", "kRadioButton", kNone, kNone, kNone, kNone, kNone, nullptr, 0, 18, 2, false},
    {"DB5 Edit Integer", "kEditIntegerBox", kNone, 17, kNone, kNone, kNone, nullptr, 0, 18, 2, false},
    {"DB5 Edit Real", "kEditRealBox", kNone, 17, kNone, 18, kNone, nullptr, 0, 19, 2, false},
    {"DB5 Edit Text", "kEditTextBox", kNone, 17, 18, kNone, kNone, nullptr, 0, 19, 2, false},
    {"DB5 List Box", "kListBox", kNone, 17, 18, kNone, 19, kListKinds, Count(kListKinds), 27, 2, false},
    {"DB5 Pulldown Menu", "kTextPopup", kNone, 17, kNone, kNone, 18, kPopupKinds, Count(kPopupKinds), 19, 2,
     false},
    {"DB5 Image Popup", "kImagePopup", kNone, kNone, kNone, kNone, kNone, nullptr, 0, 17, 2, false},
    {"DB5 Slider", "kSlider", kNone, kNone, kNone, kNone, kNone, nullptr, 0, 17, 2, true},
    {"DB5 Gradient Slider", "kGradientSlider", kNone, kNone, kNone, kNone, kNone, nullptr, 0, 17, 2, true},
    {"DB5 Group Box", "kStaticTextGroup", kNone, kNone, kNone, kNone, 30, kGroupKinds, Count(kGroupKinds), 19,
     3, false},
    {"DB5 Image Panel", "kImagePanel", kNone, kNone, kNone, kNone, kNone, nullptr, 0, 19, 2, false},
};

bool Same(const TXString& a, const char* b)
{
    // Zero from CompareNoCase means equal ignoring case.
    return a.CompareNoCase(TXString(b)) == 0;
}

const SDB5Kind* KindNamed(const TXString& name)
{
    // The first match in table order wins; unknown names give null, and callers skip those
    // objects.
    for (const SDB5Kind& kind : kKinds)
        if (Same(name, kind.oldName)) return &kind;
    return nullptr;
}

const char* Choose(const TXString& text, const SDB5Choice* choices, std::size_t count)
{
    // Null when no choice matches; callers then keep their current value.
    for (std::size_t i = 0; i < count; ++i)
        if (Same(text, choices[i].text)) return choices[i].value;
    return nullptr;
}

TXString Decimal(int32_t value)
{
    TXString text;
    // Many record fields are texts; e.g. -3 becomes "-3".
    text.Format("%d", value);
    return text;
}

uint32_t Index(int32_t index)
{
    return static_cast<uint32_t>(index);
}

void ReadLayoutData(const QXParametricObj& old, TQObjectHandle layer)
{
    Controls::CLayoutData data;
    // The window's parameters 0 to 6 and 12 are read.
    data.fDialogName = old.GetParamString(0u);
    data.fTitle = old.GetParamString(1u);
    data.fOKText = old.GetParamString(2u);
    data.fOKHelp = old.GetParamString(3u);
    data.fCancelText = old.GetParamString(4u);
    data.fCancelHelp = old.GetParamString(5u);
    data.fHasHelpBox = old.GetParamBool(6u);
    // A negative start number names no string: the default stays.
    const int32_t helpStart = old.GetParamLong(12u);
    if (helpStart >= 0) data.fHelpStringsStartID = static_cast<uint32_t>(helpStart);
    // Stored on the layer, not on the old window object.
    data.SaveData(layer);
}

void ReadCommon(const QXParametricObj& old, const SDB5Kind& kind, CControlData& record)
{
    // Parameters 0 to 5 mean the same for every kind.
    record.fID = old.GetParamLong(0u);
    record.fConstName = old.GetParamString(1u);
    if (kind.slider)
        record.fValue = Decimal(old.GetParamLong(2u));
    else
        record.fLabel = old.GetParamString(2u);
    record.fHelpText = old.GetParamString(3u);
    record.fHorzOffset = Decimal(old.GetParamLong(4u));
    record.fVertOffset = Decimal(old.GetParamLong(5u));
    const int32_t group = old.GetParamLong(6u);
    const TXString edge = old.GetParamString(7u);
    const TXString mode = old.GetParamString(8u);
    // Group 0 means no alignment; any other group becomes one alignment with its decoded edge and
    // mode.
    if (group != 0)
        record.fAlignments.push_back({Decimal(group), CControlData::DecodeAlignmentEdge(edge),
                                      CControlData::DecodeAlignmentMode(mode)});
    // Parameters 11 to 14 hold the four bind types.
    record.fBindLeft = CControlData::DecodeBindType(old.GetParamString(11u));
    record.fBindRight = CControlData::DecodeBindType(old.GetParamString(12u));
    record.fBindTop = CControlData::DecodeBindType(old.GetParamString(13u));
    record.fBindBottom = CControlData::DecodeBindType(old.GetParamString(14u));
}

void ReadOwn(const QXParametricObj& old, const SDB5Kind& kind, CControlData& record)
{
    // The base type is set first so that a matching sub-kind replaces it; e.g. a group box whose
    // text is "Tab Pane" becomes "kTabPane".
    record.fType = kind.type;
    if (kind.sizeToText != kNone) record.fSizeToText = old.GetParamBool(Index(kind.sizeToText));
    if (kind.width != kNone) record.fCtrlWidth = Decimal(old.GetParamLong(Index(kind.width)));
    if (kind.lines != kNone) record.fCtrlLinesCnt = Decimal(old.GetParamLong(Index(kind.lines)));
    // The old text picks an enum name, which is then decoded; unmatched text leaves the default.
    if (kind.realEdit != kNone)
        if (const char* name =
                Choose(old.GetParamString(Index(kind.realEdit)), kRealEditKinds, Count(kRealEditKinds)))
            record.fRealEditType = CControlData::DecodeRealEditType(TXString(name));
    if (kind.subKind != kNone)
        if (const char* type =
                Choose(old.GetParamString(Index(kind.subKind)), kind.subKinds, kind.subKindCount))
            record.fType = type;
    for (int32_t p = 0; p < kind.pointCount; ++p)
    {
        // E.g. a group box with firstPoint 19 and three points reads (19, 20), (21, 22) and (23,
        // 24).
        const int32_t at = kind.firstPoint + 2 * p;
        record.fControlPoints[p] = QXPoint2D(old.GetParamReal(Index(at)), old.GetParamReal(Index(at + 1)));
    }
}

// Writes the whole record into the new control: every field the record sets is
// compared with what the object holds, not with empty values, so that a false
// or an empty text from the old object is written as well. What the record does
// not set (identity, saved handles, drawn size) stays the object's own.
void WriteRecord(TQObjectHandle h, const CControlData& record)
{
    CControlData written;
    written.LoadObjectData(h);
    const Controls::SControlData own = written;
    // Only the SControlData part is copied from the record; the fields below are then put back.
    static_cast<Controls::SControlData&>(written) = record;
    written.fUUID = own.fUUID;
    written.fLocked = own.fLocked;
    written.fPosition = own.fPosition;
    written.fSavedHandleRight = own.fSavedHandleRight;
    written.fSavedHandleBottom = own.fSavedHandleBottom;
    written.fVisControlWidth = own.fVisControlWidth;
    written.fVisControlHeight = own.fVisControlHeight;
    written.SaveObjectData(h);
    // The type is also written as the "type" parameter after the data is saved.
    QXParametricObj(h).SetParamString(TXString("type"), record.fType);
}

std::vector<TQObjectHandle> ParametricMembers(TQObjectHandle layer)
{
    // The members are gathered before any change, so controls created during conversion are not
    // visited.
    std::vector<TQObjectHandle> found;
    const QXFC::QXObjects::QXLayerObj wrapped(layer);
    for (QXFC::QXObjects::QXObjectIterator it(wrapped.GetFirstMemberObject()); *it != nullptr; ++it)
        if (QXParametricObj::IsParametricObject(*it)) found.push_back(*it);
    return found;
}
} // namespace

bool HoldsOldDB5Objects(TQObjectHandle layer)
{
    // A null layer holds nothing.
    if (layer == nullptr) return false;
    for (TQObjectHandle h : ParametricMembers(layer))
    {
        const TXString name = QXParametricObj(h).GetParametricName();
        // A dialog window alone is enough to count as old objects.
        if (Same(name, kDialogWindow) || KindNamed(name) != nullptr) return true;
    }
    return false;
}

std::size_t CountOldDB5Controls(TQObjectHandle layer)
{
    std::size_t count = 0;
    if (layer != nullptr)
        for (TQObjectHandle h : ParametricMembers(layer))
            if (KindNamed(QXParametricObj(h).GetParametricName()) != nullptr) ++count;
    return count;
}

std::vector<Library::SControlChange> ConvertOldDB5Objects(TQObjectHandle layer)
{
    // A null layer converts nothing.
    if (layer == nullptr) return {};
    // The layer's controls as they were: a new control keeps its old ID, and
    // those at or above it move up.
    const Controls::CLayerSnapshot held(layer);
    std::vector<TQObjectHandle> toDelete;
    struct SMade
    {
        TQObjectHandle handle;
        TXString constName;
        int32_t id;
    };
    std::vector<SMade> made;
    for (TQObjectHandle h : ParametricMembers(layer))
    {
        const QXParametricObj old(h);
        CControlData record;
        const TXString name = old.GetParametricName();
        if (Same(name, kDialogWindow))
        {
            // The window's data goes to the layer, and the window is deleted with the others.
            ReadLayoutData(old, layer);
            toDelete.push_back(h);
            continue;
        }
        const SDB5Kind* kind = KindNamed(name);
        if (kind == nullptr) continue;
        const QXPoint2D position = old.GetPointObjectPos();
        ReadCommon(old, *kind, record);
        ReadOwn(old, *kind, record);
        // Made at the old object's point position.
        const QXParametricObj control(TXString("DialogBuilderControl"), position, 0.0);
        const TQObjectHandle created = control;
        // An old control whose successor could not be made stays, rather than vanish.
        if (created == nullptr) continue;
        // The record is written while the old object still exists.
        WriteRecord(created, record);
        toDelete.push_back(h);
        made.push_back({created, record.fConstName, record.fID});
    }
    // Deletion waits until every member has been read.
    for (TQObjectHandle h : toDelete)
        QXFC::QXObjects::QXObject::DeleteObject(h, true);
    // Regenerated after the deletions.
    for (const SMade& control : made)
        QXFC::QXObjects::QXObject::ResetObject(control.handle);
    // What the regenerations changed, the layer's own controls first.
    std::vector<Library::SControlChange> changes;
    const Controls::CLayerSnapshot now(layer);
    // ChangeOf gives a value only for a control that changed; the held controls are listed first,
    // then the new ones.
    for (const Controls::SSnapControl& control : held.Controls())
        if (auto change = Library::ChangeOf(now, control.handle, 0, control.constName, true, control.id))
            changes.push_back(std::move(*change));
    for (const SMade& control : made)
        if (auto change = Library::ChangeOf(now, control.handle, 0, control.constName, true, control.id))
            changes.push_back(std::move(*change));
    return changes;
}
} // namespace DialogBuilder
