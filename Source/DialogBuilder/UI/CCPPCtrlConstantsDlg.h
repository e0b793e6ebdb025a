// Shows a layout's control-ID constants, as #define lines or as an
// enumeration, for the developer to copy. The text field shows one of the two
// texts and takes no edits: a typed change is put back at once.
#pragma once

#include "Framework/UI/QXDialog.h"

namespace DialogBuilder::Library::UI
{
class CCPPCtrlConstantsDlg : public QXFC::QXUI::QXDialog
{
public:
    static constexpr short kLayoutID = 13021;
    static constexpr int32_t kDefineChoice = 4;
    static constexpr int32_t kEnumChoice = 5;
    static constexpr int32_t kText = 6;

    CCPPCtrlConstantsDlg(const char* defineText, const char* enumText);
    // Shows the current layer's constants; nothing when the exporter refuses the layout.
    static void ShowForCurrentLayer();
    ~CCPPCtrlConstantsDlg() override;

    bool CreateDialogLayout() override;
    const TXString& GetShownText() const { return fShownText; }

protected:
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void OnSetUpEvent() override;
    void DispatchEvent(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& eventArgs) override;

private:
    void Show(bool defines);

    bool fDefineChoice = true;
    bool fEnumChoice = false;
    TXString fShownText;
    TXString fDefineText;
    TXString fEnumText;
};
} // namespace DialogBuilder::Library::UI
