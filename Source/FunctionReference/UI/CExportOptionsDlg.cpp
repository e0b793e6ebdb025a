/*
 * Builds the four-button export choice window in code: the captions come from string list 11103,
 * the buttons are stacked in one column with matching right edges, and a click records that
 * button's choice and closes the window.
 */
#include "CExportOptionsDlg.h"

#include "UIStrings.h"

namespace KXFR::UI
{
namespace
{
constexpr short kOptionsStrings = 11103;
} // namespace

CExportOptionsDlg::CExportOptionsDlg() = default;

bool CExportOptionsDlg::CreateDialogLayout()
{
    if (!CreateDialog(LoadString(kOptionsStrings, 1), LoadString(kOptionsStrings, 2), TXString(), true, false,
                      false))
        return false;
    // Captions 3 to 6 of the list go to buttons 0 to 3. If any button fails to be created, the
    // layout stops and returns false.
    for (short i = 0; i < 4; ++i)
        if (!fButtons[i].CreateControl(this, LoadString(kOptionsStrings, static_cast<short>(3 + i))))
            return false;
    AddFirstGroupControl(&fButtons[0]);
    for (int i = 1; i < 4; ++i)
        AddBelowControl(&fButtons[i - 1], &fButtons[i], 0, 0);
    for (QXFC::QXUI::QXPushButtonCtrl& button : fButtons)
        button.AlignRightEdge(1, QXFC::QXUI::eControlAlignModeResize);
    return true;
}

void CExportOptionsDlg::OnDDXInitialize()
{
}

void CExportOptionsDlg::OnUpdateUI()
{
    QXDialog::OnUpdateUI();
}

void CExportOptionsDlg::OnSetUpEvent()
{
    QXDialog::OnSetUpEvent();
}

void CExportOptionsDlg::DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs&)
{
    // Button IDs 3 to 6 map to choices 0 to 3. For example, ID 5 gives 2, kWikiFunctionReference.
    // Every other ID is ignored.
    if (id >= kFirstButton && id < kFirstButton + 4) Choose(id - kFirstButton);
}

void CExportOptionsDlg::Choose(int32_t choice)
{
    fChoice = choice;
    SetDialogClose(true);
}
} // namespace KXFR::UI
