/*
 * Shows the caller's message lines in layout 22001 under the caller's title. OnInitializeContent
 * joins the lines into the text bound to item 4, and OnSetUpEvent sets the title.
 */
#include "CInfoDialog.h"

namespace KXFR::UI
{
namespace
{
constexpr short kInfoLayout = 22001;
constexpr int32_t kMessagesText = 4;
} // namespace

CInfoDialog::CInfoDialog(const TXString& title, const std::vector<TXString>& lines)
    : fTitle(title), fLines(lines)
{
}

TXString CInfoDialog::JoinLines(const std::vector<TXString>& lines)
{
    TXString text;
    for (const TXString& line : lines)
        text << line << "\r\n";
    return text;
}

bool CInfoDialog::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kInfoLayout);
}

void CInfoDialog::OnInitializeContent()
{
    QXDialog::OnInitializeContent();
    fText = JoinLines(fLines);
}

void CInfoDialog::OnDDXInitialize()
{
    ClearDDX();
    AddDDX_EditText(kMessagesText, &fText, true);
}

void CInfoDialog::OnUpdateUI()
{
    QXDialog::OnUpdateUI();
}

void CInfoDialog::OnSetUpEvent()
{
    QXDialog::OnSetUpEvent();
    SetDialogTitle(fTitle);
}

void CInfoDialog::DispatchEvent(int32_t, QXFC::QXUI::QXDialogEventArgs&)
{
}
} // namespace KXFR::UI
