#include "CExtMenuDBMenu.h"

#include "DB5LayoutConversion.h"
#include "LayoutCommands.h"
#include "DialogBuilder/Controls/LayerSnapshot.h"
#include "DialogBuilder/Library/KXExporter/ExportTestScript.h"
#include "DialogBuilder/Library/Serializator/XMLSerializator.h"
#include "DialogBuilder/UI/CAlrtDlgsTestDlg.h"
#include "DialogBuilder/UI/CCPPCtrlConstantsDlg.h"
#include "DialogBuilder/UI/CLayoutPropertiesDlg.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Framework/UI/QXDialog.h"

namespace DialogBuilder
{
using namespace QXFC::PluginSupport;

namespace
{
constexpr QXIID kIID = {
    {0x0d, 0x78, 0x55, 0x6d, 0x56, 0x82, 0x5b, 0x4d, 0x8f, 0x42, 0x12, 0x6d, 0x6e, 0xcf, 0x66, 0x2c}};

constexpr short kStrings = 13005;
constexpr short kHelpText = 13005;

// The question before an old layout is replaced: text, advice, the button that agrees.
constexpr short kConvertQuestion = 13;
constexpr short kConvertAdvice = 20;
constexpr short kConvertButton = 21;
// The conversion refused: too few free ids for the old controls.
constexpr short kTooFewIDs = 22;
// The advice of the notice naming the controls the conversion renumbered or renamed.
constexpr short kConvertedChanges = 23;

constexpr SMenuDef kMenuDef = {0, 0, kStrings, 1, kStrings, 2, kHelpText, 16, 0, 0, nullptr};

// Sub-command k (1 to 9) is titled by entry k + 3 of the command's string list.
constexpr SMenuChunkDef kChunkDefs[] = {
    {kStrings, 4, kHelpText, 0, ""},  {kStrings, 5, kHelpText, 0, ""},
    {kStrings, 6, kHelpText, 0, ""},  {kStrings, 7, kHelpText, 0, ""},
    {kStrings, 8, kHelpText, 0, ""},  {kStrings, 9, kHelpText, 0, ""},
    {kStrings, 10, kHelpText, 0, ""}, {kStrings, 11, kHelpText, 0, ""},
    {kStrings, 12, kHelpText, 0, ""}, {0, 0, 0, 0, nullptr},
};
} // namespace

const QXIID& SDBMenuSpec::IID()
{
    return kIID;
}

std::tuple<const SMenuDef&, const SMenuChunkDef*, EMenuChunkType> SDBMenuSpec::Definitions()
{
    return {kMenuDef, kChunkDefs, 0};
}

void CMenuDBMenu_EventSink::DoInterface()
{
    const MenuChunkInfo* choice = GetMenuChunkInfo();
    mLastSubCommand = choice != nullptr ? choice->chunkIndex : 0;
    // Each sub-command builds its worker, runs it and lets it go; the host's answer stays 0.
    switch (mLastSubCommand)
    {
    case 1:
        ExportTestScript();
        break;
    case 2:
        UI::CLayoutPropertiesDlg::ShowLayoutProps();
        break;
    case 3:
        RefreshLayout();
        break;
    case 4:
        AutoArrangeLayout();
        break;
    case 5:
        ShowCPPLayoutControls();
        break;
    case 6:
        ConvertOldDB5Layout();
        break;
    case 7:
        ImportLayout();
        break;
    case 8:
        ExportLayout();
        break;
    case 9:
        ShowAlertDialog();
        break;
    default:
        break;
    }
}

void CMenuDBMenu_EventSink::ShowLayoutPropsDlg()
{
    UI::CLayoutPropertiesDlg::ShowLayoutProps();
}

void CMenuDBMenu_EventSink::ShowAlertDialog()
{
    UI::CAlrtDlgsTestDlg dialog;
    dialog.RunDialogLayout(TXString("MenuDBShowAlert"));
}

void CMenuDBMenu_EventSink::ExportTestScript()
{
    Library::KXExporter::CExportTestScript exporter;
    exporter.Export(Library::KXExporter::kKXExportNormal);
}

void CMenuDBMenu_EventSink::RefreshLayout()
{
    LayoutCommands::ResetCurrentLayer();
}

void CMenuDBMenu_EventSink::AutoArrangeLayout()
{
    LayoutCommands::ArrangeCurrentLayer();
}

void CMenuDBMenu_EventSink::ImportLayout()
{
    LayoutCommands::ImportIntoCurrentLayer();
}

void CMenuDBMenu_EventSink::ExportLayout()
{
    Library::Serializator::CXMLSerializator().ExportCurrentLayer();
}

void CMenuDBMenu_EventSink::ConvertOldDB5Layout()
{
    const TQObjectHandle layer = QXFC::QXObjects::QXLayerObj::GetCurrentLayer();
    if (!HoldsOldDB5Objects(layer)) return;
    using QXFC::QXUI::QXDialog;
    // Each new control needs an id of its own: beyond the free ones, its
    // regeneration could give it none. Refused before anything is asked or made.
    const std::size_t old = CountOldDB5Controls(layer);
    const std::size_t free = Controls::CLayerSnapshot(layer).FreeIDCount();
    if (old > free)
    {
        TXString text;
        text.Format(kStrings, kTooFewIDs, old, free);
        QXDialog::AlertCritical(text, TXString());
        return;
    }
    // The old objects are deleted: nothing happens unless the user says so.
    TXString question, advice, convert;
    question.Load(kStrings, kConvertQuestion);
    advice.Load(kStrings, kConvertAdvice);
    convert.Load(kStrings, kConvertButton);
    if (QXDialog::AlertQuestion(question, advice, QXFC::QXUI::eDialogButtonCancel, convert, TXString(),
                                TXString(), TXString()) != QXFC::QXUI::eDialogButtonOK)
        return;
    std::vector<Library::SControlChange> changes = ConvertOldDB5Objects(layer);
    if (changes.empty()) return;
    std::vector<TXString> named;
    named.reserve(changes.size());
    for (const Library::SControlChange& change : changes)
        named.push_back(Library::DescribeChange(change));
    QXFC::QXUI::CAlertText text;
    Library::AddNamedLists(text, {{Library::ChangedHead(named.size()), std::move(named), "; "}});
    TXString told;
    told.Load(kStrings, kConvertedChanges);
    QXDialog::AlertInform(text.Text(), told, false);
}

void CMenuDBMenu_EventSink::ShowCPPLayoutControls()
{
    Library::UI::CCPPCtrlConstantsDlg::ShowForCurrentLayer();
}
} // namespace DialogBuilder
