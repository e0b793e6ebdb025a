// Generates a dialog class through the module, as a developer would: a layout of
// control objects on a design layer of the stand-in host, exported by the C++
// dialog-class exporter into the folder given on the command line.
//
// usage: qxfc-generate FOLDER      (writes FOLDER/FixtureDlg.h and FOLDER/FixtureDlg.cpp)
#include "DialogBuilder/Controls/LayoutData.h"
#include "DialogBuilder/Library/QXFCExporter/QXFCExporter.h"
#include "Entry/PluginMain.h"
#include "Framework/Base/MemoryManager.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/QXCOMRegistry.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Math/QXPoint2D.h"
#include "Framework/Objects/QXParametricObj.h"
#include "Session/HostSession.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: qxfc-generate FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    StandIn::HostSession host;
    host.SetEntry(&plugin_main);
    HX_InitializeQXCOM(host.Block());
    gCBP = host.Block();
    gSDK = &host.SDK();
    host.CallModule(kPluginAction_Register, host.RegistrationContext(), nullptr);
    const Handle layer = host.Drawing().CreateLayer("Dialog", StandIn::kDesignLayer);
    host.Drawing().SetCurrentLayer(layer);
    QXFC::MemoryManagerFrame frame;

    struct SControl
    {
        const char* kind;
        const char* name;
    };
    // IDs from 4 in this order; the dialog's layout resource has the same items.
    const SControl controls[] = {{"kCheckBox", "Check"},       {"kRadioButton", "Radio"},
                                 {"kEditIntegerBox", "Count"}, {"kEditRealBox", "Length"},
                                 {"kEditTextBox", "Notes"},    {"kTextPopup", "Choice"},
                                 {"kSlider", "Level"},         {"kPushButton", "Apply"}};
    int32_t id = 4;
    for (const SControl& control : controls)
    {
        QXFC::QXObjects::QXParametricObj made("DialogBuilderControl", QXFC::Math::QXPoint2D(0, -40.0 * id),
                                              0);
        made.SetParamString("type", control.kind);
        made.SetParamString("constName", control.name);
        made.SetParamLong("id", id++);
        made.ResetObject();
    }
    DialogBuilder::Controls::CLayoutData layout;
    layout.fDialogName = "FixtureDlg";
    layout.fStringsStartID = 11000;
    if (!layout.SaveData(layer))
    {
        std::fprintf(stderr, "qxfc-generate: the layout data could not be saved\n");
        return 1;
    }

    host.Filing().SetRoot(folder);
    host.Filing().QueueChooserAnswer("FixtureDlg");
    DialogBuilder::Library::QXFCExporter::CQXFCExporter().Export();
    if (!std::filesystem::exists(folder / "FixtureDlg.h") ||
        !std::filesystem::exists(folder / "FixtureDlg.cpp"))
    {
        std::fprintf(stderr, "qxfc-generate: the exporter wrote no class into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
