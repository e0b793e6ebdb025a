#include "QXCustomCtrl.h"

#include "Framework/UI/QXDialog.h"

#include <cstring>

namespace QXFC::QXUI
{
namespace
{
// Modifier bits of the platform's mouse records.
constexpr uint16_t kCommandKey = 1u << 8;
constexpr uint16_t kShiftKey = 1u << 9;
constexpr uint16_t kOptionKey = 1u << 11;

SCustomCtrlMouseEvent MouseEventOf(const void* data)
{
    SCustomCtrlMouseEvent e{};
    if (data == nullptr) return e;
    const auto* bytes = static_cast<const unsigned char*>(data);
    uint16_t modifiers = 0;
    std::memcpy(&e.x, bytes + offsetof(SCustomCtrlMouseRecord, localH), sizeof e.x);
    std::memcpy(&e.y, bytes + offsetof(SCustomCtrlMouseRecord, localV), sizeof e.y);
    std::memcpy(&modifiers, bytes + offsetof(SCustomCtrlMouseRecord, modifiers), sizeof modifiers);
    e.shift = (modifiers & kShiftKey) != 0;
    e.command = (modifiers & kCommandKey) != 0;
    e.option = (modifiers & kOptionKey) != 0;
    return e;
}
} // namespace

QXCustomCtrl::QXCustomCtrl(int32_t id, bool flag) : QXControl(id), fFlag(flag)
{
    (void)fFlag;
    (void)fAttachedDialogID;
}

QXCustomCtrl::~QXCustomCtrl() = default;

void QXCustomCtrl::SetOSHandles(void* parent, void* control)
{
    fOSParentHandle = parent;
    fOSControlHandle = control;
}

void QXCustomCtrl::CustomMacHandler(int32_t message, void* data1, void* data2, int32_t, int32_t)
{
    SCustomCtrlGeneralEvent general{0, message, data1, data2, 0};
    if (OnEvent(general)) return;
    const SCustomCtrlMouseEvent e = MouseEventOf(data1);
    switch (message)
    {
    case 100:
    case 851:
    {
        const SCustomCtrlMouseEvent noPosition{};
        OnMouseWheel(noPosition, e.x, e.y);
        break;
    }
    case 101:
        OnMouseEnter(e);
        break;
    case 102:
        OnMouseLeave(e);
        break;
    case 812:
    case 852:
        OnMouseDown(e);
        OnMouseClick(e);
        break;
    case 813:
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
    default: // 853 and the messages of painting and keys reach only OnEvent here
        break;
    }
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
    int32_t itemHit = doubleClick ? -GetControlID() : GetControlID();
    owner->LocalDialogEventHandler(itemHit, &record);
}
} // namespace QXFC::QXUI
