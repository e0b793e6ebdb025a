/*
 * Creates check boxes, radio buttons, group boxes and push buttons through host calls, then lets
 * QXControl::CreateControl record the owning dialog. One macro gives the four two-state classes
 * the same GetState and SetState, built on ReadBoolean. The three-state check box goes through the
 * SDK interface instead. Without an owner, reads give false or Off and writes do nothing.
 */
#include "QXButtonCtrls.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/UI/QXDialog.h"
#include "Quadrix/ISDK.h"

namespace QXFC::QXUI
{
namespace
{
// Boolean items share their reads and writes.
bool ReadBoolean(int32_t dialogID, int32_t controlID)
{
    Boolean state = 0; // the host writes one byte, which need not be a valid bool
    HX_GetBooleanItem(gCBP, dialogID, controlID, &state);
    // Any nonzero byte counts as true.
    return state != 0;
}
} // namespace

// Defines both accessors for the class named; that class must declare GetState and SetState.
// GetState answers false when the control has no owner.
#define QX_BOOLEAN_ITEM(Class)                                                                               \
    bool Class::GetState() const                                                                             \
    {                                                                                                        \
        int32_t dialog = 0;                                                                                  \
        return GetDialogLayoutID(dialog) && ReadBoolean(dialog, GetControlID());                             \
    }                                                                                                        \
    void Class::SetState(bool state)                                                                         \
    {                                                                                                        \
        if (int32_t dialog = 0; GetDialogLayoutID(dialog))                                                   \
            HX_SetBooleanItem(gCBP, dialog, GetControlID(), state);                                          \
    }
// These four classes share one host boolean read and write.
QX_BOOLEAN_ITEM(QXCheckButtonCtrl)
QX_BOOLEAN_ITEM(QXCheckGroupBoxCtrl)
QX_BOOLEAN_ITEM(QXRadioButtonCtrl)
QX_BOOLEAN_ITEM(QXRadioGroupBoxCtrl)
#undef QX_BOOLEAN_ITEM

QXCheckButtonCtrl::~QXCheckButtonCtrl() = default;
// The destructors are defaulted here, out of line.
QXCheckGroupBoxCtrl::~QXCheckGroupBoxCtrl() = default;
QXRadioButtonCtrl::~QXRadioButtonCtrl() = default;
QXRadioGroupBoxCtrl::~QXRadioGroupBoxCtrl() = default;
QXGroupBoxCtrl::~QXGroupBoxCtrl() = default;
QXPushButtonCtrl::~QXPushButtonCtrl() = default;

bool QXCheckButtonCtrl::CreateControl(QXDialog* dialog, const TXString& text)
{
    if (dialog == nullptr) return false;
    HX_CreateCheckBox(gCBP, dialog->GetControlID(), GetControlID(), HostText(text));
    return QXControl::CreateControl(dialog);
}

ECheckButtonCtrlState QXCheckButtonCtrl::GetThreeState() const
{
    // Starts at 0, so GetThreeState returns eCheckButtonCtrlState_Off when there is no owner; the
    // SDK's integer is cast to the enum unchanged.
    int32_t state = 0;
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        QXFC::SDK().GetThreeStateCheckBoxState(dialog, GetControlID(), state);
    return static_cast<ECheckButtonCtrlState>(state);
}

void QXCheckButtonCtrl::SetThreeState(ECheckButtonCtrlState state)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        QXFC::SDK().SetThreeStateCheckBoxState(dialog, GetControlID(), state);
}

bool QXCheckGroupBoxCtrl::CreateControl(QXDialog* dialog, const TXString& text, bool flag)
{
    if (dialog == nullptr) return false;
    // The group-box creation calls take the control ID as a short, so only IDs within short range
    // pass through intact.
    HX_CreateCheckBoxGroupBox(gCBP, dialog->GetControlID(), static_cast<short>(GetControlID()),
                              HostText(text), flag);
    return QXControl::CreateControl(dialog);
}

bool QXRadioButtonCtrl::CreateControl(QXDialog* dialog, const TXString& text)
{
    if (dialog == nullptr) return false;
    HX_CreateRadioButton(gCBP, dialog->GetControlID(), GetControlID(), HostText(text));
    return QXControl::CreateControl(dialog);
}

bool QXRadioGroupBoxCtrl::CreateControl(QXDialog* dialog, const TXString& text, bool flag)
{
    if (dialog == nullptr) return false;
    HX_CreateRadioButtonGroupBox(gCBP, dialog->GetControlID(), static_cast<short>(GetControlID()),
                                 HostText(text), flag);
    return QXControl::CreateControl(dialog);
}

bool QXGroupBoxCtrl::CreateControl(QXDialog* dialog, const TXString& text, bool flag)
{
    if (dialog == nullptr) return false;
    // The text goes through HostText and the flag is passed to the host as it is.
    HX_CreateGroupBox(gCBP, dialog->GetControlID(), GetControlID(), HostText(text), flag);
    return QXControl::CreateControl(dialog);
}

bool QXPushButtonCtrl::CreateControl(QXDialog* dialog, const TXString& text)
{
    if (dialog == nullptr) return false;
    HX_CreatePushButton(gCBP, dialog->GetControlID(), GetControlID(), HostText(text));
    return QXControl::CreateControl(dialog);
}
} // namespace QXFC::QXUI
