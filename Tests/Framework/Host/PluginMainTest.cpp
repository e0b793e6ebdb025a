/*
 * Tests call the module's entry through host.CallModule with an action code, an interface
 * identifier and an out-pointer, covering asking, registration, creation and destruction of
 * extensions. Registration uses the host's registration context and must list 22 extensions in
 * their groups, and it offers two of them to the debug menu when that service is present. Creation
 * writes a new object to the out-pointer only for an identifier the module knows, and destruction
 * succeeds only when the identifier names the object's own class. The fixture's Call passes the
 * address of a local copy of the identifier instead of the constant the test later compares
 * against.
 */
#include "Support/ModuleHost.h"

#include "DebugListView/CExtMenuDebugListView.h"
#include "DialogBuilder/Extensions/CDBUpdateSupport.h"
#include "DialogBuilder/Extensions/CExtMenuDBMenu.h"
#include "FunctionReference/UI/CKXFuntionReferenceApp.h"
#include "Quadrix/ExtensionInterfaces.h"

#include <map>

namespace
{
using namespace Quadrix::Extension;

class PluginMainTest : public ModuleHostTest
{
protected:
    // Copies the identifier so the entry receives only the copy's address; a null identifier is
    // passed on as null, which the creation tests rely on.
    intptr_t Call(intptr_t action, const QXIID* iid, void** object)
    {
        QXIID copy{};
        if (iid != nullptr) copy = *iid;
        return host.CallModule(action, iid != nullptr ? &copy : nullptr, object);
    }

    // Registration passes the host's registration context in the identifier position and no
    // out-pointer.
    intptr_t Register()
    {
        return host.CallModule(kPluginAction_Register, host.RegistrationContext(), nullptr);
    }
};

TEST_F(PluginMainTest, AskAndOtherActionsCreateNothing)
{
    void* object = nullptr;
    // Ask answers with kPluginAskAnswer, while unload and the unrecognised action 7 answer 0; none
    // of the three writes an object or registers anything.
    EXPECT_EQ(host.CallModule(kPluginAction_Ask, nullptr, &object), kPluginAskAnswer);
    EXPECT_EQ(host.CallModule(kPluginAction_Unload, nullptr, &object), 0);
    EXPECT_EQ(host.CallModule(7, nullptr, &object), 0);
    EXPECT_EQ(object, nullptr);
    EXPECT_TRUE(host.Registry().Registrations().empty());
    EXPECT_EQ(gCBP, cbp());
    EXPECT_EQ(gSDK, &host.SDK());
    EXPECT_EQ(host.SDK().References(), 0u); // the entry keeps no reference of its own
}

TEST_F(PluginMainTest, RegistrationListsEveryExtensionInItsGroupAndOffersTwoDebugEntries)
{
    EXPECT_EQ(Register(), 0);
    const auto& registrations = host.Registry().Registrations();
    // The group counts below sum to 22 (3 + 2 + 16 + 1), so no registration may fall into the
    // "other" bucket.
    ASSERT_EQ(registrations.size(), 22u);
    std::map<std::string, int> perGroup;
    for (const auto& r : registrations)
    {
        EXPECT_EQ(r.context, host.RegistrationContext());
        EXPECT_TRUE(r.flag);
        perGroup[r.group == GROUPID_ExtensionMenu         ? "menu"
                 : r.group == GROUPID_ExtensionParametric ? "parametric"
                 : r.group == GROUPID_ExtensionTool       ? "tool"
                 : r.group == GROUPID_ObjUpdateSupport    ? "update"
                                                          : "other"]++;
    }
    EXPECT_EQ(perGroup,
              (std::map<std::string, int>{{"menu", 3}, {"parametric", 2}, {"tool", 16}, {"update", 1}}));
    // Order matters here: the function reference app is listed first, the debug list view third
    // and the update support last.
    EXPECT_EQ(registrations.front().iid, KXFR::CKXFuntionReferenceApp::_GetIID());
    EXPECT_EQ(registrations[2].iid, DebugListView::CExtMenuDebugListView::_GetIID());
    EXPECT_EQ(registrations.back().iid, DialogBuilder::IID_DBUpdateSupport);

    const auto& offered = host.DebugMenu().Offered();
    // The debug menu is offered the list view before the function reference app, the reverse of
    // their order in the registry.
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], DebugListView::CExtMenuDebugListView::_GetIID());
    EXPECT_EQ(offered[1], KXFR::CKXFuntionReferenceApp::_GetIID());
}

TEST_F(PluginMainTest, RegistrationWithoutDebugMenuStillSucceeds)
{
    // With debug menu support withdrawn from the registry, registration still answers 0 and lists
    // every extension; only the offers are skipped.
    host.Registry().Withdraw(Quadrix::Debug::IID_DebugMenuSupport);
    EXPECT_EQ(Register(), 0);
    EXPECT_EQ(host.Registry().Registrations().size(), 22u);
    EXPECT_TRUE(host.DebugMenu().Offered().empty());
}

TEST_F(PluginMainTest, EveryRegisteredExtensionIsCreatedAndDestroyed)
{
    ASSERT_EQ(Register(), 0);
    for (const auto& r : host.Registry().Registrations())
    {
        void* object = nullptr;
        // Each registered identifier must yield a non-null object and then accept its own destroy
        // call.
        EXPECT_EQ(Call(kPluginAction_Create, &r.iid, &object), 0);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(Call(kPluginAction_Destroy, &r.iid, &object), 0);
    }
}

TEST_F(PluginMainTest, CreationPicksTheRequestedClass)
{
    void* object = nullptr;
    ASSERT_EQ(Call(kPluginAction_Create, &DialogBuilder::IID_DBUpdateSupport, &object), 0);
    // The object comes back as an IQXUnknown pointer, and the dynamic_cast checks that the
    // identifier chose the matching class.
    EXPECT_NE(dynamic_cast<DialogBuilder::CDBUpdateSupport*>(static_cast<IQXUnknown*>(object)), nullptr);
    EXPECT_EQ(Call(kPluginAction_Destroy, &DialogBuilder::IID_DBUpdateSupport, &object), 0);

    object = nullptr;
    ASSERT_EQ(Call(kPluginAction_Create, &DebugListView::CExtMenuDebugListView::_GetIID(), &object), 0);
    auto* menu = dynamic_cast<DebugListView::CExtMenuDebugListView*>(static_cast<IQXUnknown*>(object));
    ASSERT_NE(menu, nullptr);
    // A created debug list view carries the host's callback block.
    EXPECT_EQ(menu->GetCallBackBlock(), cbp());
    EXPECT_EQ(Call(kPluginAction_Destroy, &DebugListView::CExtMenuDebugListView::_GetIID(), &object), 0);
}

TEST_F(PluginMainTest, CreationWithoutIdentifierDoesNothing)
{
    void* object = nullptr;
    // A null identifier answers 0, not failure, and leaves the out-pointer null.
    EXPECT_EQ(Call(kPluginAction_Create, nullptr, &object), 0);
    EXPECT_EQ(object, nullptr);
}

TEST_F(PluginMainTest, UnknownIdentifierIsRefusedWhateverThePointerHeld)
{
    // An identifier the module does not know; creation fails and must not touch the out-pointer,
    // whether it held a stale address or null.
    const QXIID unknown = {{0xde, 0xad}};
    int stale = 0;
    void* object = &stale;
    EXPECT_EQ(Call(kPluginAction_Create, &unknown, &object), kPluginResult_Failed);
    EXPECT_EQ(object, &stale);
    object = nullptr;
    EXPECT_EQ(Call(kPluginAction_Create, &unknown, &object), kPluginResult_Failed);
    EXPECT_EQ(object, nullptr);
}

TEST_F(PluginMainTest, NullInterfacePointerIsRefused)
{
    // A null out-pointer is refused both when creating and when destroying.
    EXPECT_EQ(Call(kPluginAction_Create, &DialogBuilder::CExtMenuDBMenu::_GetIID(), nullptr),
              kPluginResult_Failed);
    EXPECT_EQ(Call(kPluginAction_Destroy, &DialogBuilder::CExtMenuDBMenu::_GetIID(), nullptr),
              kPluginResult_Failed);
}

TEST_F(PluginMainTest, DestroyingAnObjectOfAnotherClassLeavesItAlive)
{
    void* object = nullptr;
    ASSERT_EQ(Call(kPluginAction_Create, &DialogBuilder::CExtMenuDBMenu::_GetIID(), &object), 0);
    auto* menu = static_cast<IQXUnknown*>(object);
    // Destroying with another class's identifier fails and must leave the object usable; the
    // AddRef answer of 1 shows it still counts references.
    EXPECT_EQ(Call(kPluginAction_Destroy, &KXFR::CKXFuntionReferenceApp::_GetIID(), &object),
              kPluginResult_Failed);
    EXPECT_EQ(menu->AddRef(), 1u); // still alive
    EXPECT_EQ(Call(kPluginAction_Destroy, &DialogBuilder::CExtMenuDBMenu::_GetIID(), &object), 0);

    void* none = nullptr;
    // Destroying through a null object pointer fails even for a known identifier.
    EXPECT_EQ(Call(kPluginAction_Destroy, &DialogBuilder::IID_DBUpdateSupport, &none), kPluginResult_Failed);
}

TEST_F(PluginMainTest, WithoutSDKTheChainStillRuns)
{
    // Without the SDK, registration still succeeds and lists all 22, while gSDK stays null.
    host.Registry().Withdraw(Quadrix::IID_SDK);
    EXPECT_EQ(Register(), 0);
    EXPECT_EQ(gSDK, nullptr);
    EXPECT_EQ(host.Registry().Registrations().size(), 22u);
}

TEST_F(PluginMainTest, ExtensionReleaseNotifiesTheHostButDoesNotDelete)
{
    void* object = nullptr;
    ASSERT_EQ(Call(kPluginAction_Create, &DialogBuilder::CExtMenuDBMenu::_GetIID(), &object), 0);
    auto* extension = static_cast<IQXUnknown*>(object);
    // Release on a fresh extension answers 0 and keeps the count from going below zero, and AddRef
    // then raises it to 1.
    EXPECT_EQ(extension->Release(), 0u); // a count of 0 stays
    EXPECT_EQ(extension->AddRef(), 1u);
    EXPECT_EQ(extension->Release(), 0u);
    // Two releases leave exactly one delete notice, holding the extension's own address; the
    // object itself stays valid until the destroy call.
    ASSERT_EQ(host.Registry().DeleteNotices().size(), 1u);
    EXPECT_EQ(host.Registry().DeleteNotices()[0], extension);
    EXPECT_EQ(Call(kPluginAction_Destroy, &DialogBuilder::CExtMenuDBMenu::_GetIID(), &object), 0);
}
} // namespace
