/*
 * Edits a version text through a pull-down of majors and a minor edit box. The constructor splits
 * the text into major, minor and maintenance and maps the major to a row, one lower when no empty
 * row leads the list. OnDDXInitialize binds the row and the minor, and GetVersion joins them back
 * with the opened maintenance digit.
 */
#include "CVersionDlg.h"

#include "UIStrings.h"

#include "Framework/Tools/TXStringExt.h"
#include "Framework/UI/QXListCtrls.h"

namespace KXFR::UI
{
namespace
{
constexpr short kVersionLayout = 22005;
constexpr short kVersionStrings = 22005;
constexpr int32_t kVersionMajorPopup = 5;
constexpr int32_t kVersionMinorEdit = 7;
constexpr int32_t kMajorCount = 19;
constexpr int32_t kFirstYearBase = 1995; // majors from 8 on are named by their release year

// The value of the digit at `index`; 0 for anything but a digit.
int32_t DigitAt(const TXString& text, uint32_t index)
{
    const char c = text[index];
    return QXFC::Tools::TXStringExt::IsDigit(c) ? c - '0' : 0;
}

// Rows are named by range with different prefixes: major 1 alone, 2 to 7 by number, 8 to 13 and 14
// on by year, so 8 gives 2003 and 14 gives 2009.
TXString MajorRowText(int32_t major)
{
    TXString text;
    if (major == 1)
        text = LoadString(kVersionStrings, 15);
    else if (major <= 7)
        text.Format("%s %d", LoadString(kVersionStrings, 16).GetCharPtr(), major);
    else if (major <= 13)
        text.Format("%s %d", LoadString(kVersionStrings, 17).GetCharPtr(), major + kFirstYearBase);
    else
        text.Format("%s %d", LoadString(kVersionStrings, 18).GetCharPtr(), major + kFirstYearBase);
    return text;
}
} // namespace

CVersionDlg::CVersionDlg(const TXString& version, bool allowNone)
    : fMajorRow(allowNone ? 0 : -1), fAllowNone(allowNone), fOpened(version)
{
    const uint32_t n = version.GetLength();
    // An empty text keeps the initial row: the empty row with allowNone, none otherwise.
    if (n != 0)
    {
        // Everything before the last two characters is the major: "1320" gives major 13, minor 2,
        // maintenance 0, so row 13 with allowNone and 12 without. Texts of two characters or fewer
        // have major 0.
        const int32_t major = n > 2 ? version.Mid(0, n - 2).atoi() : 0;
        if (n >= 2) fMinor = DigitAt(version, n - 2);
        fMaintenance = DigitAt(version, n - 1);
        const int32_t row = allowNone ? major : major - 1;
        const int32_t lastRow = allowNone ? kMajorCount : kMajorCount - 1;
        // A major with no row in the list leaves -1.
        fMajorRow = row >= 0 && row <= lastRow ? static_cast<short>(row) : -1;
    }
    fOpenedRow = fMajorRow;
    fOpenedMinor = fMinor;
}

int32_t CVersionDlg::Major() const
{
    return fAllowNone ? fMajorRow : fMajorRow + 1;
}

TXString CVersionDlg::GetVersion() const
{
    // Unchanged choices give back the opened text exactly, whatever its form.
    if (fMajorRow == fOpenedRow && fMinor == fOpenedMinor) return fOpened;
    if (Major() <= 0) return TXString(); // the empty row, or no row
    TXString text;
    // The major is printed in full, then the minor and the kept maintenance digit: major 13, minor
    // 2, maintenance 0 give "1320".
    text.Format("%d%.1d%d", Major(), fMinor, fMaintenance);
    return text;
}

bool CVersionDlg::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kVersionLayout);
}

void CVersionDlg::OnInitializeContent()
{
    QXDialog::OnInitializeContent();
    QXFC::QXUI::QXPullDownMenuCtrl* popup = GetPullDownMenuCtrlByID(kVersionMajorPopup);
    if (popup == nullptr) return;
    popup->Clear();
    using QXFC::QXUI::QXChoiceListCtrl;
    if (fAllowNone) popup->AddItem(TXString(), QXChoiceListCtrl::kAtEnd, 0);
    for (int32_t major = 1; major <= kMajorCount; ++major)
        popup->AddItem(MajorRowText(major), QXChoiceListCtrl::kAtEnd, major);
}

void CVersionDlg::OnDDXInitialize()
{
    ClearDDX();
    AddDDX_PulldownMenu(kVersionMajorPopup, &fMajorRow);
    AddDDX_EditInteger(kVersionMinorEdit, &fMinor);
}

void CVersionDlg::OnUpdateUI()
{
    QXDialog::OnUpdateUI();
    // The minor is one digit of the version text.
    EnableDefaultButton(fMinor >= 0 && fMinor <= 9);
}

void CVersionDlg::DispatchEvent(int32_t, QXFC::QXUI::QXDialogEventArgs&)
{
}
} // namespace KXFR::UI
