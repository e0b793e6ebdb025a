/*
 * Runs the two prompts the builder's dialogs share: a one-line text entry and a question.
 */
#include "DialogTexts.h"

#include "Framework/UI/CStandardEditTextBoxDlg.h"

namespace DialogBuilder::UI
{
bool AskText(const TXString& title, const TXString& prompt, const TXString& okText,
             const TXString& cancelText, const TXString& helpID, TXString& value)
{
    // The entry opens with the caller's value; on cancel, `value` keeps that text.
    QXFC::QXUI::CStandardEditTextBoxDlg dialog(title, prompt, value, okText, cancelText);
    if (dialog.RunDialogLayout(helpID) != kDialogOKItem) return false;
    value = dialog.GetValue();
    return true;
}

bool Confirm(const TXString& question)
{
    using QXFC::QXUI::QXDialog;
    const TXString empty;
    // Only the answer eDialogButtonOK counts as yes; the other texts of the alert are left empty.
    return QXDialog::AlertQuestion(question, empty, QXFC::QXUI::eDialogButtonNone, empty, empty, empty,
                                   empty) == QXFC::QXUI::eDialogButtonOK;
}
} // namespace DialogBuilder::UI
