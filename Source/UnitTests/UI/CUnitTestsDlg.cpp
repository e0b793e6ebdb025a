/*
 * Runs the host's registered unit tests from a dialog. The constructor queries each member of the
 * unit-test group once, keeping its name and function names, and OnInitializeContent shows them as
 * rows whose first cell is a two-choice image. Each SUnitTest's fSelected holds the tick, kept in
 * step with that cell by OnUnitTestsList and SelectAll, and OnUpdateUI enables Run only while at
 * least one test is ticked. OnRunBtn runs the ticked tests in list order with the dialog itself as
 * the environment, so Fail and Message append to fLog.
 */
#include "CUnitTestsDlg.h"

#include "Framework/Base/TXStringOut.h"
#include "Framework/HostAccess/QXCOMRegistry.h"
#include "Framework/UI/QXDialogEventArgs.h"
#include "Framework/UI/QXListBrowserCtrl.h"
#include "Quadrix/UIInterfaces.h"

namespace UnitTestManager::UI
{
using Quadrix::Debug::GROUPID_UnitTest;
using Quadrix::Debug::IUnitTest;
using QXFC::QXUI::QXListBrowserCtrl;

namespace
{
constexpr short kLayout = 21000;
constexpr int32_t kTestsList = 5;
constexpr int32_t kRunButton = 6;
constexpr int32_t kSelectAllButton = 7;
constexpr int32_t kDeselectAllButton = 8;
constexpr int32_t kLog = 10;
// The host's list-browser event of a click that changed a cell's image choice.
constexpr int32_t kImageChoiceChanged = -2;
} // namespace

CUnitTestsDlg::CUnitTestsDlg()
{
    const uint32_t count = HX_QXGetContainerInterfacesCount(GROUPID_UnitTest);
    for (uint32_t i = 0; i < count; ++i)
    {
        SUnitTest test;
        // Members whose query fails get no entry; the entries that remain map one to one onto list
        // rows by vector index.
        if (test.fTest.Query(HX_QXGetContainerInterface(GROUPID_UnitTest, i)) != 0 || !test.fTest) continue;
        TXStringOut nameOut(test.fName);
        // When GetName fails the entry is still kept, with an empty name and no function names.
        if (test.fTest->GetName(nameOut) == 0)
        {
            uint32_t functions = 0;
            test.fTest->GetFunctionsCount(functions);
            for (uint32_t k = 0; k < functions; ++k)
            {
                TXString name;
                TXStringOut out(name);
                test.fTest->GetFunctionName(k, out);
                // Empty function names are dropped: names A, "" and B show as "A; B".
                if (!name.IsEmpty()) test.fFunctionNames.push_back(name);
            }
        }
        else
        {
            test.fName.Clear();
        }
        fTests.push_back(test);
    }
}

bool CUnitTestsDlg::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kLayout);
}

void CUnitTestsDlg::OnDDXInitialize()
{
    AddDDX_EditText(kLog, &fLog, true, "");
}

void CUnitTestsDlg::OnInitializeContent()
{
    QXDialog::OnInitializeContent();
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kTestsList);
    if (list == nullptr) return;
    // These image indices are what column 0's choices and the fSelected comparisons use, so they
    // are added before any row sets an image.
    fImageNo = list->AddImageStandard(QXFC::QXUI::eStandardImage_Blank, QXFC::QXUI::eStandardImage_Blank);
    fImageYes =
        list->AddImageStandard(QXFC::QXUI::eStandardImage_Checkmark, QXFC::QXUI::eStandardImage_Checkmark);
    QXFC::QXUI::QXListBrowserColumn run = list->AddColumn("Run", 40);
    list->AddColumn("UnitTestName", 150);
    list->AddColumn("UnitTestFunctions", 200);
    // A two-choice column, no and yes; a click that changes a cell's choice reaches
    // OnUnitTestsList as kImageChoiceChanged.
    run.SetColumnType(kListBrowserControlMultiState);
    run.SetItemDisplayType(kListBrowserDisplayImageOnly);
    run.InsertColumnChoice("no", fImageNo);
    run.InsertColumnChoice("yes", fImageYes);
    for (std::size_t i = 0; i < fTests.size(); ++i)
    {
        const SUnitTest& test = fTests[i];
        const auto row = static_cast<uint32_t>(i);
        // fSelected starts true, so every test begins ticked.
        list->GetItem(row, 0).SetItemImage(static_cast<uint32_t>(test.fSelected ? fImageYes : fImageNo));
        list->GetItem(row, 1).SetItemText(test.fName);
        TXString functions;
        for (std::size_t k = 0; k < test.fFunctionNames.size(); ++k)
        {
            if (k > 0) functions << "; ";
            functions << test.fFunctionNames[k];
        }
        list->GetItem(row, 2).SetItemText(functions);
    }
}

void CUnitTestsDlg::OnUpdateUI()
{
    QXDialog::OnUpdateUI();
    bool anySelected = false;
    for (const SUnitTest& test : fTests)
        anySelected = anySelected || test.fSelected;
    EnableControl(kRunButton, anySelected);
}

void CUnitTestsDlg::DispatchEvent(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args)
{
    switch (controlID)
    {
    case kTestsList:
        OnUnitTestsList(controlID, args);
        break;
    case kRunButton:
        OnRunBtn(controlID, args);
        break;
    case kSelectAllButton:
        OnSelAllBtn(controlID, args);
        break;
    case kDeselectAllButton:
        OnDeselAllBtn(controlID, args);
        break;
    default:
        break;
    }
}

void CUnitTestsDlg::OnUnitTestsList(int32_t, QXFC::QXUI::QXDialogEventArgs& args)
{
    uint32_t row = 0;
    uint32_t column = 0;
    // Only a choice change in column 0 of a row that has a test counts; any other event leaves the
    // selection alone.
    if (args.GetListBrowserEvent(row, column) != kImageChoiceChanged || column != 0 || row >= fTests.size())
        return;
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kTestsList);
    if (list == nullptr) return;
    // Reads the new state back from the cell rather than toggling, so fSelected matches what is
    // shown.
    fTests[row].fSelected = list->GetItem(row, 0).GetItemImage() != fImageNo;
}

// Sets the model and the cells together; without the list control only fSelected changes.
// RefreshControl redraws once after all rows.
void CUnitTestsDlg::SelectAll(bool select)
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kTestsList);
    for (std::size_t i = 0; i < fTests.size(); ++i)
    {
        fTests[i].fSelected = select;
        if (list != nullptr)
            list->GetItem(static_cast<uint32_t>(i), 0)
                .SetItemImage(static_cast<uint32_t>(select ? fImageYes : fImageNo));
    }
    if (list != nullptr) list->RefreshControl();
}

void CUnitTestsDlg::OnSelAllBtn(int32_t, QXFC::QXUI::QXDialogEventArgs&)
{
    SelectAll(true);
}

void CUnitTestsDlg::OnDeselAllBtn(int32_t, QXFC::QXUI::QXDialogEventArgs&)
{
    SelectAll(false);
}

void CUnitTestsDlg::OnRunBtn(int32_t, QXFC::QXUI::QXDialogEventArgs&)
{
    // Each run starts a new log.
    fLog.Clear();
    QXCOMPtr<Quadrix::UI::IProgressDialog> progress;
    // The progress dialog is optional: with no tests, or a failed query, the ticked tests still
    // run, only without progress text or a cancel check.
    if (!fTests.empty() && progress.Query(Quadrix::UI::IID_ProgressDialog) == 0 && progress)
    {
        progress->Open("Running UnitTests...");
        progress->SetStepSize(1);
        progress->SetStepCount(static_cast<int32_t>(fTests.size() & 0xFFFF));
    }
    for (SUnitTest& test : fTests)
    {
        // Unticked entries and entries without an interface are skipped with no step and no log
        // line.
        if (!test.fTest || !test.fSelected) continue;
        bool cancelled = false;
        if (progress)
        {
            TXString text("Running UnitTest:");
            text << " " << test.fName;
            progress->SetText(text);
            progress->DoStep();
            // Cancel is asked after this test's step: a cancel logs its start line, then stops
            // before running it.
            progress->IsCancelled(cancelled);
        }
        fLog << "UnitTest Started:"
             << " " << test.fName << "\n";
        if (cancelled) break;
        // Passes this dialog as IUnitTestEnvironment, so the test's Fail and Message reports land
        // in fLog between its Started and Finished lines.
        test.fTest->Run(this);
        fLog << "UnitTest Finished:"
             << " " << test.fName << "\n";
    }
    if (progress) progress->Close();
    // Runs the dialog's data exchange, which covers the log field bound to fLog in
    // OnDDXInitialize.
    UpdateData(true);
}

void CUnitTestsDlg::Fail(const char* text, const char* place, uint32_t line)
{
    AddMessage("Failure:", text, place, line);
}

void CUnitTestsDlg::Message(const char* text, const char* place, uint32_t line)
{
    AddMessage("Message:", text, place, line);
}

// Two lines per report: Fail("x is 2", "Foo.cpp", 17) adds "   Failure: x is 2" and then "
// Foo.cpp(17)"; a null text or place prints as empty.
void CUnitTestsDlg::AddMessage(const char* kind, const char* text, const char* place, uint32_t line)
{
    fLog << "   " << kind << " " << (text != nullptr ? text : "") << "\n";
    fLog << "        " << (place != nullptr ? place : "") << "(" << line << ")"
         << "\n";
}
} // namespace UnitTestManager::UI
