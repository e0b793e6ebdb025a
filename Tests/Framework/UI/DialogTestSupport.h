// A dialog of the tests: built in code or from a layout resource, it records
// which hooks ran, in order, and lets each test decide what its hooks do.
#pragma once

#include "Framework/UI/QXDialog.h"
#include "Framework/UI/QXSimpleControls.h"
#include "Framework/UI/QXTabPaneCtrl.h"
#include "Support/ModuleHost.h"

#include <functional>
#include <string>
#include <vector>

// Records each hook it receives in log, in call order, and lets a test replace layout building and
// event dispatch.
class RecordingDialog : public QXFC::QXUI::QXDialog
{
public:
    // Holds one label per hook call, appended in the order the hooks run; tests compare it as a
    // whole.
    std::vector<std::string> log;
    std::function<bool(RecordingDialog&)> build; // CreateDialogLayout; a titled empty layout by default
    std::function<void(int32_t, QXFC::QXUI::QXDialogEventArgs&)> onDispatch;
    // When false, pressing OK is still logged but the base handler is skipped.
    bool callBaseOnOK = true;
    // Counts EnableDefaultButton calls; each call is also logged.
    int enableDefaultCalls = 0;

    using QXDialog::InstallExtendedEventSupport;
    using QXDialog::IsSetUpDone;

    void UpdateData(bool toControls) override
    {
        log.push_back(toControls ? "update-to-controls" : "update-to-variables");
    }
    void EnableDefaultButton(bool enable) override
    {
        ++enableDefaultCalls;
        log.push_back(enable ? "enable-ok" : "disable-ok");
        // Forwarded so the base class still acts on the button.
        QXDialog::EnableDefaultButton(enable);
    }

protected:
    bool CreateDialogLayout() override
    {
        return build ? build(*this)
                     : CreateDialog(TXString("Recording"), TXString("OK"), TXString("Cancel"), false);
    }
    void OnDDXInitialize() override { log.push_back("ddx"); }
    void OnInitializeContent() override { log.push_back("content"); }
    void OnUpdateUI() override { log.push_back("update-ui"); }
    void OnDefaultButtonEvent() override
    {
        log.push_back("ok");
        if (callBaseOnOK) QXDialog::OnDefaultButtonEvent();
    }
    void OnCancelButtonEvent() override
    {
        log.push_back("cancel");
        QXDialog::OnCancelButtonEvent();
    }
    void OnControlEvent(QXFC::QXUI::QXControl* control) override
    {
        log.push_back("control " + std::to_string(control->GetControlID()));
    }
    void DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs& args) override
    {
        // Adds " negative" when the event marks its item number as negated, then passes the event
        // to onDispatch if one is set.
        log.push_back("dispatch " + std::to_string(id) + (args.ItemHitWasNegative() ? " negative" : ""));
        if (onDispatch) onDispatch(id, args);
    }
};

class DialogTest : public ModuleHostTest
{
protected:
    // Calls Enter() and then points the global gSDK at this host's SDK, for each test.
    void SetUp() override
    {
        Enter();
        gSDK = &host.SDK();
    }
    StandIn::DialogService& Dialogs() { return host.Dialogs(); }
};
