/*
 * Implements the sinks of the two command tools. Set-up fills the mode bar with image buttons and
 * radio groups, then adds button help texts loaded from string resources. A mode event runs a
 * layout command, dialog or exporter chosen by the group's index, and a completed click selects
 * the object under the tool point. The test-run sink keeps its test mode between set-down and
 * set-up. It uses that mode to pick the export mode and the help-text suffix, and after each
 * command it puts its commands group back on the neutral choice.
 */
#include "CToolCommandSinks.h"
#include "LayoutCommands.h"

#include "DialogBuilder/Library/KXExporter/ExportScript.h"
#include "DialogBuilder/Library/KXExporter/ExportTestScript.h"
#include "DialogBuilder/Library/QXFCExporter/QXFCExporter.h"
#include "DialogBuilder/Library/Serializator/XMLSerializator.h"
#include "DialogBuilder/UI/CAlrtDlgsTestDlg.h"
#include "DialogBuilder/UI/CCPPCtrlConstantsDlg.h"
#include "DialogBuilder/UI/CLayoutPropertiesDlg.h"
#include "Framework/Base/CSTRResLoader.h"
#include "Framework/Base/TXStringArray.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Quadrix/ISDK.h"

#include <initializer_list>

namespace DialogBuilder
{
namespace
{
using namespace QXFC::PluginSupport;

constexpr const char* kImageFolder = "Kelmira/DialogBuilder/";

// Appends the file name to the image folder, e.g. "Button8.png" gives
// "Kelmira/DialogBuilder/Button8.png".
TXString Image(const char* file)
{
    TXString spec(kImageFolder);
    spec << file;
    return spec;
}

void SetButtonsHelpTexts(const IToolModeBarInitProvider* modeBar, std::initializer_list<short> resources)
{
    // One text per resource id, kept in the order given, so each list's order must match the order
    // of its buttons.
    TXStringArray texts;
    for (const short id : resources)
        texts.Append(QXFC::Tools::CSTRResLoader::Instance().LoadText(id, false));
    modeBar->SetButtonsHelpText(texts);
}

// The mode bar's image operations, which the framework's set-up provider offers.
const IToolModeBar2InitProvider* ImageModeBar(const IToolModeBarInitProvider* modeBar)
{
    // Null when the provider lacks the image interface; set-up then adds no buttons but still sets
    // the help texts.
    return dynamic_cast<const IToolModeBar2InitProvider*>(modeBar);
}

// The help-text ending of each test mode.
constexpr const char* kTestModeSuffixes[] = {
    ": Normal Test Export Mode",
    ": New Random Texts Text Export Mode",
    ": Old Random Texts Text Export Mode",
};
} // namespace

bool SelectObjectUnderToolPoint()
{
    Quadrix::ISDK& sdk = QXFC::SDK();
    // Deselecting first means a click on empty space leaves nothing selected.
    sdk.DeselectAll();
    TQObjectHandle object = nullptr;
    int16_t part = 0;
    int32_t code = 0;
    // TrackObject fills the handle by reference; the part and code it also returns are not used.
    sdk.TrackObject(object, part, code);
    if (object == nullptr) return false;
    sdk.SelectObject(object, true);
    return true;
}

// ---- The layout-commands tool ----

bool CToolDBTools_EventSink::DoSetUp(bool, const IToolModeBarInitProvider* modeBar)
{
    if (const IToolModeBar2InitProvider* images = ImageModeBar(modeBar))
        for (const char* file : {"Button8.png", "Button11.png", "Button7.png", "Button1.png", "Button15.png"})
            images->AddButtonModeGroup2(Image(file));
    // Five ids for the five buttons above, in the same order.
    SetButtonsHelpTexts(modeBar, {13402, 13411, 13410, 13412, 13413});
    return true;
}

int32_t CCommandTool_EventSink::GetStatus(const IToolStatusProvider* status)
{
    // One-point status: a single click completes the tool.
    return status->GetOnePointToolStatus();
}

void CToolDBTools_EventSink::HandleComplete()
{
    // Result 2 only when an object was selected; otherwise the result is left as it is.
    if (SelectObjectUnderToolPoint()) SetResult(2);
}

void CToolDBTools_EventSink::DoModeEvent(uint32_t group, uint32_t, uint32_t)
{
    // The group is the button's index in set-up order (Button8 is 0 … Button15 is 4); other values
    // do nothing.
    switch (group)
    {
    case 0:
        LayoutCommands::ResetCurrentLayer();
        break;
    case 1:
        UI::CLayoutPropertiesDlg::ShowLayoutProps();
        break;
    case 2:
        LayoutCommands::ArrangeCurrentLayer();
        break;
    case 3:
        LayoutCommands::ImportIntoCurrentLayer();
        break;
    case 4:
        // A temporary serializator exports the current layer.
        Library::Serializator::CXMLSerializator().ExportCurrentLayer();
        break;
    default:
        break;
    }
}

// ---- The test-run tool ----

bool CToolTestRun_EventSink::DoSetUp(bool, const IToolModeBarInitProvider* modeBar)
{
    if (const IToolModeBar2InitProvider* images = ImageModeBar(modeBar))
    {
        // Groups 0 to 2: run, reset and properties.
        for (const char* file : {"Button9.png", "Button8.png", "Button11.png"})
            images->AddButtonModeGroup2(Image(file));
        TXStringArray testModes;
        for (const char* file : {"Button14.png", "Button13.png", "Button12.png"})
            testModes.Append(Image(file));
        // Group 3 starts on the kept test mode, so a restored bar shows the mode chosen earlier.
        images->AddRadioModeGroup2(static_cast<uint32_t>(mTestMode), testModes);
        TXStringArray commands;
        for (const char* file : {"Button7.png", "Button1.png", "Button4.png", "Button3.png", "Button21.png"})
            commands.Append(Image(file));
        // Group 4, the commands, starts on the neutral choice; group 5 follows, and nothing is
        // added for the alerts group.
        images->AddRadioModeGroup2(kNoCommand, commands);
        images->AddButtonModeGroup2(Image("Button20.png"));
    }
    // The mode bar's help text is set before the per-button help texts.
    SetHelpTextMessage();
    SetButtonsHelpTexts(modeBar, {13401, 13402, 13411, 13414, 13415});
    return true;
}

void CToolTestRun_EventSink::HandleComplete()
{
    // The result stays 1 whether or not an object was found.
    SelectObjectUnderToolPoint();
}

void CToolTestRun_EventSink::SetHelpTextMessage()
{
    TXString text("Dialog Builder Tester");
    // -1 or any mode past the table gets no suffix; e.g. mode 1 gives "Dialog Builder Tester: New
    // Random Texts Text Export Mode".
    if (mTestMode >= 0 && mTestMode < static_cast<int32_t>(std::size(kTestModeSuffixes)))
        text << kTestModeSuffixes[mTestMode];
    QXFC::SDK().SetModeBarHelpText(text.GetCharPtr());
}

void CToolTestRun_EventSink::DoModeEvent(uint32_t group, uint32_t button, uint32_t)
{
    using namespace Library::KXExporter;
    switch (group)
    {
    case kRunGroup:
    {
        // 2 selects last-random, 1 selects new-random, and anything else, including -1, selects
        // the normal export.
        const EKXExportMode mode = mTestMode == 2   ? kKXExportLastRandom
                                   : mTestMode == 1 ? kKXExportNewRandom
                                                    : kKXExportNormal;
        CExportTestScript().Export(mode);
        break;
    }
    case kResetGroup:
        LayoutCommands::ResetCurrentLayer();
        break;
    case kPropertiesGroup:
        UI::CLayoutPropertiesDlg::ShowLayoutProps();
        break;
    case kTestModeGroup:
        // The host's choices are 16-bit; anything else is no test mode, shown without a suffix.
        mTestMode = button <= INT16_MAX ? static_cast<int32_t>(button) : -1;
        // The help text follows the new mode at once.
        SetHelpTextMessage();
        break;
    case kCommandsGroup:
        RunCommand(button);
        break;
    case kControlIDsGroup:
        Library::UI::CCPPCtrlConstantsDlg::ShowForCurrentLayer();
        break;
    case kAlertsGroup:
    {
        UI::CAlrtDlgsTestDlg dialog;
        // The alert test dialog runs the layout named "ToolTestRun".
        dialog.RunDialogLayout(TXString("ToolTestRun"));
        break;
    }
    default:
        break;
    }
}

void CToolTestRun_EventSink::RunCommand(uint32_t choice)
{
    // The neutral choice and unknown values run nothing.
    switch (choice)
    {
    case kImportXML:
        LayoutCommands::ImportIntoCurrentLayer();
        break;
    case kExportKestrin:
        Library::KXExporter::CExportKXScript().Export();
        break;
    case kExportCPP:
        Library::QXFCExporter::CQXFCExporter().Export();
        break;
    case kExportPython:
        Library::KXExporter::CExportPYScript().Export();
        break;
    default:
        break;
    }
    // The commands are one-shot: back on the neutral choice, the same command can be
    // chosen again straight away.
    if (choice != kNoCommand)
        if (IToolModeBarProvider* modeBar = GetModeBarProvider())
            modeBar->SetModeGroupValue(kCommandsGroup, kNoCommand);
}
} // namespace DialogBuilder
