/*
 * Shows the current layer's control-ID constants in one read-only text field, switchable between
 * #define and enumeration form. ShowForCurrentLayer asks the QXFC exporter for both texts, then
 * builds and runs the dialog. The two radio buttons and any edit in the field all go through Show,
 * which sets the choice flags and the shown text together.
 */
#include "CCPPCtrlConstantsDlg.h"

#include "DialogBuilder/Library/QXFCExporter/QXFCExporter.h"

namespace DialogBuilder::Library::UI
{
// A null text becomes empty. The field starts with the define text because fDefineChoice starts
// true.
CCPPCtrlConstantsDlg::CCPPCtrlConstantsDlg(const char* defineText, const char* enumText)
    : fShownText(defineText != nullptr ? defineText : ""),
      fDefineText(defineText != nullptr ? defineText : ""), fEnumText(enumText != nullptr ? enumText : "")
{
}

CCPPCtrlConstantsDlg::~CCPPCtrlConstantsDlg() = default;

void CCPPCtrlConstantsDlg::ShowForCurrentLayer()
{
    TXString defines;
    TXString enums;
    // Both texts come from one exporter call; if it refuses the layout, no dialog is shown.
    if (!QXFCExporter::CQXFCExporter().CPPCtrlIDTexts(defines, enums)) return;
    CCPPCtrlConstantsDlg dialog(defines.GetCharPtr(), enums.GetCharPtr());
    if (dialog.CreateDialogLayout()) dialog.RunDialogLayout("QXFCExporterShowCPPCtrlIDs");
}

bool CCPPCtrlConstantsDlg::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kLayoutID);
}

void CCPPCtrlConstantsDlg::OnDDXInitialize()
{
    AddDDX_RadioButton(kDefineChoice, &fDefineChoice, TXString());
    AddDDX_RadioButton(kEnumChoice, &fEnumChoice, TXString());
    AddDDX_EditText(kText, &fShownText, true, TXString());
}

void CCPPCtrlConstantsDlg::OnUpdateUI()
{
    QXDialog::OnUpdateUI();
}

void CCPPCtrlConstantsDlg::OnSetUpEvent()
{
    QXDialog::OnSetUpEvent();
}

void CCPPCtrlConstantsDlg::Show(bool defines)
{
    // The two flags are always set as opposites, so exactly one radio button is chosen, and the
    // shown text is always the copy of the matching text kept at construction.
    fDefineChoice = defines;
    fEnumChoice = !defines;
    fShownText = defines ? fDefineText : fEnumText;
    // Runs after the members change, so the DDX-bound controls and the members agree again.
    UpdateData(true);
}

void CCPPCtrlConstantsDlg::DispatchEvent(int32_t controlID, QXFC::QXUI::QXDialogEventArgs&)
{
    switch (controlID)
    {
    case kDefineChoice:
        Show(true);
        break;
    case kEnumChoice:
        Show(false);
        break;
    case kText:
        // The field only shows the constants: an edit gives way to the chosen text.
        Show(fDefineChoice);
        break;
    default:
        break;
    }
}
} // namespace DialogBuilder::Library::UI
