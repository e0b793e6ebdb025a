// The road the reference editor's export buttons share: the host's progress
// dialog, the database's validation, the button's export, the progress closed
// on every way out, then the run's messages in the messages window. What
// differs per button is one row of data; a new export is one row and its
// export function.
#pragma once

#include "Framework/Base/TXString.h"
#include "Quadrix/UIInterfaces.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace KXFR::Data
{
class CItemsProvider;
class CKXExport;
} // namespace KXFR::Data

namespace KXFR::UI
{
// What the user chose before an export started: the export choice of a row
// that offers choices, and the entry names a choice asked for.
struct SExportRequest
{
    int32_t fChoice = 0;
    std::vector<TXString> fNames;
};

// Runs one export of the database through `exporter`; false when it failed
// or was cancelled (its messages say why). `progress` may be null.
using ExportOperation = bool (*)(Data::CKXExport& exporter, Data::CItemsProvider& provider,
                                 Quadrix::UI::IProgressDialog* progress, const SExportRequest& request);

// One choice of the export-choices window.
struct SExportChoice
{
    int32_t fChoice; // the window's answer
    bool fAsksNames; // entry names are asked for before the export starts
    ExportOperation fExport;
    short fMessageTitle; // list 11001: the messages window's title for this choice
};

struct SExportButton
{
    int32_t fButton;      // the editor's push button
    short fProgressTitle; // list 11001
    int32_t fStepCount;   // the progress dialog's steps
    // Null: the button exports at once with `fExport`. Else the export-choices
    // window comes first (its Cancel ends the road) and the chosen row exports.
    const SExportChoice* fChoices;
    std::size_t fChoiceCount;
    ExportOperation fExport;
    short fMessageTitle; // list 11001: the messages window's title
    const char* fHelpID; // the messages window's contextual help
};

// The row of an export button; null for any other control.
const SExportButton* FindExportButton(int32_t button);

// What one run of the road did, for callers that report it.
struct SExportOutcome
{
    bool fRan = false;       // the export operation was called
    bool fSucceeded = false; // it answered true
    std::vector<TXString> fMessages;
};

// Plays the road for `row` on the database; the current entry is the
// caller's to save first.
SExportOutcome RunExportButton(const SExportButton& row, Data::CItemsProvider& provider);

// The export operations of the rows.
bool ExportEngineSources(Data::CKXExport& exporter, Data::CItemsProvider& provider,
                         Quadrix::UI::IProgressDialog* progress, const SExportRequest& request);
bool ExportScriptingInterface(Data::CKXExport& exporter, Data::CItemsProvider& provider,
                              Quadrix::UI::IProgressDialog* progress, const SExportRequest& request);
bool ExportMethodDefinitions(Data::CKXExport& exporter, Data::CItemsProvider& provider,
                             Quadrix::UI::IProgressDialog* progress, const SExportRequest& request);
// The choices of the HTML button: the pages (their lists shown after), the
// MediaWiki pages of the names asked for, their category table in the
// messages window, and the Python listing.
bool ExportHTMLPages(Data::CKXExport& exporter, Data::CItemsProvider& provider,
                     Quadrix::UI::IProgressDialog* progress, const SExportRequest& request);
bool ExportWikiPages(Data::CKXExport& exporter, Data::CItemsProvider& provider,
                     Quadrix::UI::IProgressDialog* progress, const SExportRequest& request);
bool ExportWikiTable(Data::CKXExport& exporter, Data::CItemsProvider& provider,
                     Quadrix::UI::IProgressDialog* progress, const SExportRequest& request);
bool ExportPythonListing(Data::CKXExport& exporter, Data::CItemsProvider& provider,
                         Quadrix::UI::IProgressDialog* progress, const SExportRequest& request);
} // namespace KXFR::UI
