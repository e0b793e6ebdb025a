// The placement tools, the control and link object sinks and the object-update
// support, driven through the module's entry as the host drives them.
#include "../BuilderFixture.h"

#include "DialogBuilder/Controls/ControlTables.h"
#include "DialogBuilder/Extensions/CDBUpdateSupport.h"
#include "DialogBuilder/Extensions/CExtObjects.h"
#include "DialogBuilder/Extensions/CExtTools.h"
#include "Framework/Objects/QXPolygon2DObj.h"
#include "Quadrix/ExtensionEvents.h"

#include <cmath>
#include <vector>

namespace
{
using StandIn::ExtensionHost;
using namespace Quadrix::Extension;

// Each row pairs a tool's IID getter with the "type" text a control placed by that tool must
// carry. The getter is stored as a function pointer, so the IID is fetched only when the test
// creates the tool.
struct ToolCase
{
    const QXIID& (*iid)();
    const char* kind;
};

// One row per placement tool, 13 in all, and the loop below runs every one. The kind text does not
// always echo the class name: the group box places "kStaticTextGroup", the popup "kTextPopup", the
// swap and tab tools "kSwapPane" and "kTabPane".
const ToolCase kTools[] = {
    {&DialogBuilder::CExtToolCheckBox::_GetIID, "kCheckBox"},
    {&DialogBuilder::CExtToolEditBox::_GetIID, "kEditTextBox"},
    {&DialogBuilder::CExtToolGroupBox::_GetIID, "kStaticTextGroup"},
    {&DialogBuilder::CExtToolImagePanel::_GetIID, "kImagePanel"},
    {&DialogBuilder::CExtToolImagePopup::_GetIID, "kImagePopup"},
    {&DialogBuilder::CExtToolListBrowser::_GetIID, "kListBrowser"},
    {&DialogBuilder::CExtToolPopup::_GetIID, "kTextPopup"},
    {&DialogBuilder::CExtToolPushButton::_GetIID, "kPushButton"},
    {&DialogBuilder::CExtToolRadioButton::_GetIID, "kRadioButton"},
    {&DialogBuilder::CExtToolSlider::_GetIID, "kSlider"},
    {&DialogBuilder::CExtToolStaticText::_GetIID, "kStaticText"},
    {&DialogBuilder::CExtToolSwap::_GetIID, "kSwapPane"},
    {&DialogBuilder::CExtToolTab::_GetIID, "kTabPane"},
};

// Adds to the builder fixture a click helper that feeds a tool its action messages in the host's
// order.
class PlacementTest : public BuilderTest
{
protected:
    // Set-up, one point, completion and set-down, as the host plays a click.
    intptr_t Click(ExtensionHost::Extension& tool, double x, double y)
    {
        // The host hands the tool this one point when it asks for its points. It is set before the
        // first message, so both PointAdded and Complete see (x, y).
        host.Tools().toolPoints = {WorldPt3{x, y, 0}};
        host.Extensions().Send(tool, kToolAction_SetUp, 0, 0);
        host.Extensions().Send(tool, kToolAction_PointAdded, 0, 0);
        // Only Complete's answer is returned, and a placement that succeeds answers 1. SetDown is
        // still sent afterwards so the tool leaves its active state before the next case.
        const intptr_t answer = host.Extensions().Send(tool, kToolAction_Complete, 0, 0);
        host.Extensions().Send(tool, kToolAction_SetDown, 0, 0);
        return answer;
    }
};

TEST_F(PlacementTest, EveryToolPlacesOneUnrotatedControlOfItsKindAtTheClickWithAllElseDeselected)
{
    for (const ToolCase& c : kTools)
    {
        SCOPED_TRACE(c.kind);
        // A control far from the click and selected beforehand, so that the test can check that
        // placing clears every other selection. Each pass adds one more of these, which is why the
        // count is taken afresh each time.
        const Handle other = Control("kCheckBox", -500, 500);
        P(other).SetSelected(true);
        const std::size_t before = OnLayer("DialogBuilderControl").size();
        ExtensionHost::Extension* tool = host.Extensions().Create(c.iid());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(Click(*tool, 120, -40), 1);
        const auto controls = OnLayer("DialogBuilderControl");
        // Exactly one control is new. Taking back() as that control relies on OnLayer listing
        // objects in the order they were made.
        ASSERT_EQ(controls.size(), before + 1);
        const Handle made = controls.back();
        EXPECT_EQ(Text(made, "type"), c.kind);
        QXFC::Math::QXTransformMatrix m;
        P(made).GetObjectMatrix(m);
        EXPECT_DOUBLE_EQ(m.GetOffset().x, 120);
        EXPECT_DOUBLE_EQ(m.GetOffset().y, -40);
        // A U vector along +x (atan2 of 0) means the placed control carries no rotation.
        EXPECT_NEAR(std::atan2(m.GetUVector().y, m.GetUVector().x), 0.0, 1e-12);
        // The placed label must equal the default label of a fresh control of the same kind. That
        // control is made at (900, 900) after the count, so it does not disturb the size check.
        EXPECT_EQ(Text(made, "label"), Text(Control(c.kind, 900, 900), "label"));
        EXPECT_FALSE(P(other).IsSelected());
        host.Extensions().Destroy(*tool);
    }
}

// The layer is filled with every id from kFirstFreeID to kLastControlID. That is 32764 controls,
// and the last one holds 32767, which is 32767 - 4 + 1 ids starting at 4, the range the alert text
// names.
TEST_F(PlacementTest, OnALayerHoldingEveryIdAPlacementIsRefusedAndACopyKeepsItsIdSayingSo)
{
    const std::vector<Handle> full =
        ControlsWithIDs(DialogBuilder::kFirstFreeID, DialogBuilder::kLastControlID);
    ASSERT_EQ(full.size(), 32764u);
    ASSERT_EQ(Long(full.back(), "id"), 32767);
    // A reference into the host's list, so later checks see alerts raised after this line.
    const auto& alerts = host.Dialogs().Alerts();
    host.Dialogs().ClearAlerts();
    P(full.front()).SetSelected(true);
    ExtensionHost::Extension* tool = host.Extensions().Create(DialogBuilder::CExtToolCheckBox::_GetIID());
    ASSERT_NE(tool, nullptr);

    // Refused: nothing made, the selection kept, and the user told why.
    Click(*tool, 120, -40);
    // The count is unchanged, so no control was made.
    EXPECT_EQ(OnLayer("DialogBuilderControl").size(), full.size());
    EXPECT_TRUE(P(full.front()).IsSelected());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.back().kind, AlertRecord::Kind::Critical);
    EXPECT_EQ(alerts.back().text,
              "There is no free control ID from 4 to 32767 on this layer; the control was not placed.");
    EXPECT_EQ(alerts.back().advice,
              "Delete a control on the layer to free an ID, or place the control on another layer.");

    // The host's copy is regenerated with no way back: it keeps the original's id
    // and is named in the alert.
    const Handle copy = drawing.Duplicate(full[496]);
    // full[496] holds id 4 + 496 = 500. Regenerating its duplicate finds no free id, so the copy
    // keeps 500 and a second alert names it.
    P(copy).ResetObject();
    EXPECT_EQ(Long(copy, "id"), 500);
    EXPECT_EQ(Text(copy, "constName"), "k50010"); // k5001 to k5009 are ids 5001 to 5009
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts.back().text, "There is no free control ID from 4 to 32767 on this layer; this control "
                                  "keeps an ID another control has: k50010 (ID 500)");

    // An id freed: the next control takes it without a word.
    drawing.Delete(copy);
    // full[996] holds id 4 + 996 = 1000. Deleting it and the copy frees that id and brings the
    // count to full.size() - 1.
    drawing.Delete(full[996]);
    Click(*tool, 120, -40);
    const auto controls = OnLayer("DialogBuilderControl");
    ASSERT_EQ(controls.size(), full.size());
    EXPECT_EQ(Text(controls.back(), "type"), "kCheckBox");
    // The next placement takes the freed 1000 and restores the count to full.size(). The alert
    // count stays at 2, so no alert is raised.
    EXPECT_EQ(Long(controls.back(), "id"), 1000);
    EXPECT_EQ(alerts.size(), 2u);
    host.Extensions().Destroy(*tool);
}

TEST_F(PlacementTest, RegenerationSavesTheControlPointsAsTheSavedHandlesAndLeavesInvalidationOn)
{
    // "kNoSuchKind" is included so that the unknown kind's drawing path must keep the same rule.
    for (const char* kind : {"kCheckBox", "kPushButton", "kListBrowser", "kNoSuchKind"})
    {
        SCOPED_TRACE(kind);
        const Handle h = Control(kind, 10, 10);
        // The invalidation callback stays on after the control is made and regenerated.
        EXPECT_TRUE(host.Parametrics().CallBackInval());
        // Control point 00 mirrors the saved right handle and point 01 the saved bottom handle.
        EXPECT_EQ(Real(h, "ControlPoint00X"), Real(h, "__savedHandleRightX"));
        EXPECT_EQ(Real(h, "ControlPoint00Y"), Real(h, "__savedHandleRightY"));
        EXPECT_EQ(Real(h, "ControlPoint01X"), Real(h, "__savedHandleBottomX"));
        EXPECT_EQ(Real(h, "ControlPoint01Y"), Real(h, "__savedHandleBottomY"));
    }
}

TEST_F(PlacementTest, AnUnknownKindDrawsTheRedCrossedSquare)
{
    const Handle h = Control("kNoSuchKind");
    const auto& object = *drawing.Find(h);
    ASSERT_FALSE(object.members.empty());
    const Handle polygon = object.members.back();
    QXFC::QXObjects::QXPolygon2DObj shape(polygon);
    // One eight-vertex path through the corners of a 200-by-200 square centred on the origin. It
    // retraces the left and right sides so that both diagonals, (-100,-100)→(100,100) and
    // (100,-100)→(-100,100), are drawn in a single polyline.
    const double expected[8][2] = {{100, 100},   {100, -100}, {-100, -100}, {-100, 100},
                                   {-100, -100}, {100, 100},  {100, -100},  {-100, 100}};
    ASSERT_EQ(shape.GetVertexCount(), 8u);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_DOUBLE_EQ(shape.GetVertexPoint(static_cast<uint32_t>(i)).x, expected[i][0]);
        EXPECT_DOUBLE_EQ(shape.GetVertexPoint(static_cast<uint32_t>(i)).y, expected[i][1]);
    }
}

TEST_F(PlacementTest, PalettePropertiesFollowTheHostsAnswers)
{
    struct Case
    {
        std::vector<int32_t> refused;
        int32_t answer;
        bool property3Tried;
        bool widgets;
    };
    // Traced: nothing refused gives 0 with property 3 tried and three widget calls. Refusing 1
    // gives -2 before property 3 is tried. Refusing 3 gives -2 after trying it. Refusing 8 gives
    // 0, yet no widgets are added.
    const Case cases[] = {
        {{}, 0, true, true}, {{1}, -2, false, true}, {{3}, -2, true, true}, {{8}, 0, true, false}};
    ExtensionHost::Extension* type = host.Extensions().Create(DialogBuilder::CExtObjDBControl::_GetIID());
    ASSERT_NE(type, nullptr);
    for (const Case& c : cases)
    {
        host.Tools().refusedObjectProperties = c.refused;
        // Clears the recorded calls so each case counts only its own InitXProperties run.
        host.Tools().ClearCalls();
        EXPECT_EQ(host.Extensions().Send(*type, kParametricAction_InitXProperties, 77, 0), c.answer);
        bool tried3 = false;
        int widgets = 0;
        for (const auto& call : host.Tools().Calls())
        {
            // numbers[1] is taken as the property id of the recorded SetObjectPropertyChar call.
            if (call.name == "SetObjectPropertyChar" && call.numbers[1] == 3) tried3 = true;
            // AppendWidget and InsertAllParametersAsWidgets are counted together. The expectation
            // is three calls in total, not three of each.
            if (call.name == "AppendWidget" || call.name == "InsertAllParametersAsWidgets") ++widgets;
        }
        EXPECT_EQ(tried3, c.property3Tried);
        EXPECT_EQ(widgets, c.widgets ? 3 : 0);
    }
}

TEST_F(PlacementTest, ALinkBetweenTwoControlsAlignsTheParentsHandle)
{
    const Handle left = Control("kCheckBox", 0, 0, "Left");
    const Handle right = Control("kCheckBox", 300, 0, "Right");
    // Placed at the origin with no rotation. It only becomes a link once its two names are set and
    // it is regenerated.
    Obj link("Dialog Builder Link", QXFC::Math::QXPoint2D(0, 0), 0);
    link.SetParamString("ParentObj", P(left).GetObjectName());
    link.SetParamString("RelatedObj", P(right).GetObjectName());
    link.ResetObject();
    // After the link regenerates, the parent's first control point still equals its saved right
    // handle.
    EXPECT_EQ(Real(left, "ControlPoint00X"), Real(left, "__savedHandleRightX"));
    EXPECT_EQ(Real(left, "ControlPoint00Y"), Real(left, "__savedHandleRightY"));
    // Aligned controls: the middle segment has no length, and the stand-in keeps
    // no line of zero length.
    EXPECT_EQ(drawing.Find(link)->members.size(), 2u);

    // A link that names neither control draws no members at all.
    Obj lonely("Dialog Builder Link", QXFC::Math::QXPoint2D(0, 0), 0);
    lonely.ResetObject();
    EXPECT_TRUE(drawing.Find(lonely)->members.empty());
}
} // namespace
