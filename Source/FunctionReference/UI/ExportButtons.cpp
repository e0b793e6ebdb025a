/*
 * Runs the export buttons of the function reference. Each button is a row of kExportButtons.
 * FindExportButton finds a row by its id, and RunExportButton does the rest: where the row has
 * choices it asks for one and for entry names, then it opens a progress dialog, validates the
 * database, runs the row's or the choice's export and shows whatever messages the exporter
 * gathered. The Export functions give each kind of export one signature, ExportOperation, so rows
 * and choices can hold them.
 */
#include "ExportButtons.h"

#include "CExportOptionsDlg.h"
#include "CInfoDialog.h"
#include "UIStrings.h"

#include "FunctionReference/Data/CItemsProvider.h"
#include "FunctionReference/Export/CKXExport.h"
#include "FunctionReference/Export/ProviderNotes.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/UI/CStandardEditTextBoxDlg.h"

#include <exception>
#include <iterator>
#include <new>

namespace KXFR::UI
{
namespace
{
constexpr short kRoadStrings = 11001;
constexpr short kPreparing = 1;
constexpr short kRoadFailed = 62; // "%s": why
constexpr short kRoadOutOfMemory = 63;
constexpr short kHTMLMessages = 14;
constexpr short kWikiMessages = 46;
constexpr short kPythonMessages = 45;
// The export choices' texts: the entry-names window.
constexpr short kChoiceStrings = 11103;
constexpr short kNamesTitle = 7;
constexpr short kNamesLabel = 8;
constexpr short kNamesOK = 9;
constexpr short kNamesCancel = 10;

// The choices of the HTML button's export-choices window.
constexpr SExportChoice kReferenceChoices[] = {
    // choice, asks for entry names, export, messages title
    {CExportOptionsDlg::kHtml, false, &ExportHTMLPages, kHTMLMessages},
    {CExportOptionsDlg::kWiki, true, &ExportWikiPages, kWikiMessages},
    {CExportOptionsDlg::kWikiFunctionReference, true, &ExportWikiTable, kWikiMessages},
    {CExportOptionsDlg::kPython, false, &ExportPythonListing, kPythonMessages},
};

// The export buttons, one row each.
constexpr SExportButton kExportButtons[] = {
    // button, progress title, steps, choices (and their count), export, messages title, help
    {96, 2, 10, nullptr, 0, &ExportEngineSources, 3, "KXFRExportCode"},
    {97, 13, 10, kReferenceChoices, std::size(kReferenceChoices), nullptr, kHTMLMessages,
     "KXFRExportHTMLRef"},
    {98, 2, 4, nullptr, 0, &ExportScriptingInterface, 60, "KXFRExportKXInterface"},
    {99, 25, 1, nullptr, 0, &ExportMethodDefinitions, 60, "KXFRExportDEFFile"},
};

// Closes the progress dialog however the road is left.
struct SProgressCloser
{
    Quadrix::UI::IProgressDialog* fProgress;
    ~SProgressCloser()
    {
        // The closer ends with the block in RunExportButton, so the dialog closes on every way out
        // of the try and its handlers, before the messages window opens.
        if (fProgress != nullptr) fProgress->Close();
    }
};

// The entry names of the wiki choices: separated by commas, matched ignoring
// case; none leaves the choice to the entries' version. False when cancelled.
bool AskEntryNames(std::vector<TXString>& names)
{
    QXFC::QXUI::CStandardEditTextBoxDlg ask(
        LoadString(kChoiceStrings, kNamesTitle), LoadString(kChoiceStrings, kNamesLabel), TXString(),
        LoadString(kChoiceStrings, kNamesOK), LoadString(kChoiceStrings, kNamesCancel));
    // Empty answers are allowed, so OK with no names is not a cancel.
    ask.SetAllowEmptyResult(true);
    // Any result but 1 counts as cancelled and leaves `names` untouched.
    if (ask.RunDialogLayout(TXString()) != 1) return false;
    names = Data::CKXExport::SplitEntryNames(ask.GetValue());
    return true;
}

bool HoldsError(const std::vector<TXString>& messages)
{
    for (const TXString& message : messages)
        if (message.GetLength() >= 5 && message.Mid(0, 5) == TXString("ERROR")) return true;
    return false;
}

TXString FailureLine(const char* why)
{
    TXString reason;
    // No reason means running out of memory, which has its own sentence.
    if (why == nullptr)
        reason.Load(kRoadStrings, kRoadOutOfMemory, kEmptyAllowed);
    else
        reason.Format(kRoadStrings, kRoadFailed, why);
    TXString line("ERROR -- ");
    line << reason;
    return line;
}
} // namespace

const SExportButton* FindExportButton(int32_t button)
{
    for (const SExportButton& row : kExportButtons)
        if (row.fButton == button) return &row;
    return nullptr;
}

bool ExportEngineSources(Data::CKXExport& exporter, Data::CItemsProvider& provider,
                         Quadrix::UI::IProgressDialog* progress, const SExportRequest&)
{
    return exporter.ExportCode(provider, progress);
}

bool ExportScriptingInterface(Data::CKXExport& exporter, Data::CItemsProvider& provider,
                              Quadrix::UI::IProgressDialog* progress, const SExportRequest&)
{
    return exporter.ExportIKX(provider, progress);
}

bool ExportMethodDefinitions(Data::CKXExport& exporter, Data::CItemsProvider& provider,
                             Quadrix::UI::IProgressDialog* progress, const SExportRequest&)
{
    // The pointers point into the provider's items, and the notes are built from the provider;
    // both live only for this call.
    std::vector<const Data::CItemData*> entries;
    entries.reserve(provider.GetItemsCount());
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
        entries.push_back(&provider.GetItemData(i));
    const Data::CProviderNotes notes(provider);
    return exporter.ExportDEFFile(entries, &notes, progress);
}

bool ExportHTMLPages(Data::CKXExport& exporter, Data::CItemsProvider& provider,
                     Quadrix::UI::IProgressDialog* progress, const SExportRequest&)
{
    // The new pages, then the earlier ones not written again, each in the
    // user's information window.
    exporter.SetListPresenter(
        [](const TXString& title, const std::vector<TXString>& items, const char* helpID)
        {
            CInfoDialog list(title, items);
            list.RunDialogLayout(TXString(helpID));
        });
    // ExportHTML's own result is not used: success is judged by the messages holding no error
    // line.
    exporter.ExportHTML(provider, progress);
    return !HoldsError(exporter.GetMessages());
}

bool ExportWikiPages(Data::CKXExport& exporter, Data::CItemsProvider& provider, Quadrix::UI::IProgressDialog*,
                     const SExportRequest& request)
{
    return exporter.ExportWIKI(provider, request.fNames);
}

bool ExportWikiTable(Data::CKXExport& exporter, Data::CItemsProvider& provider, Quadrix::UI::IProgressDialog*,
                     const SExportRequest& request)
{
    // The table goes to the messages, which the road shows for copying.
    exporter.ExportWIKIFunctionReference(provider, request.fNames);
    return true;
}

bool ExportPythonListing(Data::CKXExport& exporter, Data::CItemsProvider& provider,
                         Quadrix::UI::IProgressDialog*, const SExportRequest&)
{
    return exporter.ExportPythonWiki(provider);
}

SExportOutcome RunExportButton(const SExportButton& row, Data::CItemsProvider& provider)
{
    SExportOutcome outcome;
    SExportRequest request;
    ExportOperation operation = row.fExport;
    short messageTitle = row.fMessageTitle;
    if (row.fChoices != nullptr)
    {
        CExportOptionsDlg choices;
        // Cancelling the choices, or a choice the row does not list, returns the outcome as first
        // made and shows no messages.
        if (choices.RunDialogLayout(TXString()) != 1) return outcome;
        request.fChoice = choices.GetResult();
        const SExportChoice* chosen = nullptr;
        for (std::size_t i = 0; i < row.fChoiceCount; ++i)
            if (row.fChoices[i].fChoice == request.fChoice) chosen = &row.fChoices[i];
        if (chosen == nullptr) return outcome;
        // Cancelling the entry names stops the export too.
        if (chosen->fAsksNames && !AskEntryNames(request.fNames)) return outcome;
        operation = chosen->fExport;
        messageTitle = chosen->fMessageTitle;
    }
    QXCOMPtr<Quadrix::UI::IProgressDialog> progress;
    // The dialog may not be had; then the validation and the export are given null.
    progress.Query(Quadrix::UI::IID_ProgressDialog);
    Quadrix::UI::IProgressDialog* shown = progress;
    if (shown != nullptr)
    {
        // The step count comes from the row: 10 for the code and HTML buttons, 4 and 1 for the
        // others.
        shown->Open(LoadString(kRoadStrings, row.fProgressTitle).GetCharPtr());
        shown->SetStepSize(1);
        shown->SetStepCount(row.fStepCount);
        shown->SetText(LoadString(kRoadStrings, kPreparing).GetCharPtr());
        shown->SetSecondText("");
        shown->SetThirdText("");
    }
    Data::CKXExport exporter;
    {
        const SProgressCloser closer{shown};
        try
        {
            // The export runs only after the database validates; messages are gathered either way,
            // so validation problems are shown.
            if (exporter.Validate(provider, shown))
            {
                outcome.fRan = true;
                outcome.fSucceeded = operation(exporter, provider, shown, request);
            }
            outcome.fMessages = exporter.GetMessages();
        }
        catch (const std::bad_alloc&)
        {
            outcome.fMessages = exporter.GetMessages();
            outcome.fMessages.push_back(FailureLine(nullptr));
        }
        catch (const std::exception& e)
        {
            outcome.fMessages = exporter.GetMessages();
            outcome.fMessages.push_back(FailureLine(e.what()));
        }
        catch (...)
        {
            outcome.fMessages = exporter.GetMessages();
            outcome.fMessages.push_back(FailureLine("an unknown failure"));
        }
    }
    // The messages window takes its title from the choice when there was one, and its help from
    // the button's row.
    if (!outcome.fMessages.empty())
    {
        CInfoDialog messages(LoadString(kRoadStrings, messageTitle), outcome.fMessages);
        messages.RunDialogLayout(TXString(row.fHelpID));
    }
    return outcome;
}
} // namespace KXFR::UI
