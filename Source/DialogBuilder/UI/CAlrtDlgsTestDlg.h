// A developer's bench for the host's three alerts: texts and options are typed
// into one dialog and each button shows its alert at once; nothing is kept.
#pragma once

#include "Framework/UI/QXDialog.h"

namespace DialogBuilder::UI
{
class CAlrtDlgsTestDlg : public QXFC::QXUI::QXDialog
{
public:
    CAlrtDlgsTestDlg();
    ~CAlrtDlgsTestDlg() override;

    // Dialogs of this class alive now; a command that runs one leaves none behind.
    static int LiveCount();

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs& args) override;

    void OnAlrtCritShowDlgBtn();
    void OnAlrtInfShowDlgBtn();
    void OnAlrtQuShowDlgBtn();

private:
    TXString fCriticalText;
    TXString fCriticalAdvice;
    TXString fInfoText;
    TXString fInfoAdvice;
    bool fInfoMinorAlert = false;
    bool fInfoHasOption = true;
    TXString fInfoOptionText;
    TXString fQuestionText;
    TXString fQuestionAdvice;
    bool fQuestionHasOption = true;
    TXString fQuestionOptionText;
    TXString fOKText;
    TXString fCancelText;
    TXString fCustomText1;
    TXString fCustomText2;
    short fDefaultButton = 0;
};
} // namespace DialogBuilder::UI
