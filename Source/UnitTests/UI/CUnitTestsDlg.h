// Lists the unit tests the host's modules offer, lets the developer tick which
// to run, runs them one after the other with the host's progress dialog, and
// shows what each reported in a text log.
#pragma once

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXString.h"
#include "Framework/UI/QXDialog.h"
#include "Quadrix/DebugInterfaces.h"

#include <cstdint>
#include <vector>

namespace UnitTestManager::UI
{
class CUnitTestsDlg : public QXFC::QXUI::QXDialog, public Quadrix::Debug::IUnitTestEnvironment
{
public:
    struct SUnitTest
    {
        QXCOMPtr<Quadrix::Debug::IUnitTest> fTest;
        bool fSelected = true;
        TXString fName;
        std::vector<TXString> fFunctionNames;
    };

    // Collects the tests of the host's unit-test group.
    CUnitTestsDlg();
    ~CUnitTestsDlg() override = default;

    // IUnitTestEnvironment: a running test's reports.
    void Fail(const char* text, const char* place, uint32_t line) override;
    void Message(const char* text, const char* place, uint32_t line) override;

    const std::vector<SUnitTest>& GetTests() const { return fTests; }
    const TXString& GetLog() const { return fLog; }

    void OnUnitTestsList(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args);
    void OnRunBtn(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args);
    void OnSelAllBtn(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args);
    void OnDeselAllBtn(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args);

protected:
    bool CreateDialogLayout() override;
    void OnDDXInitialize() override;
    void OnInitializeContent() override;
    void OnUpdateUI() override;
    void DispatchEvent(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args) override;

private:
    void AddMessage(const char* kind, const char* text, const char* place, uint32_t line);
    void SelectAll(bool select);

    TXString fLog;
    std::vector<SUnitTest> fTests;
    int32_t fImageNo = 0;
    int32_t fImageYes = 0;
};
} // namespace UnitTestManager::UI
