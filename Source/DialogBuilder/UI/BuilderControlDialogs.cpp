/*
 * Bridges the control model to this folder's dialogs: each Run method builds a dialog from the
 * control's data, runs it, and copies the edited values back only when the user leaves with OK.
 * InstallControlDialogs registers one shared instance with the model, and only if no other dialogs
 * are registered yet.
 */
#include "BuilderControlDialogs.h"

#include "CCommonSettingsDialog.h"
#include "CListBrowserPresDlg.h"
#include "CListPresDlg.h"
#include "DialogTexts.h"

namespace DialogBuilder::UI
{
bool CBuilderControlDialogs::RunCommonSettings(Controls::CCommonControl& definition,
                                               Controls::CControlData& data)
{
    // The dialog edits its own copy; `data` stays untouched unless the layout is made and OK is
    // chosen.
    CCommonSettingsDialog dialog(&definition, data);
    if (!dialog.CreateDialogLayout()) return false;
    if (dialog.RunDialogLayout("DBShowCommonSettings") != kDialogOKItem) return false;
    dialog.GetData(data);
    return true;
}

bool CBuilderControlDialogs::RunListPresentation(Controls::CControlData& data, const TXString& helpID)
{
    CListPresDlg dialog(data);
    if (dialog.RunDialogLayout(helpID) != kDialogOKItem) return false;
    dialog.GetData(data);
    return true;
}

bool CBuilderControlDialogs::RunListBrowserPresentation(Controls::CControlData& data, const TXString& helpID)
{
    CListBrowserPresDlg dialog(data);
    if (dialog.RunDialogLayout(helpID) != kDialogOKItem) return false;
    dialog.GetData(data);
    return true;
}

bool CBuilderControlDialogs::RunEditText(const TXString& title, const TXString& prompt, TXString& text,
                                         const TXString& helpID)
{
    return AskText(title, prompt, "OK", "Cancel", helpID, text);
}

void InstallControlDialogs()
{
    // The static instance lives to the end of the program, so the pointer handed to the model
    // stays valid. Repeated calls keep whichever dialogs were registered first.
    static CBuilderControlDialogs sDialogs;
    if (Controls::GetControlDialogs() == nullptr) Controls::SetControlDialogs(&sDialogs);
}
} // namespace DialogBuilder::UI
