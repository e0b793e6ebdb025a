// A ready-made dialog that asks for one line (or a few lines) of text: a
// title, a label above an edit field, and OK and Cancel buttons with texts of
// the caller's choice. Run it with RunDialogLayout; on 1 read GetValue.
#pragma once

#include "Framework/UI/QXDialog.h"
#include "Framework/UI/QXTextCtrls.h"

namespace QXFC::QXUI
{
class CStandardEditTextBoxDlg : public QXDialog
{
public:
    static constexpr int32_t kLabelID = 4;
    static constexpr int32_t kEditID = 5;

    CStandardEditTextBoxDlg(const TXString& title, const TXString& label, const TXString& value,
                            const TXString& okText, const TXString& cancelText);
    CStandardEditTextBoxDlg(const TXString& title, const TXString& label, const TXString& value,
                            uint32_t width, uint32_t height, const TXString& okText,
                            const TXString& cancelText);

    void SetReadOnly(bool readOnly) { fReadOnly = readOnly; }
    void SetAllowEmptyResult(bool allow) { fAllowEmptyResult = allow; }
    TXString GetValue() const { return fValue; }

protected:
    bool CreateDialogLayout() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void OnSetUpEvent() override;
    void DispatchEvent(int32_t id, QXDialogEventArgs& args) override;

private:
    QXStaticTextCtrl fLabelCtrl{kLabelID};
    QXEditTextCtrl fEditCtrl{kEditID};
    bool fReadOnly = false;
    bool fAllowEmptyResult = false;
    TXString fTitle;
    TXString fLabel;
    int32_t fWidth = 35;
    int32_t fHeight = 1;
    TXString fOKText;
    TXString fCancelText;
    TXString fValue;
    TXString fInitialValue;
};
} // namespace QXFC::QXUI
