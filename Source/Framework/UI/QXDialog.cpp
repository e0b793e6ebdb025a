/*
 * Builds or adopts a host layout, places controls in it, keeps a registry of control wrappers,
 * shows host alerts and runs the modal event loop. RunDialogLayout hands the host the static
 * DialogEventHandler with this dialog as user data. The handler checks the layout id and passes
 * each event to LocalDialogEventHandler, which turns set-up, OK, Cancel, set-down and control hits
 * into calls of the virtual hooks. fCurrentItemHit points at the host's item-hit value only while
 * the OK, Cancel and control dispatch steps run; that is how SetDialogClose and the default button
 * hooks close the dialog. Tab panes added with AddTabPaneControl get the same set-up, update,
 * set-down and event calls, each after the dialog's own.
 */
#include "QXDialog.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/UI/QXCustomCtrl.h"
#include "Framework/UI/QXListBrowserCtrl.h"
#include "Framework/UI/QXListCtrls.h"
#include "Framework/UI/QXSimpleControls.h"
#include "Framework/UI/QXPaneCtrls.h"
#include "Framework/UI/QXTabPaneCtrl.h"
#include "Framework/UI/QXTreeCtrl.h"
#include "Quadrix/ISDK.h"

#include <algorithm>

namespace QXFC::QXUI
{
// Extended event support is set up here and torn down in the destructor, so it spans the object's
// whole life rather than a single run.
QXDialog::QXDialog() : QXControlsContainer(0)
{
    InitExtendedEventSupport();
}

QXDialog::~QXDialog()
{
    DeinitExtendedEventSupport();
    // Only entries registered with owned true are deleted, such as the wrappers GetTypedControl
    // creates. Every other wrapper stays with whoever added it.
    for (const RegistryEntry& entry : fControls)
        if (entry.owned) delete entry.control;
}

// ---- The layout ----

bool QXDialog::AdoptLayout(intptr_t layoutID)
{
    // Clearing fLayoutRun makes RunDialogLayout treat this layout as made for its next run. An id
    // of 0, or one the host does not verify, answers false, but the id is stored either way.
    fLayoutID = static_cast<int32_t>(layoutID);
    fLayoutRun = false;
    return fLayoutID != 0 && HX_VerifyLayout(gCBP, fLayoutID) != 0;
}

bool QXDialog::CreateDialogLayoutFromRsrc(short resourceID)
{
    return AdoptLayout(HX_GetLayoutFromRsrc(gCBP, resourceID));
}

bool QXDialog::CreateDialog(const TXString& title, const TXString& okText, const TXString& cancelText,
                            bool hasHelp, bool resize1, bool resize2)
{
    // The fixed layout is used only when both resize flags are false. If either flag is set, the
    // resizable layout is used and both flags are passed through.
    if (!resize1 && !resize2)
        return AdoptLayout(
            HX_CreateLayout(gCBP, HostText(title), hasHelp, HostText(okText), HostText(cancelText)));
    return AdoptLayout(HX_CreateResizableLayout(gCBP, HostText(title), hasHelp, HostText(okText),
                                                HostText(cancelText), resize1, resize2));
}

bool QXDialog::CreateDialog(short listID, short titleIndex, short okIndex, short cancelIndex, bool hasHelp,
                            bool resize1, bool resize2)
{
    // Each of the three strings is read into its own freshly zeroed buffer. The list id is
    // captured once and only the index changes between calls.
    const auto load = [listID](short index)
    {
        unsigned char buffer[256] = {};
        HX_GetResourceString(gCBP, listID, index, buffer, 1, kEmptyNotAllowed);
        return TXString(buffer);
    };
    return CreateDialog(load(titleIndex), load(okIndex), load(cancelIndex), hasHelp, resize1, resize2);
}

void QXDialog::AddFirstGroupControl(QXControl* control)
{
    if (control == nullptr) return;
    // The host layout call is made before registration. If the id is already registered,
    // AddControl silently skips the wrapper, but the layout position has still been set.
    HX_SetFirstLayoutItem(gCBP, fLayoutID, control->GetControlID());
    AddControl(control, false);
}

void QXDialog::AddBelowControl(QXControl* anchor, QXControl* control, short indent, short spacing)
{
    // A null anchor or control does nothing at all: there is neither a layout call nor a
    // registration.
    if (anchor == nullptr || control == nullptr) return;
    HX_SetBelowItem(gCBP, fLayoutID, anchor->GetControlID(), control->GetControlID(), indent, spacing);
    AddControl(control, false);
}

void QXDialog::AddRightControl(QXControl* anchor, QXControl* control, short indent, short spacing)
{
    if (anchor == nullptr || control == nullptr) return;
    HX_SetRightItem(gCBP, fLayoutID, anchor->GetControlID(), control->GetControlID(), indent, spacing);
    AddControl(control, false);
}

void QXDialog::AddTabPaneControl(QXTabPaneCtrl* pane)
{
    if (pane == nullptr) return;
    // The pane gets its owner before it is registered. It is also kept in fTabPanes, which drives
    // the pane calls during set-up, update, set-down and control events.
    pane->SetOwnerDialog(this);
    AddControl(pane, false);
    fTabPanes.push_back(pane);
}

TXString QXDialog::GetDialogTitle() const
{
    unsigned char buffer[256] = {};
    // The layout id is passed as the item id as well, so the text read and written belongs to the
    // dialog itself.
    HX_GetItemText(gCBP, fLayoutID, fLayoutID, buffer);
    return TXString(buffer);
}

void QXDialog::SetDialogTitle(const TXString& title)
{
    HX_SetItemText(gCBP, fLayoutID, fLayoutID, HostText(title));
}

void QXDialog::EnableDefaultButton(bool enable)
{
    HX_EnableItem(gCBP, fLayoutID, kDialogOKItem, enable);
}

void QXDialog::EnableCancelButton(bool enable)
{
    HX_EnableItem(gCBP, fLayoutID, kDialogCancelItem, enable);
}

void QXDialog::EnableControl(int32_t id, bool enable)
{
    HX_EnableItem(gCBP, fLayoutID, id, enable);
}

void QXDialog::ShowControl(int32_t id, bool show)
{
    HX_ShowItem(gCBP, fLayoutID, id, show);
}

void QXDialog::SetControlHelpText(int32_t id, const TXString& text)
{
    HX_SetHelpText(gCBP, fLayoutID, id, HostText(text));
}

void QXDialog::SetDefaultButtonHelpString(const TXString& text)
{
    SetControlHelpText(kDialogOKItem, text);
}

void QXDialog::SetDefaultButtonHelpString(short listID, short index)
{
    TXString text;
    text.Load(listID, index, kEmptyNotAllowed);
    SetControlHelpText(kDialogOKItem, text);
}

void QXDialog::SetCancelButtonHelpString(const TXString& text)
{
    SetControlHelpText(kDialogCancelItem, text);
}

void QXDialog::SetCancelButtonHelpString(short listID, short index)
{
    TXString text;
    text.Load(listID, index, kEmptyNotAllowed);
    SetControlHelpText(kDialogCancelItem, text);
}

void QXDialog::UpdateContextualHelpID(const TXString& helpID)
{
    // The id is copied to a local because the request takes a non-const pointer, and the help id
    // text is passed through a const_cast.
    int32_t layoutID = fLayoutID;
    QXFC::SDK().GenericRequest(Quadrix::kRequestSetContextualHelpID, &layoutID,
                               const_cast<char*>(helpID.GetCharPtr()));
}

ViewRect QXDialog::GetDialogDimension() const
{
    short left = 0, top = 0, right = 0, bottom = 0;
    // The host reports left, top, right, bottom, while ViewRect is built top, left, bottom, right.
    // A failed query answers an all-zero rectangle.
    if (!HX_GetLayoutDialogPosition(gCBP, fLayoutID, &left, &top, &right, &bottom))
        return ViewRect{0, 0, 0, 0};
    return ViewRect{top, left, bottom, right};
}

ViewPt QXDialog::GetDialogPosition() const
{
    short left = 0, top = 0, right = 0, bottom = 0;
    if (!HX_GetLayoutDialogPosition(gCBP, fLayoutID, &left, &top, &right, &bottom)) return ViewPt{0, 0};
    // The point is built vertical first, as (top, left); a failed query answers (0, 0).
    return ViewPt{top, left};
}

void QXDialog::SetDialogPosition(short left, short top)
{
    HX_SetLayoutDialogPosition(gCBP, fLayoutID, left, top);
}

void QXDialog::GetDialogSize(short& width, short& height) const
{
    HX_GetLayoutDialogSize(gCBP, fLayoutID, &width, &height);
}

void QXDialog::SetDialogSize(short width, short height) const
{
    HX_SetLayoutDialogSize(gCBP, fLayoutID, width, height);
}

QXDialogEventArgs QXDialog::GetEmptyEventArgs(int32_t id) const
{
    return QXDialogEventArgs(fLayoutID, id, nullptr, false);
}

QXDialogEventArgs QXDialog::GetEmptyEventArgs(QXControl* control) const
{
    return GetEmptyEventArgs(control != nullptr ? control->GetControlID() : 0);
}

void QXDialog::SetDialogClose(bool ok)
{
    // This has an effect only while fCurrentItemHit is set during a dispatch step and is ignored
    // otherwise. Writing the OK or Cancel item into the host's item-hit value closes the dialog.
    if (fCurrentItemHit != nullptr) *fCurrentItemHit = ok ? kDialogOKItem : kDialogCancelItem;
}

// ---- Control registry ----

void QXDialog::AddControl(QXControl* control, bool owned)
{
    // Null wrappers and ids already registered are ignored. The first wrapper for an id therefore
    // stays, and a later owned wrapper is neither stored nor deleted here.
    if (control == nullptr || GetControl(control->GetControlID()) != nullptr) return;
    fControls.push_back({control, owned});
}

QXControl* QXDialog::GetControl(int32_t id) const
{
    // This is a linear search in registration order, so the first entry with the id answers, and
    // the cost grows with the number of controls.
    auto found = std::find_if(fControls.begin(), fControls.end(),
                              [id](const RegistryEntry& e) { return e.control->GetControlID() == id; });
    return found != fControls.end() ? found->control : nullptr;
}

// Each use of the macro defines a QXDialog member that returns GetTypedControl<Class>. Both
// spellings of the check-button lookup resolve to the same class.
#define QX_TYPED_LOOKUP(Name, Class)                                                                         \
    Class* QXDialog::Name(int32_t id)                                                                        \
    {                                                                                                        \
        return GetTypedControl<Class>(id);                                                                   \
    }
QX_TYPED_LOOKUP(GetCheckButtonCtrByID, QXCheckButtonCtrl)
QX_TYPED_LOOKUP(GetCheckButtonCtrlByID, QXCheckButtonCtrl)
QX_TYPED_LOOKUP(GetCheckGroupBoxCtrlByID, QXCheckGroupBoxCtrl)
QX_TYPED_LOOKUP(GetChooseClassPopupCtrlByID, QXChooseClassPopupCtrl)
QX_TYPED_LOOKUP(GetColorButtonCtrlByID, QXColorButtonCtrl)
QX_TYPED_LOOKUP(GetColorPopupCtrlByID, QXColorPopupCtrl)
QX_TYPED_LOOKUP(GetColorPopupCustomCtrlByID, QXColorPopupCustomCtrl)
QX_TYPED_LOOKUP(GetEditIntegerCtrlByID, QXEditIntegerCtrl)
QX_TYPED_LOOKUP(GetEditRealCtrlByID, QXEditRealCtrl)
QX_TYPED_LOOKUP(GetEditTextCtrlByID, QXEditTextCtrl)
QX_TYPED_LOOKUP(GetGroupBoxCtrlByID, QXGroupBoxCtrl)
QX_TYPED_LOOKUP(GetLineAttributePopupCtrlByID, QXLineAttributePopupCtrl)
QX_TYPED_LOOKUP(GetLineStylePopupCtrlByID, QXLineStylePopupCtrl)
QX_TYPED_LOOKUP(GetListBoxCtrlByID, QXListBoxCtrl)
QX_TYPED_LOOKUP(GetListBrowserCtrlByID, QXListBrowserCtrl)
QX_TYPED_LOOKUP(GetLineWeightPopupCtrlByID, QXLineWeightPopupCtrl)
QX_TYPED_LOOKUP(GetMarkerPopupCtrlByID, QXMarkerPopupCtrl)
QX_TYPED_LOOKUP(GetPatternPopupCtrlByID, QXPatternPopupCtrl)
QX_TYPED_LOOKUP(GetPictureCtrlByID, QXPictureCtrl)
QX_TYPED_LOOKUP(GetPullDownMenuCtrlByID, QXPullDownMenuCtrl)
QX_TYPED_LOOKUP(GetPushButtonCtrlByID, QXPushButtonCtrl)
QX_TYPED_LOOKUP(GetRadioButtonCtrlByID, QXRadioButtonCtrl)
QX_TYPED_LOOKUP(GetRadioGroupBoxCtrlByID, QXRadioGroupBoxCtrl)
QX_TYPED_LOOKUP(GetSliderCtrlByID, QXSliderCtrl)
QX_TYPED_LOOKUP(GetStaticTextCtrlByID, QXStaticTextCtrl)
QX_TYPED_LOOKUP(GetTabPaneCtrlByID, QXTabPaneCtrl)
QX_TYPED_LOOKUP(GetTabCtrlByID, QXTabCtrl)
QX_TYPED_LOOKUP(GetSwapPaneCtrlByID, QXSwapPaneCtrl)
QX_TYPED_LOOKUP(GetSwapCtrlByID, QXSwapCtrl)
QX_TYPED_LOOKUP(GetTreeCtrlByID, QXTreeCtrl)
QX_TYPED_LOOKUP(GetThumbnailPopupCtrlByID, QXThumbnailPopupCtrl)
#undef QX_TYPED_LOOKUP

// ---- Alerts ----

void QXDialog::AlertCritical(const TXString& text, const TXString& advice)
{
    HX_AlertCritical(gCBP, HostText(text), HostText(advice));
}

void QXDialog::AlertInform(const TXString& text, const TXString& advice, bool minorAlert)
{
    const TXString empty;
    HX_AlertInform(gCBP, HostText(text), HostText(advice), minorAlert, HostText(empty), HostText(empty),
                   HostText(empty));
}

EDialogButton QXDialog::AlertQuestion(const TXString& question, const TXString& advice,
                                      EDialogButton defaultButton, const TXString& okText,
                                      const TXString& cancelText, const TXString& customText1,
                                      const TXString& customText2)
{
    // Maps framework buttons to the host's numbering: OK is 1, Custom1 is 2, Custom2 is 3, and
    // Cancel or None is 0. For example, eDialogButtonCustom1 (3) is sent as 2.
    const short hostDefault = defaultButton == eDialogButtonOK        ? 1
                              : defaultButton == eDialogButtonCustom1 ? 2
                              : defaultButton == eDialogButtonCustom2 ? 3
                                                                      : 0;
    const TXString empty;
    const short answer = HX_AlertQuestion(
        gCBP, HostText(question), HostText(advice), hostDefault, HostText(okText), HostText(cancelText),
        HostText(customText1), HostText(customText2), HostText(empty), HostText(empty), HostText(empty));
    // The host's answer is mapped back the same way, so 0 becomes eDialogButtonCancel. Any
    // unlisted number becomes eDialogButtonNone.
    switch (answer)
    {
    case 0:
        return eDialogButtonCancel;
    case 1:
        return eDialogButtonOK;
    case 2:
        return eDialogButtonCustom1;
    case 3:
        return eDialogButtonCustom2;
    default:
        return eDialogButtonNone;
    }
}

// ---- The modal loop ----

int32_t QXDialog::RunDialogLayout(const TXString& contextualHelpID)
{
    // A layout the caller made for this run is run as it is; building a second
    // one would leave the first behind in the host.
    const bool madeForThisRun = fLayoutID != 0 && !fLayoutRun;
    // If the layout was already run or never made, CreateDialogLayout builds a new one. When that
    // build fails, the method answers 0 before anything is shown.
    if (!madeForThisRun && !CreateDialogLayout()) return 0;
    // This catches a CreateDialogLayout that returns true yet leaves the layout id at 0.
    if (fLayoutID == 0) return 0;
    // Cleared before the run so that control events arriving before set-up finishes are dropped by
    // the default case.
    fSetUpDone = false;
    if (!HX_VerifyLayout(gCBP, fLayoutID)) return 0;
    // The layout is marked as run before the loop starts, so any later RunDialogLayout builds a
    // fresh layout even if this run fails.
    fLayoutRun = true;
    return QXFC::SDK().RunLayoutDialog(fLayoutID, &QXDialog::DialogEventHandler, this,
                                       contextualHelpID.GetCharPtr());
}

void QXDialog::DialogEventHandler(int32_t dialogID, int32_t& itemHit, void* data, void* userData)
{
    auto* dialog = static_cast<QXDialog*>(userData);
    // A null user pointer, or an event carrying a different layout id, is ignored, so the shared
    // static callback reaches only the matching dialog.
    if (dialog != nullptr && dialog->GetControlID() == dialogID)
        dialog->LocalDialogEventHandler(itemHit, data);
}

void QXDialog::LocalDialogEventHandler(int32_t& itemHit, void* data)
{
    switch (itemHit)
    {
    case kDialogSetupEvent:
        OnSetUpEvent();
        // The flag is set only after the set-up hook, so control events raised during set-up are
        // not routed. UpdateStep then runs once to bring the UI and the OK button up to date.
        fSetUpDone = true;
        UpdateStep();
        break;
    case kDialogSetdownEvent:
        OnSetDownEvent();
        // Panes receive set-down after the dialog's own hook.
        for (QXTabPaneCtrl* pane : fTabPanes)
            pane->OnSetDownEvent();
        fSetUpDone = false;
        break;
    case kDialogOKItem:
        // Controls are read back before the hit is cleared, so the OK hook sees current values.
        // Resetting the hit to 0 keeps the dialog open unless the hook writes OK back.
        UpdateData(false);
        itemHit = 0; // stays open unless the hook closes it
        // If a field held no number, the saving and the hook are skipped and the dialog stays
        // open, with fCurrentItemHit still null.
        if (RefuseFieldWithoutNumber()) break;
        fCurrentItemHit = &itemHit;
        // Column widths are saved on both OK and Cancel, before the hook can close the dialog.
        SaveListBrowserColumnSavedSets();
        OnDefaultButtonEvent();
        fCurrentItemHit = nullptr;
        break;
    case kDialogCancelItem:
        fCurrentItemHit = &itemHit;
        // Unlike OK, Cancel clears the hit without reading back or checking fields. The dialog
        // then closes only if OnCancelButtonEvent writes an item back, which the default does.
        itemHit = 0;
        SaveListBrowserColumnSavedSets();
        OnCancelButtonEvent();
        fCurrentItemHit = nullptr;
        break;
    default:
        // Control events that arrive before set-up finishes, and a hit of INT32_MIN, are dropped
        // without running UpdateStep.
        if (!fSetUpDone || itemHit == INT32_MIN) return;
        ControlEvent(itemHit, data);
        UpdateStep();
        break;
    }
}

void QXDialog::ControlEvent(int32_t& itemHit, void* data)
{
    // A negative hit is turned into a positive id, and its sign is passed to the event args as a
    // flag: -12 becomes id 12 with the flag true. INT32_MIN never reaches this point, so the
    // negation cannot overflow.
    const int32_t id = itemHit < 0 ? -itemHit : itemHit;
    QXDialogEventArgs args(GetControlID(), id, data, itemHit < 0);
    // A list browser sees the event first so it can follow a drop before the selection info is
    // updated and the values are read back.
    if (auto* list = dynamic_cast<QXListBrowserCtrl*>(GetControl(id))) list->FollowDrop(args);
    UpdateSelectionInfo(id, args);
    // Every control event reads all bindings back, so the bound variables track the controls while
    // the dialog is open.
    UpdateData(false);
    if (QXControl* control = GetControl(id)) OnControlEvent(control);
    // The item-hit pointer is set only around dispatch. SetDialogClose therefore works from
    // OnBeforeDispatchEvent and DispatchEvent handlers, but not from OnControlEvent, which runs
    // earlier.
    fCurrentItemHit = &itemHit;
    OnBeforeDispatchEvent(id, args);
    DispatchEvent(id, args);
    // Ids below 3 are not forwarded to tab panes.
    if (id >= 3)
        for (QXTabPaneCtrl* pane : fTabPanes)
            pane->DispatchEvent(id, args);
    fCurrentItemHit = nullptr;
}

void QXDialog::UpdateStep()
{
    OnUpdateUI();
    if (fTabPanes.empty()) return;
    // OK stays enabled only if every pane allows it. Once one pane refuses, the remaining panes
    // still get OnUpdateUI but are no longer asked. Without panes, the button state is left to
    // OnUpdateUI.
    bool canEnableOK = true;
    for (QXTabPaneCtrl* pane : fTabPanes)
    {
        pane->OnUpdateUI();
        if (canEnableOK) canEnableOK = pane->CanEnableOK();
    }
    EnableDefaultButton(canEnableOK);
}

void QXDialog::OnSetUpEvent()
{
    // The geometry is zeroed before the read, so an empty rectangle afterwards means nothing was
    // saved and the dialog keeps its layout position and size.
    fSavedGeometry = ViewRect{0, 0, 0, 0};
    UpdateSavedSettings(true);
    if (!fSavedGeometry.IsEmpty())
    {
        SetDialogPosition(fSavedGeometry.left, fSavedGeometry.top);
        // The size is derived from the saved rectangle. For example, left 100, top 50, right 500,
        // bottom 350 gives a width of 400 and a height of 300.
        SetDialogSize(static_cast<short>(fSavedGeometry.right - fSavedGeometry.left),
                      static_cast<short>(fSavedGeometry.bottom - fSavedGeometry.top));
    }
    for (QXTabPaneCtrl* pane : fTabPanes)
        pane->OnSetUpEvent();
    OnInitializeContent();
    // With panes, content set-up runs for the dialog first and then each pane, and data-exchange
    // set-up follows the same order. The final UpdateData(true) then pushes every binding into the
    // controls.
    if (!fTabPanes.empty())
    {
        for (QXTabPaneCtrl* pane : fTabPanes)
            pane->OnInitializeContent();
        OnDDXInitialize();
        for (QXTabPaneCtrl* pane : fTabPanes)
            pane->OnDDXInitialize();
    }
    else
        OnDDXInitialize();
    UpdateData(true);
}

void QXDialog::OnSetDownEvent()
{
    // Saving settings is the only default set-down work, so an override that skips this base call
    // does not store the geometry.
    UpdateSavedSettings(false);
}

void QXDialog::OnDefaultButtonEvent()
{
    // The default OK and Cancel hooks write their own item back, which closes the dialog. An
    // override that skips the base call leaves the hit at 0, so the dialog stays open.
    if (fCurrentItemHit != nullptr) *fCurrentItemHit = kDialogOKItem;
}

void QXDialog::OnCancelButtonEvent()
{
    if (fCurrentItemHit != nullptr) *fCurrentItemHit = kDialogCancelItem;
}
} // namespace QXFC::QXUI
