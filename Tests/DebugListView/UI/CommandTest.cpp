// The debug list view's command as the host runs it, through plugin_main.
#include "Support/ModuleHost.h"

#include "DebugListView/CExtMenuDebugListView.h"
#include "Dialogs/DialogScript.h"
#include "Entry/PluginMain.h"
#include "Quadrix/ExtensionInterfaces.h"
#include "Framework/HostAccess/ModuleGlobals.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Registers the module through its plugin entry point, enters it, then creates the command's
// extension by its interface ID. The destructor destroys that extension only when creation
// returned one.
class DebugListCommandTest : public ModuleHostTest
{
protected:
    DebugListCommandTest()
    {
        host.CallModule(kPluginAction_Register, host.RegistrationContext(), nullptr);
        Enter();
        gSDK = &host.SDK();
        command = host.Extensions().Create(DebugListView::SDebugListViewSpec::IID());
    }
    ~DebugListCommandTest() override
    {
        if (command != nullptr) host.Extensions().Destroy(*command);
    }

    StandIn::ExtensionHost::Extension* command = nullptr;
};
} // namespace

TEST_F(DebugListCommandTest, TheDebugMenuOffersTheBrowserWhichRunsUnderItsHelpID)
{
    // Registration alone puts the browser's interface ID among the debug menu's offered items.
    const auto& offered = host.DebugMenu().Offered();
    EXPECT_NE(std::find(offered.begin(), offered.end(), DebugListView::SDebugListViewSpec::IID()),
              offered.end());
    ASSERT_NE(command, nullptr);
    // Its help text, as the host shows it beside the command.
    auto* menu = dynamic_cast<Quadrix::Extension::IExtensionMenu*>(command->object);
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->GetHelpText(),
                 "Browses the drawing's object tree: node types, names, flags, handles and record fields.");

    std::vector<std::string> opened;
    host.Dialogs().SetShowObserver(
        [&](const StandIn::DialogLayout& layout, bool opening)
        {
            if (opening) opened.push_back(layout.title + " / " + layout.contextualHelpID);
        });
    // The one queued script answers the browser with OK. The observer records only openings, each
    // as title plus help ID.
    host.Dialogs().QueueScript(StandIn::DialogScript("Debug List View").OK());
    host.Extensions().ChooseMenuItem(*command, 0);
    Enter();
    EXPECT_EQ(opened, std::vector<std::string>{"Debug List View / MenuDebugListView"});
    // No script is left over, so the browser opened exactly once and consumed its script.
    EXPECT_EQ(host.Dialogs().PendingScripts(), 0u);
    // The browser's geometry is kept under its tag (the store keeps letters, digits and "/").
    const auto& saved = host.Settings().All();
    // Settings are keyed by pairs; a key whose first part begins with the browser's tag shows that
    // its geometry was stored when it closed.
    EXPECT_TRUE(std::any_of(saved.begin(), saved.end(),
                            [](const auto& entry)
                            { return entry.first.first.rfind("KelmiraCListViewDlg/", 0) == 0; }));
}
