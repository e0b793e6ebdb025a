/*
 * Tests the module's QXCOM registry entry points and the QXCOMPtr smart pointers against the test
 * host's registry. Before Enter(), gQXCOMCallback is unset and every call answers a fixed code.
 * After Enter(), gQXCOMCallback points at the registry's table and gQXMM at the main partition.
 * Tests then either rewrite slots of that table directly, or offer and withdraw objects through
 * host.Registry(), and check return codes, out pointers and reference counts.
 */
#include "Support/ModuleHost.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Quadrix/DebugInterfaces.h"
#include "Core/HostObject.h"

namespace
{
// Two distinct IDs: kSomeID is the one registered or queried, and kGroup names the container it is
// registered in.
constexpr QXIID kSomeID = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
constexpr QXIID kGroup = {{0xAA, 0xBB}};

using RegistryTest = ModuleHostTest;

TEST_F(RegistryTest, BeforeInitialisationThereIsNoRegistry)
{
    // Before Enter(), queries answer 4 and leave out null. The RTTI query still reports true, and
    // the container lookup returns QXIID{}.
    IQXUnknown* out = nullptr;
    EXPECT_EQ(HX_QXQueryInterface(Quadrix::IID_SDK, &out), 4);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(HX_QXGetContainerInterfacesCount(kGroup), 0u);
    EXPECT_EQ(HX_QXRegisterInterface(kSomeID, kGroup, nullptr, true), 4);
    EXPECT_EQ(HX_QXRegisterInterface(kSomeID, nullptr, true), 4);
    IQXUnknownRTTI* typed = nullptr;
    EXPECT_TRUE(HX_QXQueryInterfaceRTTI(kSomeID, &typed));
    EXPECT_EQ(HX_QXGetContainerInterface(kGroup, 0), QXIID{});
}

TEST_F(RegistryTest, EscapeCallHandsOutTheTableAndPartition)
{
    // Enter() installs the registry table the assertions compare against, so it must come first.
    Enter();
    EXPECT_EQ(gQXCOMCallback, &host.Registry().Table());
    EXPECT_NE(gQXMM, nullptr);
    EXPECT_EQ(gQXMM, QXMM::Partition::GetPartitionByIdentifier("QXMainPartition", false));
}

TEST_F(RegistryTest, HostWithoutEscapeRoutineKeepsThePreviousTable)
{
    // With the routines cleared there is no escape routine to answer, so initialisation leaves
    // gQXCOMCallback null.
    host.Routines().Clear();
    HX_InitializeQXCOM(cbp());
    EXPECT_EQ(gQXCOMCallback, nullptr);
}

TEST_F(RegistryTest, MissingSlotsAnswerTheirFixedValues)
{
    Enter();
    QXCOMCallbackTable& table = host.Registry().Table();
    // Resetting the table empties every slot while gQXCOMCallback still points at it. Each call
    // then meets a missing slot and answers its fixed value: 15 for a query, 4 for registration,
    // and 0 or QXIID{} elsewhere.
    table = QXCOMCallbackTable{};
    IQXUnknown* out = nullptr;
    EXPECT_EQ(HX_QXQueryInterface(Quadrix::IID_SDK, &out), 15);
    IQXUnknownRTTI* typed = nullptr;
    EXPECT_TRUE(HX_QXQueryInterfaceRTTI(Quadrix::IID_SDK, &typed));
    EXPECT_EQ(HX_QXRegisterInterface(kSomeID, kGroup, nullptr, true), 4);
    EXPECT_EQ(HX_QXNotifyDeleteInterface(nullptr), 0);
    EXPECT_EQ(HX_QXLoadInterfaceResource(nullptr), 0);
    EXPECT_EQ(HX_QXUnloadInterfaceResource(nullptr), 0);
    EXPECT_EQ(HX_QXGetInterfaceModulePath(kSomeID, nullptr, 0), 0);
    EXPECT_EQ(HX_QXGetContainerInterfacesCount(kGroup), 0u);
    EXPECT_EQ(HX_QXGetContainerInterface(kGroup, 0), QXIID{});
    // Releasing with no slot must simply return.
    HX_QXReleaseInterfaces(true);
}

// gContext's address serves as the registration context; the slot's lambda cannot capture, so it
// reports through gSeenContext.
int gContext = 0;
void* gSeenContext = nullptr;

TEST_F(RegistryTest, RegistrationHandsTheContextFirst)
{
    Enter();
    // The slot is replaced by a captureless lambda; the wrapper must pass the caller's context as
    // the first argument.
    host.Registry().Table().registerInterfaceInGroup = [](void* context, const QXIID&, const QXIID&, bool)
    {
        gSeenContext = context;
        return 0;
    };
    EXPECT_EQ(HX_QXRegisterInterface(kSomeID, kGroup, &gContext, true), 0);
    EXPECT_EQ(gSeenContext, &gContext);
}

TEST_F(RegistryTest, ContainersEnumerateTheirRegistrations)
{
    Enter();
    EXPECT_EQ(HX_QXRegisterInterface(kSomeID, kGroup, &gContext, true), 0);
    // ASSERT stops the test here because the index lookups below assume exactly one entry. Index 1
    // is past the end and answers QXIID{}.
    ASSERT_EQ(HX_QXGetContainerInterfacesCount(kGroup), 1u);
    EXPECT_EQ(HX_QXGetContainerInterface(kGroup, 0), kSomeID);
    EXPECT_EQ(HX_QXGetContainerInterface(kGroup, 1), QXIID{});
}

// A host object whose reference count the tests read through References().
class Counted : public StandIn::HostObject<IQXUnknown>
{
};

TEST_F(RegistryTest, SmartPointerReleasesOnRequeryEvenWhenItFails)
{
    Enter();
    Counted first;
    // Offer makes kSomeID resolve to first, and a successful Query holds exactly one reference.
    host.Registry().Offer(kSomeID, &first);
    QXCOMPtr<IQXUnknown> ptr;
    EXPECT_EQ(ptr.Query(kSomeID), 0);
    EXPECT_EQ(first.References(), 1u);

    // After withdrawal the requery fails with 15, yet ptr still drops its old reference, leaving
    // first at 0 and ptr empty.
    host.Registry().Withdraw(kSomeID);
    EXPECT_EQ(ptr.Query(kSomeID), 15);
    EXPECT_EQ(ptr.Get(), nullptr);
    EXPECT_EQ(first.References(), 0u);
}

TEST_F(RegistryTest, SmartPointerPassesTheRegistryCodeThrough)
{
    QXCOMPtr<IQXUnknown> ptr;
    EXPECT_EQ(ptr.Query(kSomeID), 4); // no registry yet
    EXPECT_EQ(ptr.Get(), nullptr);
}

TEST_F(RegistryTest, SmartPointerAssignmentCountsReferences)
{
    Enter();
    Counted object;
    host.Registry().Offer(kSomeID, &object);
    {
        QXCOMPtr<IQXUnknown> a;
        ASSERT_EQ(a.Query(kSomeID), 0);
        // Self-assignment through an alias must neither add nor drop a reference.
        auto& alias = a;
        a = alias;
        EXPECT_EQ(object.References(), 1u);
        QXCOMPtr<IQXUnknown> b;
        // Copy assignment shares the object and adds a reference; leaving the scope releases both,
        // back to 0.
        b = a;
        EXPECT_EQ(object.References(), 2u);
    }
    EXPECT_EQ(object.References(), 0u);
}

TEST_F(RegistryTest, SinkPointerWithoutExtensionIsNotAvailable)
{
    // With no extension passed, the sink pointer's query answers 15 and the pointer stays empty.
    Quadrix::Extension::QXCOMSinkPtr<Quadrix::Extension::IEventSink> sink;
    EXPECT_EQ(sink.Query(nullptr, kSomeID), 15);
    EXPECT_EQ(sink.Get(), nullptr);
}
} // namespace
