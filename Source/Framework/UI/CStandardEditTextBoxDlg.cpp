/*
 * Builds a small dialog with a label above an edit field, OK and Cancel. The constructors only
 * store texts and sizes, with the sizes clamped to short range. CreateDialogLayout creates the
 * host controls. OnDDXInitialize binds the edit field to fValue. DispatchEvent undoes typing while
 * the dialog is read-only. OnUpdateUI keeps the default button off while the value is empty,
 * unless empty results are allowed.
 */
#include "CStandardEditTextBoxDlg.h"

#include <limits>

namespace QXFC::QXUI
{
namespace
{
// Clamps before narrowing, so a large width does not wrap to a negative short: 40000 becomes
// 32767, while 35 stays 35.
short FieldSize(uint32_t value)
{
    return static_cast<short>(std::min<uint32_t>(value, std::numeric_limits<short>::max()));
}
} // namespace

// Delegates with a field 35 wide and 1 high.
CStandardEditTextBoxDlg::CStandardEditTextBoxDlg(const TXString& title, const TXString& label,
                                                 const TXString& value, const TXString& okText,
                                                 const TXString& cancelText)
    : CStandardEditTextBoxDlg(title, label, value, 35, 1, okText, cancelText)
{
}

CStandardEditTextBoxDlg::CStandardEditTextBoxDlg(const TXString& title, const TXString& label,
                                                 const TXString& value, uint32_t width, uint32_t height,
                                                 const TXString& okText, const TXString& cancelText)
    : fTitle(title), fLabel(label), fWidth(FieldSize(width)), fHeight(FieldSize(height)), fOKText(okText),
      fCancelText(cancelText), fValue(value), fInitialValue(value)
{
}

bool CStandardEditTextBoxDlg::CreateDialogLayout()
{
    if (!CreateDialog(fTitle, fOKText, fCancelText, false, false, false)) return false;
    if (!fLabelCtrl.CreateControl(this, fLabel, -1)) return false;
    // fWidth and fHeight already went through FieldSize, so these casts cannot change their
    // values.
    if (!fEditCtrl.CreateControl(this, fValue, static_cast<short>(fWidth), static_cast<short>(fHeight)))
        return false;
    AddFirstGroupControl(&fLabelCtrl);
    // The edit field goes directly below the label, with zero offsets.
    AddBelowControl(&fLabelCtrl, &fEditCtrl, 0, 0);
    return true;
}

void CStandardEditTextBoxDlg::OnDDXInitialize()
{
    ClearDDX(); // each run binds afresh
    AddDDX_EditText(kEditID, &fValue, false, TXString());
}

void CStandardEditTextBoxDlg::OnSetUpEvent()
{
    QXDialog::OnSetUpEvent();
}

void CStandardEditTextBoxDlg::DispatchEvent(int32_t id, QXDialogEventArgs&)
{
    // Acts only on edit-field events, and only when read-only: fValue is put back to the value
    // given at construction before UpdateData(true) runs.
    if (id != kEditID || !fReadOnly) return;
    fValue = fInitialValue;
    UpdateData(true);
}

void CStandardEditTextBoxDlg::OnUpdateUI()
{
    // Reads fValue, the string bound by OnDDXInitialize; an empty value disables the default
    // button.
    if (!fAllowEmptyResult) EnableDefaultButton(fValue.GetLength() > 0);
}
} // namespace QXFC::QXUI
