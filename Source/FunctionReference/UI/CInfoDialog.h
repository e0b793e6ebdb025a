// A window of message lines with a title of the caller's: the exports show
// what they report in it.
#pragma once

#include "Framework/UI/QXDialog.h"

#include <vector>

namespace KXFR::UI
{
class CInfoDialog : public QXFC::QXUI::QXDialog
{
public:
    CInfoDialog(const TXString& title, const std::vector<TXString>& lines);
    ~CInfoDialog() override = default;

    // Every line followed by CR LF; empty without lines.
    static TXString JoinLines(const std::vector<TXString>& lines);

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void OnSetUpEvent() override;
    void DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs& args) override;

private:
    TXString fText;
    TXString fTitle;
    std::vector<TXString> fLines;
};
} // namespace KXFR::UI
