#include "ExportButtons.h"

#include "CExportOptionsDlg.h"
#include "CInfoDialog.h"
#include "UIStrings.h"

#include "FunctionReference/Data/CItemsProvider.h"
#include "FunctionReference/Export/CKXExport.h"
#include "FunctionReference/Export/ProviderNotes.h"

#include "Framework/Base/QXCOMPtr.h"

#include <exception>
#include <new>

namespace KXFR::UI
{
namespace
{
constexpr short kRoadStrings = 11001;
constexpr short kPreparing = 1;
constexpr short kRoadFailed = 62; // "%s": why
constexpr short kRoadOutOfMemory = 63;

// The export buttons, one row each.
constexpr SExportButton kExportButtons[] = {
    // button, progress title, steps, choices first, export, messages title, help
    {99, 25, 1, false, &ExportMethodDefinitions, 60, "KXFRExportDEFFile"},
};

// Closes the progress dialog however the road is left.
struct SProgressCloser
{
    Quadrix::UI::IProgressDialog* fProgress;
    ~SProgressCloser()
    {
        if (fProgress != nullptr) fProgress->Close();
    }
};

TXString FailureLine(const char* why)
{
    TXString reason;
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

bool ExportMethodDefinitions(Data::CKXExport& exporter, Data::CItemsProvider& provider,
                             Quadrix::UI::IProgressDialog* progress)
{
    std::vector<const Data::CItemData*> entries;
    entries.reserve(provider.GetItemsCount());
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
        entries.push_back(&provider.GetItemData(i));
    const Data::CProviderNotes notes(provider);
    return exporter.ExportDEFFile(entries, &notes, progress);
}

SExportOutcome RunExportButton(const SExportButton& row, Data::CItemsProvider& provider)
{
    SExportOutcome outcome;
    if (row.fChooseOptions)
    {
        CExportOptionsDlg choices;
        if (choices.RunDialogLayout(TXString()) != 1) return outcome;
    }
    QXCOMPtr<Quadrix::UI::IProgressDialog> progress;
    progress.Query(Quadrix::UI::IID_ProgressDialog);
    Quadrix::UI::IProgressDialog* shown = progress;
    if (shown != nullptr)
    {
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
            if (exporter.Validate(provider, shown))
            {
                outcome.fRan = true;
                outcome.fSucceeded = row.fExport(exporter, provider, shown);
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
    if (!outcome.fMessages.empty())
    {
        CInfoDialog messages(LoadString(kRoadStrings, row.fMessageTitle), outcome.fMessages);
        messages.RunDialogLayout(TXString(row.fHelpID));
    }
    return outcome;
}
} // namespace KXFR::UI
