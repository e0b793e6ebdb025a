// Sessions begun and ended in any order: each block reaches its own session,
// and the registry table the module keeps stays valid for the process.
#include "Session/HostSession.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/QXCOMRegistry.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace
{
using StandIn::HostSession;

// The ID carries no meaning and only needs to be recognisable in the registrations.
constexpr QXIID kSomeID = {{9, 8, 7, 6, 5, 4, 3, 2, 1}};

// The two routines return different counts, so an answer shows which session's table served the
// call.
intptr_t ThreePoints()
{
    return 3;
}
intptr_t FivePoints()
{
    return 5;
}

class SessionLifetimeTest : public ::testing::Test
{
protected:
    // The module's globals would otherwise still point into a destroyed session when the next test
    // starts.
    ~SessionLifetimeTest() override
    {
        gCBP = nullptr;
        gQXCOMCallback = nullptr;
    }
};

TEST_F(SessionLifetimeTest, TheKeptRegistryTableServesALaterSession)
{
    auto first = std::make_unique<HostSession>();
    // Initialisation stores the registry table's address in gQXCOMCallback, which is then kept as
    // the module would keep it.
    HX_InitializeQXCOM(first->Block());
    QXCOMCallbackTable* kept = gQXCOMCallback;
    auto second = std::make_unique<HostSession>();
    first.reset();
    // The module does not ask again: it keeps the address it was given.
    EXPECT_EQ(HX_QXRegisterInterface(kSomeID, nullptr, true), 0);
    ASSERT_EQ(second->Registry().Registrations().size(), 1u);
    EXPECT_EQ(second->Registry().Registrations()[0].iid, kSomeID);
    // Both sessions share one table address, which is why the kept pointer stays valid.
    EXPECT_EQ(kept, &second->Registry().Table());
}

TEST_F(SessionLifetimeTest, EndingTheOlderSessionLeavesTheNewerCurrent)
{
    auto a = std::make_unique<HostSession>();
    auto b = std::make_unique<HostSession>();
    b->Routines().Install<HXRow_GetNumToolPts>(&FivePoints);
    a.reset();
    EXPECT_EQ(&HostSession::Current(), b.get());
    EXPECT_EQ(HX_GetNumToolPts(b->Block()), 5);
    b.reset();
    // With no session left, asking for the current one throws std::logic_error.
    EXPECT_THROW(HostSession::Current(), std::logic_error);
}

TEST_F(SessionLifetimeTest, SelectorsWithoutARoutineFindNone)
{
    HostSession session;
    StandIn::RoutineTable& routines = session.Routines();
    routines.Install<HXRow_GetNumToolPts>(&FivePoints);
    EXPECT_EQ(HX_GetNumToolPts(session.Block()), 5);
    // None of these selectors, whether negative, far out or at the int32_t limits, has a routine.
    for (const int32_t selector : {-1, -100000, 99999, INT32_MAX, INT32_MIN})
        EXPECT_EQ(routines.Find(selector), nullptr) << selector;
    routines.Remove(-5); // nothing to remove, nothing breaks
    routines.Remove(1 << 30);
    routines.Remove<HXRow_GetNumToolPts>();
    EXPECT_EQ(routines.Find(HXRow_GetNumToolPts::kSelector), nullptr);
    // With the routine removed, the call falls back to its default of -1 instead of failing.
    EXPECT_EQ(HX_GetNumToolPts(session.Block()), -1); // the call's default
    routines.Install<HXRow_GetNumToolPts>(&ThreePoints);
    EXPECT_EQ(HX_GetNumToolPts(session.Block()), 3);
    routines.Clear();
    EXPECT_EQ(HX_GetNumToolPts(session.Block()), -1);
}

TEST_F(SessionLifetimeTest, EachBlockReachesItsOwnSession)
{
    auto a = std::make_unique<HostSession>();
    auto b = std::make_unique<HostSession>();
    a->Routines().Install<HXRow_GetNumToolPts>(&ThreePoints);
    b->Routines().Install<HXRow_GetNumToolPts>(&FivePoints);
    EXPECT_EQ(HX_GetNumToolPts(a->Block()), 3);
    EXPECT_EQ(HX_GetNumToolPts(b->Block()), 5);
    // Routines that ask for the current session find the block's own.
    Handle inA = reinterpret_cast<Handle>(HX_NewHandle(a->Block(), 16));
    EXPECT_TRUE(a->Memory().IsHandle(inA));
    EXPECT_FALSE(b->Memory().IsHandle(inA));
    b.reset();
    // Destroying b leaves a's routines in place and makes a the current session.
    EXPECT_EQ(HX_GetNumToolPts(a->Block()), 3);
    EXPECT_EQ(&HostSession::Current(), a.get());
}
} // namespace
