/*
 * Implements the owner-drawn control base. Attaching overrides the host item with one static
 * handler and records the control in a process-wide map keyed by (layout id, control id); the
 * handler looks up every message there, and the destructor removes the entry. The per-control
 * handler offers each message to OnEvent first, then decodes paint, key and mouse records into the
 * virtual handlers. Painting re-reads the item's rectangle and wraps the platform device in a
 * drawing context whose origin is the control's top-left corner. The default click handlers pass
 * clicks to the owner dialog's event handler, and the tooltip calls pass requests to the host.
 */
#include "QXCustomCtrl.h"

#include "Desktop/Views.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/UI/QXCustomCtrlDC.h"
#include "Framework/UI/QXDialog.h"
#include "Quadrix/ISDK.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

namespace QXFC::QXUI
{
namespace
{
// Modifier bits of the platform's mouse records.
constexpr uint16_t kCommandKey = 1u << 8;
constexpr uint16_t kShiftKey = 1u << 9;
constexpr uint16_t kOptionKey = 1u << 11;

using Registry = std::map<std::pair<int32_t, int32_t>, QXCustomCtrl*>;

// A function-local static, so the map exists before the first attach whatever the order of static
// initialization. Entries are not owned: each control erases only its own entry, in Unregister.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// Fields are read by offset with memcpy rather than through a cast, so the host's record need not
// be aligned for these types. A null record yields a zeroed event: position 0,0 and no modifiers.
SCustomCtrlMouseEvent MouseEventOf(const void* data)
{
    SCustomCtrlMouseEvent e{};
    if (data == nullptr) return e;
    const auto* bytes = static_cast<const unsigned char*>(data);
    uint16_t modifiers = 0;
    std::memcpy(&e.x, bytes + offsetof(SCustomCtrlMouseRecord, localH), sizeof e.x);
    std::memcpy(&e.y, bytes + offsetof(SCustomCtrlMouseRecord, localV), sizeof e.y);
    std::memcpy(&modifiers, bytes + offsetof(SCustomCtrlMouseRecord, modifiers), sizeof modifiers);
    // Each flag tests one bit: modifiers 0x0300 set both shift and command, while option stays
    // false.
    e.shift = (modifiers & kShiftKey) != 0;
    e.command = (modifiers & kCommandKey) != 0;
    e.option = (modifiers & kOptionKey) != 0;
    return e;
}

SCustomCtrlKeyEvent KeyEventOf(const void* data)
{
    SCustomCtrlKeyEvent e{};
    if (data == nullptr) return e;
    int16_t code = 0;
    std::memcpy(&code, static_cast<const unsigned char*>(data) + offsetof(SCustomCtrlKeyRecord, keyCode),
                sizeof code);
    e.platformKey = code;
    // A code found in neither table gives key 0 but keeps the raw code in platformKey, so handlers
    // can still tell such keys apart.
    e.key = CustomCtrlKeyOf(code);
    return e;
}

// A view coordinate of the platform, truncated and pinned into 16 bits.
int16_t ViewCoordinate(double value)
{
    if (std::isnan(value)) return 0;
    // Truncates toward zero, then pins: 12.9 gives 12, -3.7 gives -3 and 40000.0 gives 32767. NaN
    // is caught first, because clamp would pass it through unchanged.
    return static_cast<int16_t>(std::clamp(std::trunc(value), double{INT16_MIN}, double{INT16_MAX}));
}
} // namespace

int32_t CustomCtrlKeyOf(int16_t platformCode)
{
    struct Entry
    {
        int16_t code;
        int32_t key;
    };
    static constexpr Entry kKeys[] = {
        {56, eCustomCtrlKeyShift},   {59, eCustomCtrlKeyControl},   {58, eCustomCtrlKeyOption},
        {49, eCustomCtrlKeySpace},   {36, eCustomCtrlKeyReturn},    {53, eCustomCtrlKeyEscape},
        {51, eCustomCtrlKeyDelete},  {115, eCustomCtrlKeyHome},     {119, eCustomCtrlKeyEnd},
        {116, eCustomCtrlKeyPageUp}, {121, eCustomCtrlKeyPageDown}, {48, eCustomCtrlKeyTab},
        {123, eCustomCtrlKeyLeft},   {124, eCustomCtrlKeyRight},    {126, eCustomCtrlKeyUp},
        {125, eCustomCtrlKeyDown},
    };
    static constexpr int16_t kFunctionKeys[] = {122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111};
    for (const Entry& e : kKeys)
        if (e.code == platformCode) return e.key;
    // Position i in the second table maps to eCustomCtrlKeyF1 + i, so the third entry gives 21.
    for (int32_t i = 0; i < 12; ++i)
        if (kFunctionKeys[i] == platformCode) return eCustomCtrlKeyF1 + i;
    return eCustomCtrlKeyNone;
}

QXCustomCtrl::QXCustomCtrl(int32_t id, bool flag) : QXControl(id), fFlag(flag)
{
    (void)fFlag; // kept for subclasses of the host maker's; no operation reads it
}

QXCustomCtrl::~QXCustomCtrl()
{
    Unregister();
}

void QXCustomCtrl::Unregister()
{
    // The flag turns a repeated call into a no-op, for example a re-attach followed later by the
    // destructor.
    if (!fRegistered) return;
    fRegistered = false;
    Registry& registry = TheRegistry();
    auto found = registry.find({fRegisteredDialogID, GetControlID()});
    // Erases only when the entry still points at this control. If another control was attached
    // under the same pair, it replaced this one, and its entry must survive.
    if (found != registry.end() && found->second == this) registry.erase(found);
}

int32_t QXCustomCtrl::GetDialogID() const
{
    QXDialog* owner = GetOwnerDialog();
    // Without an owner dialog, the id given to AttachControl(int32_t) is used; it is 0 when
    // neither was set.
    return owner != nullptr ? owner->GetDialogID() : fAttachedDialogID;
}

void QXCustomCtrl::SetOSHandles(void* parent, void* control)
{
    fOSParentHandle = parent;
    fOSControlHandle = control;
}

void QXCustomCtrl::AttachControl(int32_t dialogID)
{
    // Stored first, because the parameterless overload reads it through GetDialogID when there is
    // no owner dialog.
    fAttachedDialogID = dialogID;
    AttachControl();
}

void QXCustomCtrl::AttachControl()
{
    const int32_t dialogID = GetDialogID();
    // The host returns the item's platform view, which becomes the control handle; that view's
    // window becomes the parent handle.
    fOSControlHandle = reinterpret_cast<void*>(
        HX_OverrideControl(gCBP, dialogID, GetControlID(), &QXCustomCtrl::_CustomMacHandler));
    auto view = static_cast<Desktop::ViewRef>(fOSControlHandle);
    fOSParentHandle = Desktop::GetViewWindow(view);
    if (view != nullptr)
    {
        // Kept top-down, as every reader of the rectangle expects, until the first paint re-reads it.
        const Desktop::HIRect bounds = Desktop::GetViewBounds(view);
        const double x = bounds.x, y = bounds.y;
        // ViewRect is ordered top, left, bottom, right: a view at x 10.5, y 20, 100 wide and 30
        // high gives {20, 10, 50, 110}.
        fControlRect = {ViewCoordinate(y), ViewCoordinate(x), ViewCoordinate(y + bounds.height),
                        ViewCoordinate(x + bounds.width)};
    }
    else
        fControlRect = {0, 0, 0, 0};

    // A new attach replaces whatever the pair held, and this control's older pair.
    Unregister();
    // operator[] overwrites any control already under the pair. That control's own Unregister will
    // then find a different pointer and leave this entry alone.
    TheRegistry()[{dialogID, GetControlID()}] = this;
    fRegistered = true;
    fRegisteredDialogID = dialogID;
    // Runs after the rectangle, handles and registration are set, so a subclass can read them
    // here.
    OnControlAttached();
}

bool QXCustomCtrl::CreateControl(QXDialog* dialog, unsigned short width, unsigned short height)
{
    // A null dialog creates nothing and returns false. Otherwise width and height are narrowed to
    // short for the host, and the result is the base class's.
    if (dialog == nullptr) return false;
    HX_CreateCustomControl(gCBP, dialog->GetDialogID(), GetControlID(), static_cast<short>(width),
                           static_cast<short>(height));
    return QXControl::CreateControl(dialog);
}

void QXCustomCtrl::Refresh()
{
    HX_RefreshItem(gCBP, GetDialogID(), GetControlID());
}

void QXCustomCtrl::UpdateScrollArea(int width, int height, int x, int y, int lineStep, bool f1, bool f2,
                                    bool f3)
{
    const int32_t dialogID = GetDialogID();
    // Skips a control that has neither an owner nor an attached id. After the host updates the
    // area, the rectangle is re-read; it stays unchanged if the host reports none.
    if (dialogID == 0) return;
    HX_UpdateCustomControlScrollArea(gCBP, dialogID, GetControlID(), width, height, x, y, lineStep, f1, f2,
                                     f3);
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    if (HX_GetComponentRect(gCBP, dialogID, GetControlID(), &left, &top, &right, &bottom))
        fControlRect = {top, left, bottom, right};
}

void QXCustomCtrl::GetScrollArea(int& x, int& y) const
{
    HX_GetCustomControlScrollArea(gCBP, GetDialogID(), GetControlID(), &x, &y);
}

QXCustomCtrl* QXCustomCtrl::FindRegistered(int32_t dialogID, int32_t controlID)
{
    const Registry& registry = TheRegistry();
    auto found = registry.find({dialogID, controlID});
    return found != registry.end() ? found->second : nullptr;
}

void QXCustomCtrl::_CustomMacHandler(int32_t message, void* data1, void* data2, int32_t dialogID,
                                     int32_t controlID)
{
    // Messages for a pair with no registered control, such as one already destroyed, are dropped.
    if (QXCustomCtrl* control = FindRegistered(dialogID, controlID))
        control->CustomMacHandler(message, data1, data2, dialogID, controlID);
}

void QXCustomCtrl::CustomMacHandler(int32_t message, void* data1, void* data2, int32_t dialogID,
                                    int32_t controlID)
{
    SCustomCtrlGeneralEvent general{0, message, data1, data2, 0};
    // OnEvent sees every message first, with the raw records; returning true consumes the message,
    // so no specific handler runs.
    if (OnEvent(general)) return;
    switch (message)
    {
    case kCustomMsgPaint:
        Paint(data1, dialogID, controlID);
        return;
    case kCustomMsgKeyDown:
        OnKeyDown(KeyEventOf(data1));
        return;
    case kCustomMsgKeyUp:
        OnKeyUp(KeyEventOf(data1));
        return;
    default:
        break;
    }
    // Decoded once for every remaining message, including messages that use none of it.
    const SCustomCtrlMouseEvent e = MouseEventOf(data1);
    switch (message)
    {
    case kCustomMsgWheel:
    case 851:
    {
        // The wheel carries no position: the event has none either.
        const SCustomCtrlMouseEvent noPosition{};
        // The x and y fields of the record are passed as the two short arguments.
        OnMouseWheel(noPosition, e.x, e.y);
        break;
    }
    case kCustomMsgMouseEnter:
        OnMouseEnter(e);
        break;
    case kCustomMsgMouseLeave:
        OnMouseLeave(e);
        break;
    case kCustomMsgMouseDown:
    case 852:
        // A down message also produces a click, so by default the owner dialog receives both a
        // mouse-down event and a click event.
        OnMouseDown(e);
        OnMouseClick(e);
        break;
    case kCustomMsgMouseMoved:
    case 864:
        OnMouseMoved(e);
        break;
    case 850:
        OnMouseUp(e);
        break;
    case 854:
        OnMouseClick(e);
        break;
    case 855:
        OnMouseDblClick(e);
        break;
    case 856:
        OnMouseRDown(e);
        break;
    case 857:
        OnMouseRUp(e);
        break;
    case 858:
        OnMouseRClick(e);
        break;
    case 859:
        OnMouseRDblClick(e);
        break;
    case 860:
        OnMouseMDown(e);
        break;
    case 861:
        OnMouseMUp(e);
        break;
    case 862:
        OnMouseMClick(e);
        break;
    case 863:
        OnMouseMDblClick(e);
        break;
    default: // 853 and unknown messages reach only OnEvent
        break;
    }
}

void QXCustomCtrl::Paint(void* data1, int32_t dialogID, int32_t controlID)
{
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    // The item's rectangle is re-read before each paint. If the host reports none, the rectangle
    // from attach or from the last scroll update is kept.
    if (QXFC::SDK().GetComponentRect(dialogID, controlID, left, top, right, bottom))
        fControlRect = {top, left, bottom, right};
    {
        // The context lives only in this block, so it is destroyed before OnAfterPaint runs. Its
        // origin is the control's top-left corner, so OnPaint draws in control-local coordinates.
        QXCustomCtrlDC dc(0, data1, fControlRect.left, fControlRect.top);
        // A local rectangle at the origin: a control 200 wide and 50 high gets {0, 0, 50, 200}.
        fPaintArea = {0, 0, GetControlHeight(), GetControlWidth()};
        OnPaint(dc);
    }
    OnAfterPaint();
}

void QXCustomCtrl::OnMouseDown(const SCustomCtrlMouseEvent& e)
{
    ForwardClick(kCustomCtrlMouseDown, e, false);
}

void QXCustomCtrl::OnMouseClick(const SCustomCtrlMouseEvent& e)
{
    ForwardClick(kCustomCtrlClick, e, false);
}

void QXCustomCtrl::OnMouseDblClick(const SCustomCtrlMouseEvent& e)
{
    ForwardClick(kCustomCtrlDoubleClick, e, true);
}

void QXCustomCtrl::OnMouseRClick(const SCustomCtrlMouseEvent& e)
{
    ForwardClick(kCustomCtrlRightClick, e, false);
}

void QXCustomCtrl::OnMouseRDblClick(const SCustomCtrlMouseEvent& e)
{
    ForwardClick(kCustomCtrlRightDoubleClick, e, true);
}

void QXCustomCtrl::OnMouseMClick(const SCustomCtrlMouseEvent& e)
{
    ForwardClick(kCustomCtrlMiddleClick, e, false);
}

void QXCustomCtrl::OnMouseMDblClick(const SCustomCtrlMouseEvent& e)
{
    ForwardClick(kCustomCtrlMiddleDoubleClick, e, true);
}

void QXCustomCtrl::ForwardClick(int32_t code, const SCustomCtrlMouseEvent& e, bool doubleClick)
{
    QXDialog* owner = GetOwnerDialog();
    if (owner == nullptr) return;
    // The coordinates are widened without sign, as the record always carried them.
    SDialogEventRecord record{code, static_cast<uint16_t>(e.x), static_cast<uint16_t>(e.y)};
    // For control 12, a double click reports -12 as the item hit.
    int32_t itemHit = doubleClick ? -GetControlID() : GetControlID();
    owner->LocalDialogEventHandler(itemHit, &record);
}

// ---- Tooltips ----

int32_t QXCustomCtrl::AddToolTip(const SCustomCtrlToolTip& tip)
{
    SCustomCtrlToolTip copy = tip;
    SCustomCtrlIDs ids{GetDialogID(), GetControlID()};
    // The host receives a copy, so the caller's tip is left untouched by the request.
    QXFC::SDK().GenericRequest(Quadrix::kRequestAddCustomCtrlToolTip, &copy, &ids);
    return 0;
}

void QXCustomCtrl::RemoveAllToolTips()
{
    SCustomCtrlIDs ids{GetDialogID(), GetControlID()};
    QXFC::SDK().GenericRequest(Quadrix::kRequestRemoveCustomCtrlToolTips, &ids, nullptr);
}

void QXCustomCtrl::RemoveToolTip(unsigned long index)
{
    // Indices past the end are ignored.
    if (index >= fToolTips.size()) return;
    ToolTipDefinition& definition = fToolTips[index];
    // The two values are reset to -1 only when the removed definition is the active one and is
    // unflagged. Every removal clears the active pointer, since erasing shifts the later elements.
    if (&definition == fActiveToolTip && !definition.flag) definition.tip.value1 = definition.tip.value2 = -1;
    fActiveToolTip = nullptr;
    fToolTips.erase(fToolTips.begin() + static_cast<std::ptrdiff_t>(index));
}

void QXCustomCtrl::ClearActiveTooltip()
{
    if (fActiveToolTip == nullptr) return;
    // Flagged definitions keep their values; unflagged ones return to -1, the tooltip's default.
    if (!fActiveToolTip->flag) fActiveToolTip->tip.value1 = fActiveToolTip->tip.value2 = -1;
    fActiveToolTip = nullptr;
}
} // namespace QXFC::QXUI
