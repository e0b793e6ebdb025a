// The renumber tool, played through the stand-in host as the user plays it.
#include "../BuilderFixture.h"

#include "DialogBuilder/Extensions/CExtTools.h"
#include "DialogBuilder/Extensions/CToolDBRenumber.h"
#include "Framework/Objects/QXLayerObj.h"

#include <string>
#include <vector>

namespace
{
using DialogBuilder::CToolDBRenumber_EventSink;
using StandIn::ExtensionHost;
using Sink = CToolDBRenumber_EventSink;

class RenumberToolTest : public BuilderTest
{
protected:
    // Each test gets a renumber tool, its sink and three checkboxes with their ids before any
    // change. dynamic_cast yields null if the host's sink is some other type, which the first test
    // asserts against.
    RenumberToolTest()
    {
        tool = host.Extensions().Create(DialogBuilder::CExtToolDBRenumber::_GetIID());
        sink = dynamic_cast<Sink*>(host.Extensions().Sink(*tool));
        // Apart, so that a click finds exactly one of them.
        for (int i = 0; i < 3; ++i)
            controls.push_back(Control("kCheckBox", 2000.0 * i, 0));
        for (Handle h : controls)
            before.push_back(Long(h, "id"));
    }

    void StartClicking()
    {
        // Mode value 1 is the clicking mode. A plain set-up with no mode event is left in mode 0,
        // the renumber-along-relations mode used further down.
        host.Extensions().SetUpTool(*tool);
        host.Extensions().ToolModeEvent(*tool, Sink::kModeGroup, 1);
    }
    // The middle of a control's drawing, in world coordinates.
    WorldPt3 Middle(Handle h)
    {
        // For example, a control at (2000, 0) whose box runs from 0 to 100 across gets a middle x
        // of 2000 + 50 = 2050.
        const WorldRect box = Bounds(h); // in the control's own frame
        const QXFC::Math::QXPoint2D at = Position(h);
        return {at.x + (box.left + box.right) / 2, at.y + (box.top + box.bottom) / 2, 0};
    }
    // A click in the middle of a control, or well away from all (-1).
    bool Click(int control)
    {
        const WorldPt3 at =
            control >= 0 ? Middle(controls[static_cast<std::size_t>(control)]) : WorldPt3{-50000, -50000, 0};
        return host.Extensions().ClickTool(*tool, at);
    }
    std::vector<int32_t> Ids()
    {
        std::vector<int32_t> ids;
        for (Handle h : controls)
            ids.push_back(Long(h, "id"));
        return ids;
    }
    // The host numbers bar groups from 1, hence the +1 on the sink's zero-based group index.
    bool MinusEnabled() { return host.Tools().Group(Sink::kMinusGroup + 1)->enabled; }

    ExtensionHost::Extension* tool = nullptr;
    Sink* sink = nullptr;
    std::vector<Handle> controls;
    std::vector<int32_t> before;
};

TEST_F(RenumberToolTest, ClickingNumbersThePickedControlsInOrderAndIgnoresMissesAndRepeats)
{
    ASSERT_NE(sink, nullptr);
    struct Case
    {
        const char* name;
        std::vector<int> clicks;
        // Ids are checked against `before` where the case lists 0.
        std::vector<int32_t> ids; // 0: unchanged
        int32_t next;
        const char* told;
    };
    const char* const renumbered = "The clicked controls have been renumbered.";
    // In the second case, control 0 gets 4, the miss is skipped, the repeat click on control 0 is
    // ignored, and control 1 gets 5. Control 2 keeps its id and the next number is 6. With only
    // misses, no id changes and the next number stays 4.
    const Case cases[] = {
        {"three controls", {0, 1, 2}, {4, 5, 6}, 7, renumbered},
        {"control, nothing, same control, another", {0, -1, 0, 1}, {4, 5, 0}, 6, renumbered},
        {"nothing but misses", {-1, -1}, {0, 0, 0}, 4, "No control was clicked; no number has changed."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartClicking();
        for (int click : c.clicks)
            EXPECT_FALSE(Click(click)); // clicks are gathered until the user completes
        host.Extensions().CompleteTool(*tool);
        const std::vector<int32_t> ids = Ids();
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(ids[i], c.ids[i] != 0 ? c.ids[i] : before[i]) << "control " << i;
        // Completion empties the picks but keeps nextNumber where the clicks left it.
        EXPECT_TRUE(sink->GetUserData().picked.empty());
        EXPECT_EQ(sink->GetUserData().nextNumber, c.next);
        EXPECT_EQ(host.Dialogs().Alerts().back().text, c.told);
        // Back to the start for the next case.
        host.Extensions().RemoveToolPoints(*tool, true);
        for (std::size_t i = 0; i < controls.size(); ++i)
            P(controls[i]).SetParamLong("id", before[i]);
    }
}

TEST_F(RenumberToolTest, RemovingPointsForgetsPicksAndStepsTheNumberBack)
{
    StartClicking();
    Click(0);
    Click(1);
    // false removes only the last point. The pick of control 1 (number 5) is dropped and
    // nextNumber steps back from 6 to 5, which the help text reports.
    host.Extensions().RemoveToolPoints(*tool, false);
    ASSERT_EQ(sink->GetUserData().picked.size(), 1u);
    EXPECT_EQ(sink->GetUserData().picked[0].handle, controls[0]);
    EXPECT_EQ(sink->GetUserData().nextNumber, 5);
    EXPECT_EQ(host.Tools().helpText, "Click the controls in their new order; the next one gets 5.");
    // true removes every point, emptying the picks and returning the number to 4.
    host.Extensions().RemoveToolPoints(*tool, true);
    EXPECT_TRUE(sink->GetUserData().picked.empty());
    EXPECT_EQ(sink->GetUserData().nextNumber, 4);
}

TEST_F(RenumberToolTest, MinusNeverBringsTheNumberBackToAPickedOne)
{
    host.Extensions().SetUpTool(*tool);
    EXPECT_FALSE(MinusEnabled());
    host.Extensions().ToolModeEvent(*tool, Sink::kModeGroup, 1);
    Click(0);
    // After the picks nextNumber is 6. Minus would give 5, which is already picked, so the button
    // is disabled.
    Click(1); // picks 4 and 5: 5 is the floor now
    EXPECT_FALSE(MinusEnabled());
    host.Extensions().ToolModeEvent(*tool, Sink::kPlusGroup);
    // One plus moves 6 to 7. From 7, minus would reach the unpicked 6, so it becomes enabled.
    EXPECT_EQ(sink->GetUserData().nextNumber, 7);
    EXPECT_TRUE(MinusEnabled());
    host.Extensions().ToolModeEvent(*tool, Sink::kMinusGroup);
    EXPECT_EQ(sink->GetUserData().nextNumber, 6);
    EXPECT_FALSE(MinusEnabled());
    host.Extensions().ToolModeEvent(*tool, Sink::kMinusGroup); // a press the bar should not have let through
    // A minus sent while disabled is ignored, and the number stays at 6.
    EXPECT_EQ(sink->GetUserData().nextNumber, 6);
    Click(2);
    host.Extensions().CompleteTool(*tool);
    // Control 2 takes 6, giving 4, 5, 6.
    EXPECT_EQ(Ids(), (std::vector<int32_t>{4, 5, 6}));
}

TEST_F(RenumberToolTest, ARestoredSetUpShowsTheModeItWasLeftIn)
{
    StartClicking();
    // The true flags ask the tool to set down and set up again as a restore, which shows the mode
    // from before: clicking mode, value 1 from zero, so the bar reports 2.
    host.Extensions().SetDownTool(*tool, true);
    host.Extensions().SetUpTool(*tool, true);
    EXPECT_EQ(host.Tools().Group(Sink::kModeGroup + 1)->value, 2); // the host counts from 1
    EXPECT_EQ(host.Tools().helpText, "Click the controls in their new order; the next one gets 4.");
    // The restored mode bar holds five groups.
    EXPECT_EQ(host.Tools().ModeBar().size(), 5u);
}

TEST_F(RenumberToolTest, OneClickInModeZeroRenumbersAlongTheRelationsAndClickingGoesOnFromTheSameNumber)
{
    // A relation chain: control 0's right neighbour is control 1, whose right neighbour is control
    // 2.
    Set(controls[0], "__RightUUID", Text(controls[1], "__UUID").c_str());
    Set(controls[1], "__RightUUID", Text(controls[2], "__UUID").c_str());
    host.Extensions().SetUpTool(*tool);
    // Six pluses move the start number from 4 to 10 while the tool is still in mode 0.
    for (int i = 0; i < 6; ++i)
        host.Extensions().ToolModeEvent(*tool, Sink::kPlusGroup);
    EXPECT_EQ(host.Tools().helpText, "Click anywhere to renumber the layout along its relations, from 10.");
    // In mode 0 one click completes the tool even when it hits nothing, numbering along the chain
    // as 10, 11, 12.
    EXPECT_TRUE(host.Extensions().ClickTool(*tool, WorldPt3{-50000, -50000, 0}));
    EXPECT_EQ(Ids(), (std::vector<int32_t>{10, 11, 12}));
    EXPECT_EQ(host.Dialogs().Alerts().back().text, "The layout has been renumbered along its relations.");
    // The relation renumbering leaves nextNumber at 10, so clicking afterwards starts from 10
    // again, as control 2 shows below.
    EXPECT_EQ(sink->GetUserData().nextNumber, 10);

    host.Extensions().ToolModeEvent(*tool, Sink::kModeGroup, 1);
    Click(2);
    host.Extensions().CompleteTool(*tool);
    EXPECT_EQ(Long(controls[2], "id"), 10);
}

TEST_F(RenumberToolTest, TheCursorTellsWhetherTheObjectUnderItCanBePicked)
{
    StartClicking();
    Click(0);
    // Hovering control 1, which is not yet picked, must give a different cursor from hovering
    // control 0, which already is.
    host.Tools().cursor = Middle(controls[1]);
    host.Tools().toolPoints.clear();
    EXPECT_EQ(sink->GetCursor(), 154);
    host.Tools().cursor = Middle(controls[0]);
    EXPECT_EQ(sink->GetCursor(), 147);
    // Neither a null handle nor a line that is not a control counts as collected.
    EXPECT_FALSE(sink->IsObjectCollected(nullptr));
    EXPECT_FALSE(sink->IsObjectCollected(Line(0, 0, 1, 1)));
}

TEST_F(RenumberToolTest, AutomaticOrderingNumbersRowsTopDownAndLeftToRight)
{
    // Controls of 100 by 20: two side by side in the top row (the right one a
    // little lower, within the tolerance), one in the row below.
    for (Handle h : controls)
        drawing.Delete(h);
    // Rows by top edge: right at y 95 and left at y 100 share the top row within the 40 tolerance,
    // and below sits at y 0.
    const Handle right = Control("kCheckBox", 300, 95);
    const Handle left = Control("kCheckBox", 0, 100);
    const Handle below = Control("kCheckBox", 0, 0);
    for (Handle h : {right, left, below})
    {
        P(h).SetParamReal("__fVisControlWidth", 100);
        P(h).SetParamReal("__fVisControlHeight", 20);
    }
    std::vector<Sink::SObjectData> list;
    Sink::CollectLayoutControls(list);
    ASSERT_EQ(list.size(), 3u);
    // 75 is 95 - 20. The first collected entry is `right`, the first one made, and its bounds run
    // down from its position by its height.
    EXPECT_DOUBLE_EQ(list[0].bounds.GetBottom(), 75);
    // Sorting from (0, 100) with tolerance 40 puts left before right in the top row by x, then
    // `below`.
    Sink::SortForAutomaticRenumber({0, 100}, list, 40);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].handle, left);
    EXPECT_EQ(list[1].handle, right);
    EXPECT_EQ(list[2].handle, below);

    std::vector<Sink::SObjectData> single(list.begin(), list.begin() + 1);
    // A one-entry list with zero tolerance comes back unchanged.
    Sink::SortForAutomaticRenumber({0, 0}, single, 0);
    EXPECT_EQ(single[0].handle, left);

    // The automatic renumbering numbers in the same row order from 4 and leaves invalidation on.
    sink->RenumberAutomatically();
    EXPECT_EQ(Long(left, "id"), 4);
    EXPECT_EQ(Long(right, "id"), 5);
    EXPECT_EQ(Long(below, "id"), 6);
    EXPECT_TRUE(host.Parametrics().CallBackInval());
}

TEST_F(RenumberToolTest, AutomaticOrderingOfAnEmptyLayerDoesNothing)
{
    for (Handle h : controls)
        drawing.Delete(h);
    // With no controls, RenumberAutomatically must regenerate nothing, so the regeneration count
    // stays the same.
    const std::size_t regenerated = host.Parametrics().Regenerations().size();
    sink->RenumberAutomatically();
    EXPECT_EQ(host.Parametrics().Regenerations().size(), regenerated);
}
} // namespace

namespace
{
// The bar's two library buttons reach the host's plug-in library by name; the
// stand-in's routines run the builder menu's refresh and layout properties.
TEST_F(RenumberToolTest, TheLibraryButtonsRefreshTheLayoutAndShowItsProperties)
{
    // Makes the fixture's layer current, which the layout routines act on.
    QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent();
    host.Extensions().SetUpTool(*tool);
    std::vector<int> resets;
    for (Handle h : controls)
        resets.push_back(drawing.ResetCount(h));
    // The reset button regenerates every control, so each one's reset count grows.
    host.Extensions().ToolModeEvent(*tool, Sink::kResetGroup);
    for (std::size_t i = 0; i < controls.size(); ++i)
        EXPECT_GT(drawing.ResetCount(controls[i]), resets[i]) << i;

    // Queues a Cancel for the properties dialog. The checks after it confirm the script was used
    // and that nothing failed.
    host.Dialogs().QueueScript(StandIn::DialogScript("Layout Properties").Cancel());
    host.Extensions().ToolModeEvent(*tool, Sink::kLayoutPropsGroup);
    EXPECT_EQ(host.Dialogs().PendingScripts(), 0u);
    EXPECT_TRUE(host.Dialogs().TakeFailures().empty());
    // The bar's two buttons call the plug-in library routines by name, in the order pressed.
    EXPECT_EQ(host.PluginLibrary().Calls(),
              (std::vector<std::string>{"DB_ResetElements", "DB_ShowLayoutProps"}));
    // Neither button changes any id.
    EXPECT_EQ(Ids(), before);
    // A routine name the library lacks answers false.
    EXPECT_FALSE(host.PluginLibrary().Call("DB_NoSuchRoutine", nullptr));
}
} // namespace
