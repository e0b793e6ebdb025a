// The host's road to the module's extensions, end to end: the entry function
// creates them, the host asks for their sinks and sends them events.
#include "Support/ModuleHost.h"

#include "Core/TextReceivers.h"
#include "DialogBuilder/Extensions/CExtMenuDBMenu.h"
#include "DialogBuilder/Extensions/CExtObjects.h"
#include "DialogBuilder/Extensions/CExtTools.h"

#include <set>
#include <string>
#include <vector>

namespace
{
using namespace Quadrix::Extension;
using StandIn::ExtensionHost;

// Tests drive the module's extensions end to end through the host's extension host. Each session
// test first has the module register its extensions, then creates an extension by IID and reaches
// it through the host's calls: its menu chunks, parameters, event sink and sent actions. Destroy
// undoes Create, and Created lists what is still alive. The last test builds an extension host
// without a session, from a callable, a registry and tool feedback.
class ExtensionHostTest : public ModuleHostTest
{
protected:
    // Registration runs before each test body, so the registry the later tests read is already
    // filled.
    ExtensionHostTest() { host.CallModule(kPluginAction_Register, host.RegistrationContext(), nullptr); }

    ExtensionHost& extensions = host.Extensions();
};

TEST_F(ExtensionHostTest, AMenuChoiceReachesTheCommandsDoInterfaceWithItsSubCommand)
{
    ExtensionHost::Extension* menu = extensions.Create(DialogBuilder::CExtMenuDBMenu::_GetIID());
    ASSERT_NE(menu, nullptr);
    // The static_cast depends on the IID just passed to Create being a menu extension's.
    auto* command = static_cast<IExtensionMenu*>(menu->object);
    EXPECT_STREQ(command->GetTitle(), "Dialog Builder");
    EXPECT_STREQ(command->GetUniversalName(), "DBMenu");

    IMenuChunk2Provider* items = extensions.MenuChunks(*menu);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->GetItemsCount(), 9u);
    EXPECT_STREQ(items->GetItemTitle(0), "Export Test Script");
    EXPECT_STREQ(items->GetItemHelp(8), "Commands for the dialog layout on the active design layer.");

    // The dynamic_cast yields null unless the sink is the module's own menu sink type, which makes
    // the type check part of the assertion.
    auto* sink = dynamic_cast<DialogBuilder::CMenuDBMenu_EventSink*>(extensions.Sink(*menu));
    ASSERT_NE(sink, nullptr);
    // Queued before the choice, so that a Layout Properties dialog opened by sub-command 2 is
    // answered with Cancel.
    host.Dialogs().QueueScript(StandIn::DialogScript("Layout Properties").Cancel());
    EXPECT_EQ(extensions.ChooseMenuItem(*menu, 2), 0);
    EXPECT_EQ(sink->GetLastSubCommand(), 2);
    EXPECT_EQ(extensions.QueryMenuItemEnabled(*menu, 2), kMenuItemEnabled);

    EXPECT_EQ(extensions.Destroy(*menu), 0);
    EXPECT_TRUE(extensions.Created().empty());
}

TEST_F(ExtensionHostTest, AToolAnswersItsEventsAndAnObjectTypeServesItsParameters)
{
    ExtensionHost::Extension* tool = extensions.Create(DialogBuilder::CExtToolCheckBox::_GetIID());
    ASSERT_NE(tool, nullptr);
    EXPECT_STREQ(static_cast<IExtensionTool*>(tool->object)->GetTitle(), "Check Box");
    StandIn::TextOut cursor;
    // The address is cast to the IHostTextOut base first, so the integer argument carries the
    // interface pointer the extension expects.
    EXPECT_EQ(extensions.Send(*tool, kToolAction_GetCursor,
                              reinterpret_cast<intptr_t>(static_cast<IHostTextOut*>(&cursor)), 0),
              0);
    EXPECT_EQ(cursor.text, "Quadrix/Cursors/SmallCrosshair.png");

    ExtensionHost::Extension* link = extensions.Create(DialogBuilder::CExtObjLink::_GetIID());
    ASSERT_NE(link, nullptr);
    EXPECT_STREQ(static_cast<IExtensionParametric*>(link->object)->GetLocalizedName(), "Dialog Builder Link");
    IParametricParamsProvider* params = extensions.Parameters(*link);
    ASSERT_NE(params, nullptr);
    ASSERT_EQ(params->GetParamsCount(), 3u);
    EXPECT_STREQ(params->GetParamNameAt(1), "Related Object");
    StandIn::TextOut mode;
    EXPECT_TRUE(params->GetParamDefValueMetric(2, mode));
    EXPECT_EQ(mode.text, "0");
    EXPECT_EQ(extensions.Recalculate(*link, nullptr), 0);
    // The session destroys what is left when it ends.
}

TEST_F(ExtensionHostTest, EveryRegisteredExtensionHandsOutASinkUnderItsOwnName)
{
    std::set<std::string> names;
    for (const auto& r : host.Registry().Registrations())
    {
        // Registrations in the object-update-support group are skipped and never created here.
        if (r.group == GROUPID_ObjUpdateSupport) continue;
        ExtensionHost::Extension* extension = extensions.Create(r.iid);
        ASSERT_NE(extension, nullptr);
        EXPECT_NE(extensions.Sink(*extension), nullptr);
        names.insert(extension->object->GetUniversalName());
        EXPECT_EQ(extension->object->GetVersion(), 1);
        EXPECT_EQ(extensions.Destroy(*extension), 0);
    }
    // The set drops repeats, so this counts distinct universal names.
    EXPECT_EQ(names.size(), 21u);
}

TEST_F(ExtensionHostTest, TheHostHearsOfAnExtensionWhoseCountReachesZero)
{
    ExtensionHost::Extension* menu = extensions.Create(DialogBuilder::CExtMenuDBMenu::_GetIID());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(extensions.DeleteNotified(*menu));
    // Once this release brings the count to zero, DeleteNotified turns true, and Destroy still
    // succeeds afterwards.
    menu->object->Release(); // the host's own reference
    EXPECT_TRUE(extensions.DeleteNotified(*menu));
    EXPECT_EQ(extensions.Destroy(*menu), 0);

    intptr_t code = 0;
    // No registration matches this IID, so Create returns null and writes the module's answer to
    // code.
    const QXIID unknown = {{0xde, 0xad}};
    EXPECT_EQ(extensions.Create(unknown, &code), nullptr);
    EXPECT_EQ(code, 12);
}

// The extension host needs no session: it reaches the module through the call it
// is given, and the registry and tool feedback it is handed.
TEST(ExtensionHostServices, TheModuleIsReachedThroughTheGivenCall)
{
    StandIn::Registry registry;
    StandIn::ToolFeedback tools;
    std::vector<intptr_t> actions;
    // The callable logs each action it receives and answers 12 to every call.
    ExtensionHost extensions(
        [&](intptr_t action, void*, void**)
        {
            actions.push_back(action);
            return intptr_t{12};
        },
        registry, tools);
    intptr_t code = 0;
    EXPECT_EQ(extensions.Create(QXIID{{0xbe, 0xef}}, &code), nullptr);
    EXPECT_EQ(code, 12);
    EXPECT_TRUE(extensions.Created().empty());
    // A failed Create makes exactly one call into the module, the create action.
    EXPECT_EQ(actions, std::vector<intptr_t>{kPluginAction_Create});
}
} // namespace
