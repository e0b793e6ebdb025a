/*
 * Exercises QXGroupObj and QXLayerObj: type predicates, the current layer, layer lookup by name,
 * and member lists, searches, deletion and deep moves through nested groups. It also covers layer
 * properties stored as object variables. DeepMoveTest records each handle that the host's 3D move
 * routine receives, showing which objects a deep move hands to it. LayerPropertiesTest creates a
 * layer named "Plan" for each test and writes raw variable values onto it. This lets the getters
 * be checked against wrong types, out-of-range values and missing routines.
 */
#include "ObjectsFixture.h"

#include "Framework/Objects/QXLayerObj.h"

#include <cstring>
#include <vector>

using namespace QXFC::QXObjects;
using QXFC::Math::QXPoint2D;
using QXFC::Math::QXPoint3D;
using QXFC::Math::QXRectangle2D;
using QXFC::Math::QXTransformMatrix;
using QXFC::Tools::CRGBColor;

namespace
{
// The no-crop box spans (M, -M) to (-M, M), with left greater than right, yet it is not empty.
constexpr double M = kMaxOutOfRangeWorldCoord;

TEST_F(ObjectsTest, GroupAndLayerTypeTests)
{
    const Handle layer = Layer("L");
    // For type 0 a null handle is passed, and it must answer false to all three predicates.
    for (short type = 0; type < 130; ++type)
    {
        const Handle h = type == 0 ? nullptr : drawing.CreateObject(type, layer);
        // Eight types count as group-like. Among them only 11 is a group and only 31 is a layer.
        const bool groupLike = type == 11 || type == 15 || type == 16 || type == 24 || type == 31 ||
                               type == 34 || type == 84 || type == 86;
        EXPECT_EQ(QXGroupObj::IsGroupLikeObject(h), groupLike) << type;
        EXPECT_EQ(QXGroupObj::IsGroupObject(h), type == 11) << type;
        EXPECT_EQ(QXLayerObj::IsLayerObject(h), type == 31) << type;
    }
}

TEST_F(ObjectsTest, CurrentLayerIsNullInAnEmptyDocument)
{
    EXPECT_EQ(QXLayerObj::GetCurrentLayer(), nullptr);
    const Handle a = Layer("A");
    QXLayerObj b(TXString("B"));
    // Creating layer A makes it current, while constructing b by name does not.
    EXPECT_EQ(QXLayerObj::GetCurrentLayer(), a);
    b.SetThisLayerAsCurrent();
    EXPECT_EQ(QXLayerObj::GetCurrentLayer(), b.GetThisObject());
}

TEST_F(ObjectsTest, LayerByNameFindsOrCreatesBelowSixtyFourCharacters)
{
    const TXString name63 = Repeat('x', 63);
    // A missing name of up to 63 characters creates a design layer, and the same name then finds
    // it.
    QXLayerObj created(name63);
    ASSERT_NE(created.GetThisObject(), nullptr);
    EXPECT_EQ(created.GetLayerType(), kDesignLayer);
    EXPECT_EQ(created.GetName(), name63);
    EXPECT_EQ(QXLayerObj(name63).GetThisObject(), created.GetThisObject());

    const std::size_t objects = drawing.Count();
    EXPECT_EQ(QXLayerObj(Repeat('y', 64)).GetThisObject(), nullptr);
    EXPECT_EQ(QXLayerObj(Repeat('y', 64), kSheetLayer).GetThisObject(), nullptr);
    // A 64-character name gives a null handle for either layer type and adds no object.
    EXPECT_EQ(drawing.Count(), objects);

    // An existing layer is taken whatever its type.
    const Handle sheet = Layer("Sheet", StandIn::kSheetLayer);
    // Lookup ignores case and keeps the found layer's own type, ignoring the type requested.
    QXLayerObj again(TXString("sheet"), kDesignLayer);
    EXPECT_EQ(again.GetThisObject(), sheet);
    EXPECT_EQ(again.GetLayerType(), kSheetLayer);
    // A new layer takes the requested type.
    EXPECT_EQ(QXLayerObj(TXString("Other"), kSheetLayer).GetLayerType(), kSheetLayer);
}

TEST_F(ObjectsTest, DeleteAllInnerObjects)
{
    Layer("L");
    QXGroupObj empty;
    // The count is taken after `empty` exists, so its own group object is already included.
    const std::size_t objects = drawing.Count();
    empty.DeleteAllInnerObjects();
    EXPECT_EQ(drawing.Count(), objects);

    QXGroupObj group;
    const Handle kept = Line(0, 0, 1, 1);
    for (int i = 0; i < 3; ++i)
        group.AddObject(Line(0, 0, i, i));
    EXPECT_NE(group.GetFirstMemberObject(), group.GetLastMemberObject());
    group.DeleteAllInnerObjects();
    EXPECT_EQ(group.GetFirstMemberObject(), nullptr);
    EXPECT_EQ(group.GetLastMemberObject(), nullptr);
    // The default-constructed group adds an object, so the second group and the kept line are the
    // two objects beyond the count. The three members are gone.
    EXPECT_EQ(drawing.Count(), objects + 2); // the second group and the line outside it
    EXPECT_TRUE(drawing.Contains(kept));
}

TEST_F(ObjectsTest, GroupMembersAndSearches)
{
    const Handle layer = Layer("L");
    QXGroupObj group(Group(layer));
    const Handle inner = In(group, Group(layer));
    const Handle line = In(group, Line(0, 0, 1, 1));
    const Handle deep = In(inner, Line(0, 0, 2, 2));
    const Handle second = In(group, Line(0, 0, 3, 3));

    // Iteration follows insertion order: inner comes first and second comes last.
    EXPECT_EQ(*group.GetFirstMemberIterator(), inner);
    EXPECT_EQ(*group.GetLastMemberIterator(), second);
    EXPECT_TRUE(group.FindHandleDeep(deep));
    // Neither the group itself nor an object outside the searched group is found.
    EXPECT_FALSE(group.FindHandleDeep(group));
    EXPECT_FALSE(QXGroupObj(inner).FindHandleDeep(line));

    EXPECT_EQ(group.FindObject(StandIn::kLineNode), line);
    // With a starting member the search begins after it, and past the last match it returns null.
    EXPECT_EQ(group.FindObject(StandIn::kLineNode, line), second);
    EXPECT_EQ(group.FindObject(StandIn::kLineNode, second), nullptr);
    EXPECT_EQ(group.FindObject(StandIn::kArcNode), nullptr);

    // A member of type 0 ends the search, even before a match.
    drawing.InsertBefore(drawing.CreateObject(0, nullptr), line);
    // The type-0 object placed before line stops a search from the start, but a search starting
    // after line never meets it.
    EXPECT_EQ(group.FindObject(StandIn::kLineNode), nullptr);
    EXPECT_EQ(group.FindObject(StandIn::kLineNode, line), second);
}

TEST_F(ObjectsTest, GroupSelectionGroupsTheSelectedObjects)
{
    Layer("L");
    // With nothing selected, no group is made.
    EXPECT_EQ(QXGroupObj::GroupSelection(), nullptr);
    const Handle a = Line(0, 0, 1, 1);
    Line(0, 0, 2, 2);
    drawing.Find(a)->selected = true;
    QXGroupObj group(QXGroupObj::GroupSelection());
    EXPECT_EQ(group.GetFirstMemberObject(), a);
    EXPECT_EQ(group.GetLastMemberObject(), a);
}

class DeepMoveTest : public ObjectsTest
{
protected:
    DeepMoveTest()
    {
        // The routine records each handle before moving it, so gMoved lists exactly what a 3D deep
        // move passes to the host.
        host.Routines().Install<HXRow_MoveObject3D>(
            [](TQObjectHandle h, const double* dx, const double* dy, const double* dz)
            {
                gMoved.push_back(h);
                StandIn::HostSession::Current().Drawing().Move(h, {*dx, *dy, *dz});
            });
        gMoved.clear();
    }
    // It is static so the captureless lambda can reach it, and it is cleared in the constructor
    // because it outlives each test.
    static inline std::vector<Handle> gMoved;
    Handle layer = Layer("L");
};

TEST_F(DeepMoveTest, LeavesMoveOnceThroughNestedGroups)
{
    QXGroupObj outer(Group(layer));
    const Handle line = In(In(outer, Group(layer)), Line(0, 0, 1, 1));
    outer.MoveObjectDeep(QXPoint2D(5, 1));
    // The 2D move shifts the line (0, 0)-(1, 1) by (5, 1), so left becomes 5 and top, the larger
    // y, becomes 2.
    EXPECT_DOUBLE_EQ(Bounds(line).left, 5);
    EXPECT_DOUBLE_EQ(Bounds(line).top, 2);
    outer.Move3DObjectDeep(QXPoint3D(1, 0, 9));
    // Only the leaf line reaches the 3D routine; neither group is passed to it.
    EXPECT_EQ(gMoved, std::vector<Handle>{line});
    EXPECT_DOUBLE_EQ(Bounds(line).left, 6);
}

TEST_F(DeepMoveTest, AParametricObjectMovesMemberByMemberOnlyIn2D)
{
    const Handle group = Group(layer);
    const Handle parametric = In(group, drawing.CreateObject(StandIn::kParametricNode, nullptr));
    const Handle part = In(parametric, Line(0, 0, 1, 1));
    QXGroupObj(group).Move3DObjectDeep(QXPoint3D(2, 0, 0));
    // The parametric object is passed whole to the 3D routine rather than member by member, and
    // its part still moves with it by 2.
    EXPECT_EQ(gMoved, std::vector<Handle>{parametric});
    EXPECT_DOUBLE_EQ(Bounds(part).left, 2);
    QXGroupObj(group).MoveObjectDeep(QXPoint2D(1, 0));
    // The 2D move goes through to the part, shifting it from 2 to 3.
    EXPECT_DOUBLE_EQ(Bounds(part).left, 3);

    QXTransformMatrix move(QXPoint3D(1, 2, 3));
    QXGroupObj(group).ApplyTransformDeep(move);
    QXTransformMatrix m;
    QXObject(parametric).GetObjectMatrix(m);
    EXPECT_EQ(m.GetOffset(), QXPoint3D(1, 2, 3));
    QXGroupObj(group).ApplyTransformDeep(move);
    QXObject(parametric).GetObjectMatrix(m);
    // Each deep transform composes with the parametric object's own matrix, so two moves by (1, 2,
    // 3) give an offset of (2, 4, 6).
    EXPECT_EQ(m.GetOffset(), QXPoint3D(2, 4, 6));
}

class LayerPropertiesTest : public ObjectsTest
{
protected:
    QXLayerObj layer{TXString("Plan")};

    void Store(short variable, const StandIn::VariableValue& value)
    {
        // Writes the raw value straight onto the layer, bypassing its setters.
        drawing.SetVariable(layer, variable, value);
    }
};

TEST_F(LayerPropertiesTest, ObjectVariablesRoundTrip)
{
    // Each setter returns true on success, and each getter reads back what was written.
    EXPECT_TRUE(layer.SetVisibility(ELayerVisibility(2)));
    EXPECT_EQ(layer.GetVisibility(), 2);
    EXPECT_TRUE(layer.SetAmbientLightOn(1));
    EXPECT_TRUE(layer.IsAmbientLightOn());
    EXPECT_TRUE(layer.SetAmbientBrightness(0.75));
    EXPECT_EQ(layer.GetAmbientBrightness(), 0.75);
    EXPECT_TRUE(layer.SetAmbientColor(CRGBColor(10, 20, 30)));
    EXPECT_EQ(layer.GetAmbientColor(), CRGBColor(10, 20, 30));
    EXPECT_EQ(layer.GetNameExpanded(), TXString("Plan"));
    EXPECT_TRUE(layer.GetDescription().IsEmpty());
    // The description reads a text variable stored directly on the layer.
    Store(159, StandIn::VariableValue::Text("Ground floor"));
    EXPECT_EQ(layer.GetDescription(), TXString("Ground floor"));
}

TEST_F(LayerPropertiesTest, GettersAnswerTheirDefaultsForOtherTypes)
{
    // Each variable here holds a type other than the one its getter expects, so every getter
    // returns its default rather than converting.
    Store(150, StandIn::VariableValue::Of(kVariableShort, int16_t{1}));
    Store(151, StandIn::VariableValue::Of(kVariableLong, int32_t{3}));
    Store(152, StandIn::VariableValue::Of(kVariableReal, 200.0));
    Store(153, StandIn::VariableValue::Of(kVariableReal, 2.0));
    Store(159, StandIn::VariableValue::Of(kVariableLong, int32_t{65}));
    EXPECT_FALSE(layer.IsAmbientLightOn());
    EXPECT_EQ(layer.GetAmbientBrightness(), 0.0);
    EXPECT_EQ(layer.GetAmbientColor(), CRGBColor());
    EXPECT_EQ(layer.GetVisibility(), 0);
    EXPECT_TRUE(layer.GetDescription().IsEmpty());
    // A null handle has layer type 0.
    EXPECT_EQ(QXLayerObj(static_cast<TQObjectHandle>(nullptr)).GetLayerType(), 0);
}

TEST_F(LayerPropertiesTest, AmbientColourComponentsArePinned)
{
    const double rgb[3] = {300.7, -5.0, 127.9};
    Store(152, StandIn::VariableValue::Of(kVariableReals3, rgb));
    // Each component is pinned to 0..255 and its fraction dropped: 300.7 becomes 255, -5.0 becomes
    // 0 and 127.9 becomes 127.
    EXPECT_EQ(layer.GetAmbientColor(), CRGBColor(255, 0, 127));
}

TEST_F(LayerPropertiesTest, SheetPrintResolutionReadsEitherWidth)
{
    EXPECT_EQ(layer.GetSheetPrintDPI(), 72); // the host's own 16-bit value
    EXPECT_TRUE(layer.SetSheetPrintDPI(300));
    EXPECT_EQ(layer.GetSheetPrintDPI(), 300);
    EXPECT_TRUE(layer.SetSheetPrintDPI(100000));
    // 100000 does not fit in 16 bits yet still reads back, so the getter also accepts a wider
    // value.
    EXPECT_EQ(layer.GetSheetPrintDPI(), 100000);
    Store(155, StandIn::VariableValue::Of(kVariableReal, 150.0));
    // A real stored in that variable has neither width, so the getter returns 0.
    EXPECT_EQ(layer.GetSheetPrintDPI(), 0);
}

TEST_F(LayerPropertiesTest, CropRectangleIsTakenCornerByCorner)
{
    QXRectangle2D crop = layer.GetCropRectangle();
    EXPECT_FALSE(crop.IsEmpty());
    // With nothing stored, the crop is the no-crop box.
    EXPECT_EQ(crop.GetTopLeft(), QXPoint2D(M, -M));
    EXPECT_EQ(crop.GetBottomRight(), QXPoint2D(-M, M));

    const WorldRect rect = {10, 1, 2, 20}; // top, left, bottom, right
    Store(590, StandIn::VariableValue::Of(kVariableRect, rect));
    crop = layer.GetCropRectangle();
    // The stored rect (top 10, left 1, bottom 2, right 20) gives top-left (1, 10) and bottom-right
    // (20, 2).
    EXPECT_EQ(crop.GetTopLeft(), QXPoint2D(1, 10));
    EXPECT_EQ(crop.GetBottomRight(), QXPoint2D(20, 2));
}

TEST_F(LayerPropertiesTest, ScaleHeightsProjectionAndView)
{
    EXPECT_EQ(layer.GetScale(), 1.0);
    layer.SetScale(48);
    EXPECT_EQ(layer.GetScale(), 48);
    EXPECT_TRUE(layer.SetElevation(100));
    EXPECT_TRUE(layer.SetHeight(2500));
    EXPECT_EQ(layer.GetElevation(), 100);
    EXPECT_EQ(layer.GetHeight(), 2500);
    // The height is written to the layer's thickness.
    EXPECT_EQ(drawing.LayerOf(layer)->thickness, 2500);
    // A line is not a layer, so setting its elevation fails.
    EXPECT_FALSE(QXLayerObj(Line(0, 0, 1, 1)).SetElevation(3));

    layer.SetProjection(ELayerProjection(4), 1, 0);
    EXPECT_EQ(layer.GetProjection(), 4);
    EXPECT_TRUE(layer.SetRenderMode(ELayerRender(6), 0, 1));
    EXPECT_EQ(layer.GetRenderMode(), 6);

    QXTransformMatrix view(QXPoint3D(5, 6, 7));
    layer.SetViewMatrix(view);
    QXTransformMatrix back;
    layer.GetViewMatrix(back);
    // The view matrix round-trips through the layer.
    EXPECT_EQ(back.GetOffset(), QXPoint3D(5, 6, 7));

    EXPECT_EQ(layer.GetSheetOrigin(), QXPoint2D(0, 0));
    EXPECT_TRUE(layer.SetSheetOrigin(QXPoint2D(3, 4)));
    EXPECT_EQ(layer.GetSheetOrigin(), QXPoint2D(3, 4));

    // a and b start at 9 to show that both are overwritten.
    double a = 9, b = 9;
    QXRectangle2D clip;
    layer.GetPerspectiveInfo(a, b, clip);
    EXPECT_EQ(clip.GetTopLeft(), QXPoint2D(M, -M));
    drawing.LayerOf(layer)->perspectiveDistance = 12;
    drawing.LayerOf(layer)->perspectiveClip = WorldRect{10, 1, 2, 20};
    layer.GetPerspectiveInfo(a, b, clip);
    EXPECT_EQ(a, 12);
    // a takes the perspective distance 12, while b is set to 0.
    EXPECT_EQ(b, 0);
    EXPECT_EQ(clip.GetTopLeft(), QXPoint2D(1, 10));
    EXPECT_EQ(clip.GetBottomRight(), QXPoint2D(20, 2));
    // A rectangle the host writes upside down is still the host's, not "none".
    drawing.LayerOf(layer)->perspectiveClip = WorldRect{2, 1, 10, 20};
    layer.GetPerspectiveInfo(a, b, clip);
    // The upside-down rect keeps its corners as stored: top 2 and bottom 10 give (1, 2) and (20,
    // 10).
    EXPECT_EQ(clip.GetTopLeft(), QXPoint2D(1, 2));
    EXPECT_EQ(clip.GetBottomRight(), QXPoint2D(20, 10));
}

TEST_F(LayerPropertiesTest, WithoutHostRoutinesScaleAndHeightsAreZero)
{
    // With no routines the getters fall back to 0, to -1 for projection and render mode, to
    // (1e100, 1e100) for the sheet origin, and to a default colour.
    host.Routines().Clear();
    EXPECT_EQ(layer.GetScale(), 0.0);
    EXPECT_EQ(layer.GetElevation(), 0.0);
    EXPECT_EQ(layer.GetHeight(), 0.0);
    EXPECT_EQ(layer.GetProjection(), -1);
    EXPECT_EQ(layer.GetRenderMode(), -1);
    EXPECT_EQ(layer.GetSheetOrigin(), QXPoint2D(1e100, 1e100));
    EXPECT_EQ(layer.GetSheetPrintDPI(), 0);
    EXPECT_EQ(layer.GetAmbientColor(), CRGBColor());
}

TEST_F(LayerPropertiesTest, StoryAndDocumentSettings)
{
    EXPECT_EQ(layer.GetStory(), nullptr);
    const Handle story = drawing.CreateObject(StandIn::kDataNode, nullptr);
    drawing.LinkToStory(layer, story);
    // The layer reports a story only after one is linked.
    EXPECT_EQ(layer.GetStory(), story);

    EXPECT_TRUE(QXLayerObj::SetProgramVar_UseLayerColor(1));
    // The program-wide settings read back what was set.
    EXPECT_EQ(QXLayerObj::GetProgramVar_UseLayerColor(), 1);
    EXPECT_TRUE(QXLayerObj::GetProgramVar_LayerOptions(ELayerOptions(3)));
    EXPECT_EQ(QXLayerObj::GetProgramVar_LayerOptions(), 3);
}
} // namespace
