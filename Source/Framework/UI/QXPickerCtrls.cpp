/*
 * Wraps four host controls: a slider, a picture, a class popup and an image popup. Each
 * CreateControl builds the host or SDK control and then returns the result of
 * QXControl::CreateControl. The other methods first look up the dialog's layout id; without one,
 * setters do nothing and getters return 0 or -1. For the image popup, indexes are raised by one on
 * the way to the host and lowered by one on the way back, so callers count from 0.
 */
#include "QXPickerCtrls.h"

#include "Framework/Base/TXStringOut.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/UI/QXDialog.h"
#include "Quadrix/ISDK.h"

namespace QXFC::QXUI
{
namespace
{
// The control kind that QXSliderCtrl::CreateControl passes to HX_CreateControl.
constexpr int32_t kSliderKind = 3;
// Compared with the object's type to tell whether a named object is a class.
constexpr short kClassObjectType = 94;
} // namespace

QXSliderCtrl::~QXSliderCtrl() = default;
QXPictureCtrl::~QXPictureCtrl() = default;
QXChooseClassPopupCtrl::~QXChooseClassPopupCtrl() = default;
QXThumbnailPopupCtrl::~QXThumbnailPopupCtrl() = default;

// ---- Slider ----

bool QXSliderCtrl::CreateControl(QXDialog* dialog, int32_t initial)
{
    if (dialog == nullptr) return false;
    const TXString empty;
    // The slider gets no text; `initial` is handed over as its starting value.
    HX_CreateControl(gCBP, dialog->GetControlID(), GetControlID(), kSliderKind, HostText(empty), initial);
    return QXControl::CreateControl(dialog);
}

int32_t QXSliderCtrl::GetSliderValue() const
{
    // Stays 0 when there is no layout id or the host writes nothing.
    int32_t value = 0;
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_GetControlData(gCBP, dialog, GetControlID(), &value);
    return value;
}

void QXSliderCtrl::SetSliderValue(int32_t value)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog)) HX_SetControlData(gCBP, dialog, GetControlID(), value);
}

void QXSliderCtrl::SetSliderLiveUpdate(bool liveUpdate)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        QXFC::SDK().SetSliderLiveUpdate(dialog, GetControlID(), liveUpdate);
}

// ---- Picture ----

bool QXPictureCtrl::CreateControl(QXDialog* dialog, const TXString& path)
{
    if (dialog == nullptr) return false;
    QXFC::SDK().CreateImageControl(dialog->GetControlID(), GetControlID(), 0, 0, path);
    return QXControl::CreateControl(dialog);
}

bool QXPictureCtrl::CreateControl(QXDialog* dialog, int width, int height)
{
    if (dialog == nullptr) return false;
    QXFC::SDK().CreatePictureBox(dialog->GetControlID(), GetControlID(), width, height, false);
    return QXControl::CreateControl(dialog);
}

void QXPictureCtrl::SetImage(const TXString& path)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        QXFC::SDK().SetImageControlPath(dialog, GetControlID(), path);
}

void QXPictureCtrl::SetImage(const QXCOMPtr<Quadrix::UI::IIcon>& icon)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        QXFC::SDK().SetImageControlIcon(dialog, GetControlID(), icon.Get());
}

// ---- Class popup ----

bool QXChooseClassPopupCtrl::CreateControl(QXDialog* dialog, short width)
{
    if (dialog == nullptr) return false;
    QXFC::SDK().CreateClassPullDownMenu(dialog->GetControlID(), GetControlID(), width);
    return QXControl::CreateControl(dialog);
}

short QXChooseClassPopupCtrl::GetSelectedIndex() const
{
    // Stays -1 when there is no layout id or the host writes nothing.
    short index = -1;
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_GetSelectedChoiceIndex(gCBP, dialog, GetControlID(), &index);
    return index;
}

void QXChooseClassPopupCtrl::SelectIndex(uint32_t index)
{
    // The index is narrowed to int16_t, so it must fit that range to select the intended choice.
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        QXFC::SDK().SelectChoice(dialog, GetControlID(), static_cast<int16_t>(index), true);
}

void QXChooseClassPopupCtrl::GetSelectedClass(TXString& out) const
{
    int32_t dialog = 0;
    // `out` is left as it was when there is no layout id.
    if (!GetDialogLayoutID(dialog)) return;
    int16_t index = -1;
    QXFC::SDK().GetSelectedChoiceIndex(dialog, GetControlID(), index);
    TXStringOut text(out);
    QXFC::SDK().GetChoiceText(dialog, GetControlID(), index, text);
}

void QXChooseClassPopupCtrl::InsertProposedClass(const TXString& name)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        QXFC::SDK().InsertProposedClassOrLayerItem(dialog, GetControlID(), name, "");
}

void QXChooseClassPopupCtrl::SetSelectedClass(const TXString& name)
{
    int32_t dialog = 0;
    if (!GetDialogLayoutID(dialog)) return;
    TQObjectHandle object = QXFC::SDK().GetNamedObject(name);
    // Counts as an existing class only when the name resolves to an object whose type is
    // kClassObjectType; a null handle or any other type does not.
    const bool classExists = object != nullptr && QXFC::SDK().GetObjectTypeN(object) == kClassObjectType;
    int16_t index = -1;
    QXFC::SDK().GetChoiceIndex(dialog, GetControlID(), name, index);
    // Read as uint16_t, the value is 65535 exactly when the index is -1, meaning the popup does
    // not list the name. The class is proposed only when it is missing from both the drawing and
    // the popup, and the index is then looked up again.
    if (!classExists && static_cast<uint16_t>(index) == 65535)
    {
        InsertProposedClass(name);
        QXFC::SDK().GetChoiceIndex(dialog, GetControlID(), name, index);
    }
    // A negative index, for example one still -1 after the second lookup, leaves the selection
    // unchanged.
    if (index >= 0) QXFC::SDK().SelectChoice(dialog, GetControlID(), index, true);
}

// ---- Image popup ----

bool QXThumbnailPopupCtrl::CreateControl(QXDialog* dialog)
{
    if (dialog == nullptr) return false;
    QXFC::SDK().CreateThumbnailPopup(dialog->GetControlID(), GetControlID());
    return QXControl::CreateControl(dialog);
}

void QXThumbnailPopupCtrl::AddImage(intptr_t object)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_InsertImagePopupObjectItem(gCBP, dialog, GetControlID(), AsObject(object));
}

void QXThumbnailPopupCtrl::AddImageFromResource(int32_t list, uint32_t index)
{
    // Passed as index + 1, so the caller's 0 becomes the host's 1.
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_InsertImagePopupResource(gCBP, dialog, GetControlID(), list, index + 1);
}

void QXThumbnailPopupCtrl::RemoveAllImages()
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_RemoveAllImagePopupItems(gCBP, dialog, GetControlID());
}

bool QXThumbnailPopupCtrl::RemoveItem(uint32_t index)
{
    int32_t dialog = 0;
    // False when there is no layout id or when the host returns 0. The 0-based index becomes the
    // host's 1-based short.
    return GetDialogLayoutID(dialog) &&
           HX_RemoveImagePopupItem(gCBP, dialog, GetControlID(), static_cast<short>(index + 1)) != 0;
}

bool QXThumbnailPopupCtrl::SelectItem(uint32_t index)
{
    int32_t dialog = 0;
    return GetDialogLayoutID(dialog) &&
           HX_SetImagePopupSelectedItem(gCBP, dialog, GetControlID(), static_cast<short>(index + 1)) != 0;
}

bool QXThumbnailPopupCtrl::SelectItem(intptr_t object)
{
    int32_t dialog = 0;
    if (!GetDialogLayoutID(dialog)) return false;
    const short index = HX_GetImagePopupObjectItemIndex(gCBP, dialog, GetControlID(), AsObject(object));
    // A host index of 0 or one above the item count means the object is not an item. The method
    // then returns false without touching the selection.
    if (index == 0 || index > HX_GetNumImagePopupItems(gCBP, dialog, GetControlID())) return false;
    return HX_SetImagePopupSelectedItem(gCBP, dialog, GetControlID(), index) != 0;
}

int32_t QXThumbnailPopupCtrl::GetObjectItemIndex(intptr_t object) const
{
    int32_t dialog = 0;
    if (!GetDialogLayoutID(dialog)) return -1;
    // Lowering the host's 1-based answer by one turns its 0 for "not found" into -1.
    return HX_GetImagePopupObjectItemIndex(gCBP, dialog, GetControlID(), AsObject(object)) - 1;
}

int32_t QXThumbnailPopupCtrl::GetItemsCount() const
{
    int32_t dialog = 0;
    // 0 when there is no layout id.
    return GetDialogLayoutID(dialog) ? HX_GetNumImagePopupItems(gCBP, dialog, GetControlID()) : 0;
}

intptr_t QXThumbnailPopupCtrl::GetItemObject(uint32_t index) const
{
    int32_t dialog = 0;
    if (!GetDialogLayoutID(dialog)) return 0;
    return HX_GetImagePopupObject(gCBP, dialog, GetControlID(), static_cast<short>(index + 1));
}

int32_t QXThumbnailPopupCtrl::GetSelectedItemIndex() const
{
    int32_t dialog = 0;
    if (!GetDialogLayoutID(dialog)) return -1;
    // -1 when there is no layout id, and also when the host reports 0.
    return HX_GetImagePopupSelectedItem(gCBP, dialog, GetControlID()) - 1;
}

intptr_t QXThumbnailPopupCtrl::GetSelectedItem() const
{
    int32_t dialog = 0;
    if (!GetDialogLayoutID(dialog)) return 0;
    // The selected index is passed straight through, because both host calls count from 1.
    return HX_GetImagePopupObject(gCBP, dialog, GetControlID(),
                                  HX_GetImagePopupSelectedItem(gCBP, dialog, GetControlID()));
}
} // namespace QXFC::QXUI
