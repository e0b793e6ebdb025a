/*
 * Wraps the host's static text, integer, real and text edit items. Each Create call asks the host
 * to make the item under the dialog's control id, then completes the base registration. Every
 * later getter or setter first resolves the dialog's layout id and does nothing, or answers false,
 * when that fails. Long texts pass through host memory handles, which these methods allocate or
 * receive and dispose of once obtained.
 */
#include "QXTextCtrls.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/UI/QXDialog.h"
#include "Quadrix/ISDK.h"

#include <cstring>

namespace QXFC::QXUI
{
QXStaticTextCtrl::~QXStaticTextCtrl() = default;
QXEditIntegerCtrl::~QXEditIntegerCtrl() = default;
QXEditRealCtrl::~QXEditRealCtrl() = default;
QXEditTextCtrl::~QXEditTextCtrl() = default;

bool QXStaticTextCtrl::CreateControl(QXDialog* dialog, const TXString& text, short width)
{
    if (dialog == nullptr) return false;
    HX_CreateStaticText(gCBP, dialog->GetControlID(), GetControlID(), HostText(text), width);
    return QXControl::CreateControl(dialog);
}

void QXStaticTextCtrl::SetStyle(EStaticTextCtrlStyle style)
{
    // The layout id lives only inside the if; no host call is made when it cannot be resolved.
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        QXFC::SDK().SetStaticTextStyle(dialog, GetControlID(), style);
}

bool QXEditIntegerCtrl::CreateControl(QXDialog* dialog, int32_t initial, short width)
{
    if (dialog == nullptr) return false;
    HX_CreateEditInteger(gCBP, dialog->GetControlID(), GetControlID(), initial, width);
    return QXControl::CreateControl(dialog);
}

int32_t QXEditIntegerCtrl::GetEditInteger() const
{
    int32_t value = 0;
    GetEditInteger(value);
    return value;
}

bool QXEditIntegerCtrl::GetEditInteger(int32_t& value) const
{
    int32_t dialog = 0;
    // Short-circuits, so the host is not asked without a layout id. A nonzero host answer means a
    // number was read.
    return GetDialogLayoutID(dialog) && HX_GetEditInteger(gCBP, dialog, GetControlID(), &value) != 0;
}

void QXEditIntegerCtrl::SetEditInteger(int32_t value)
{
    // Setting before the control sits in a dialog is silently ignored.
    if (int32_t dialog = 0; GetDialogLayoutID(dialog)) HX_SetEditInteger(gCBP, dialog, GetControlID(), value);
}

void QXEditIntegerCtrl::SelectContent()
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog)) HX_SelectEditText(gCBP, dialog, GetControlID());
}

bool QXEditRealCtrl::CreateControl(QXDialog* dialog, double initial, short width, EEditControlType type)
{
    if (dialog == nullptr) return false;
    // The edit type is passed at creation and again on every read and write.
    HX_CreateEditReal(gCBP, dialog->GetControlID(), GetControlID(), type, initial, width);
    return QXControl::CreateControl(dialog);
}

double QXEditRealCtrl::GetEditReal(EEditControlType type) const
{
    double value = 0.0;
    GetEditReal(type, value);
    return value;
}

bool QXEditRealCtrl::GetEditReal(EEditControlType type, double& value) const
{
    int32_t dialog = 0;
    // Answers false without touching value when no layout id exists or the host reads no number.
    return GetDialogLayoutID(dialog) && HX_GetEditReal(gCBP, dialog, GetControlID(), type, &value) != 0;
}

void QXEditRealCtrl::SetEditReal(double value, EEditControlType type)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_SetEditReal(gCBP, dialog, GetControlID(), type, value);
}

void QXEditRealCtrl::SelectContent()
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog)) HX_SelectEditText(gCBP, dialog, GetControlID());
}

bool QXEditTextCtrl::CreateControl(QXDialog* dialog, const TXString& text, short width, short height)
{
    if (dialog == nullptr) return false;
    HX_CreateEditText(gCBP, dialog->GetControlID(), GetControlID(), HostText(text), width, height);
    return QXControl::CreateControl(dialog);
}

void QXEditTextCtrl::GetText255(TXString& out) const
{
    int32_t dialog = 0;
    if (!GetDialogLayoutID(dialog)) return;
    // A zeroed 256-byte buffer for the host to fill; out stays untouched when there is no layout
    // id.
    unsigned char buffer[256] = {};
    HX_GetItemText(gCBP, dialog, GetControlID(), buffer);
    out.Clear();
    out = buffer;
}

void QXEditTextCtrl::SetText255(const TXString& text)
{
    int32_t dialog = 0;
    if (!GetDialogLayoutID(dialog)) return;
    unsigned char buffer[256] = {};
    // The buffer starts zeroed before the text is copied in and handed to the host.
    text.CopyInto(buffer);
    HX_SetItemText(gCBP, dialog, GetControlID(), buffer);
}

void QXEditTextCtrl::GetMultilineText(TXString& out) const
{
    int32_t dialog = 0;
    if (!GetDialogLayoutID(dialog)) return;
    // The host returns a handle that this method disposes of at the end, whether or not the text
    // is read.
    auto handle = reinterpret_cast<Handle>(HX_GetMultilineText(gCBP, dialog, GetControlID()));
    if (handle == nullptr) return;
    int32_t size = 0;
    HX_GetHandleSize(gCBP, handle, &size);
    // Grows the handle by one byte so a zero can end the text before it is read as a string. If
    // the resize fails, out keeps its value.
    if (size >= 0 && HX_SetHandleSize(gCBP, handle, size + 1))
    {
        (*handle)[size] = '\0';
        out.Clear();
        out = *handle;
    }
    HX_DisposeHandle(gCBP, handle);
}

void QXEditTextCtrl::SetMultilineText(const TXString& text)
{
    int32_t dialog = 0;
    if (!GetDialogLayoutID(dialog)) return;
    // The +1 copies the text's terminating zero along with it.
    const uint32_t size = text.GetLength() + 1;
    auto handle = reinterpret_cast<Handle>(HX_NewHandle(gCBP, size));
    if (handle == nullptr) return; // no memory: the field keeps its text
    // Locked while written through *handle so the memory stays in place during the copy.
    HX_HLock(gCBP, handle);
    std::memcpy(*handle, text.GetCharPtr(), size);
    HX_HUnlock(gCBP, handle);
    HX_SetMultilineText(gCBP, dialog, GetControlID(), handle);
    // The handle is disposed right after the call, so it is only lent to the host for the duration
    // of SetMultilineText.
    HX_DisposeHandle(gCBP, handle);
}

void QXEditTextCtrl::SelectContent()
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog)) HX_SelectEditText(gCBP, dialog, GetControlID());
}

void QXEditTextCtrl::DeselectContent()
{
    // Deselection goes through the SDK interface rather than a host call; it too needs a resolved
    // layout id.
    if (int32_t dialog = 0; GetDialogLayoutID(dialog)) QXFC::SDK().DeselectEditText(dialog, GetControlID());
}
} // namespace QXFC::QXUI
