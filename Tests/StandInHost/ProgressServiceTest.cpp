#include "Session/HostSession.h"

#include "Quadrix/UIInterfaces.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// This is a deleter for UIRef, so each interface a query hands out is released when its holder
// leaves scope.
struct UIReleaser
{
    void operator()(IQXUnknown* p) const
    {
        if (p != nullptr) p->Release();
    }
};
template <class I> using UIRef = std::unique_ptr<I, UIReleaser>;

// Asks the registry table for the interface; any nonzero status gives an empty UIRef. The host is
// not consulted, but a live HostSession is kept alive for the whole call.
template <class I> UIRef<I> Query(StandIn::HostSession& host, const QXIID& iid)
{
    IQXUnknown* object = nullptr;
    if (StandIn::Registry::Table().queryInterface(iid, &object) != 0) return {};
    (void)host;
    return UIRef<I>(static_cast<I*>(object));
}
} // namespace

TEST(ProgressService, RecordsADialogAndCancelsFromTheSetStep)
{
    StandIn::HostSession host;
    // Cancellation is set to start at step 3, so the first two IsCancelled answers are false and
    // the last three are true.
    host.Progress().CancelAtStep(3);
    auto progress = Query<Quadrix::UI::IProgressDialog>(host, Quadrix::UI::IID_ProgressDialog);
    ASSERT_TRUE(progress);
    progress->Open("Export");
    progress->SetStepSize(1);
    progress->SetStepCount(5);
    progress->SetText("Main");
    progress->SetSecondText("");
    progress->SetThirdText("third");
    std::vector<bool> seen;
    for (int i = 0; i < 5; ++i)
    {
        progress->BeginTask(true);
        progress->DoStep();
        bool cancelled = false;
        progress->IsCancelled(cancelled);
        seen.push_back(cancelled);
    }
    progress->Close();
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true, true, true}));
    ASSERT_EQ(host.Progress().Dialogs().size(), 1u);
    const StandIn::ProgressRecord& record = host.Progress().Dialogs()[0];
    EXPECT_EQ(record.title, "Export");
    EXPECT_EQ(record.stepSize, 1);
    EXPECT_EQ(record.stepCount, 5);
    EXPECT_EQ(record.texts[0], "Main");
    EXPECT_EQ(record.texts[2], "third");
    EXPECT_EQ(record.steps, 5);
    // Five BeginTask calls give five entries in taskFlags.
    EXPECT_EQ(record.taskFlags.size(), 5u);
    EXPECT_TRUE(record.cancelled);
    EXPECT_TRUE(record.closed);
}

TEST(ProgressService, InfoBarRecordsAndMayBeAbsent)
{
    StandIn::HostSession host;
    auto bar = Query<Quadrix::UI::IInfoBar>(host, Quadrix::UI::IID_InfoBar);
    ASSERT_TRUE(bar);
    bar->StartProgress("Loading", 7);
    bar->Step(1);
    bar->Step(1);
    bar->EndProgress();
    ASSERT_EQ(host.Progress().InfoBars().size(), 1u);
    EXPECT_EQ(host.Progress().InfoBars()[0].caption, "Loading");
    EXPECT_EQ(host.Progress().InfoBars()[0].range, 7);
    EXPECT_EQ(host.Progress().InfoBars()[0].steps, 2);
    EXPECT_EQ(host.Progress().InfoBars()[0].ends, 1);
    host.Registry().Withdraw(Quadrix::UI::IID_InfoBar);
    // After Withdraw, the same query finds no interface and yields an empty UIRef.
    EXPECT_FALSE(Query<Quadrix::UI::IInfoBar>(host, Quadrix::UI::IID_InfoBar));
}
