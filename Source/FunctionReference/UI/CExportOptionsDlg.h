// The four choices of the HTML reference export, one button each, built in
// code; a button closes the window with its choice.
#pragma once

#include "Framework/UI/QXButtonCtrls.h"
#include "Framework/UI/QXDialog.h"

#include <cstdint>

namespace KXFR::UI
{
class CExportOptionsDlg : public QXFC::QXUI::QXDialog
{
public:
    enum EChoice : int32_t
    {
        kHtml = 0,
        kWiki = 1,
        kWikiFunctionReference = 2,
        kPython = 3,
    };

    CExportOptionsDlg();
    ~CExportOptionsDlg() override = default;

    // The choice of the button that closed the window; 0 until one did.
    int32_t GetResult() const { return fChoice; }

    void ButtonHtmlClicked() { Choose(kHtml); }
    void ButtonWikiClicked() { Choose(kWiki); }
    void ButtonWikiFunctionReferenceClicked() { Choose(kWikiFunctionReference); }
    void ButtonPythonClicked() { Choose(kPython); }

protected:
    bool CreateDialogLayout() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void OnSetUpEvent() override;
    void DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs& args) override;

private:
    void Choose(int32_t choice);

    static constexpr int32_t kFirstButton = 3;
    QXFC::QXUI::QXPushButtonCtrl fButtons[4] = {
        QXFC::QXUI::QXPushButtonCtrl(3), QXFC::QXUI::QXPushButtonCtrl(4), QXFC::QXUI::QXPushButtonCtrl(5),
        QXFC::QXUI::QXPushButtonCtrl(6)};
    int32_t fChoice = kHtml;
};
} // namespace KXFR::UI
