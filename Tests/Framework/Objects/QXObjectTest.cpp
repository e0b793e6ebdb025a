/*
 * Tests QXObject, the wrapper around a drawing node. Cases cover a null wrapper's empty answers,
 * name limits, visibility, lock and selection, moves, rotations and scales checked through bounds,
 * list and container order, aux objects and record lookup, container info, and transform matrices.
 * Each test builds objects in the fixture's drawing and checks them both through the wrapper and
 * through the drawing's own accessors. Two derived fixtures add container-info reading and records
 * tagged with their format.
 */
#include "ObjectsFixture.h"

#include "Framework/Objects/QXGroupObj.h"
#include "Framework/Objects/QXObject.h"

using namespace QXFC::QXObjects;
using QXFC::Math::QXPoint2D;
using QXFC::Math::QXPoint3D;
using QXFC::Math::QXRectangle2D;

namespace
{
// Bounds come back with top as the larger y. Callers pass left, top, right and bottom in that
// order, and the 1e-9 tolerance absorbs rounding from rotation.
void ExpectBox(const QXRectangle2D& r, double left, double top, double right, double bottom)
{
    EXPECT_FALSE(r.IsEmpty());
    EXPECT_NEAR(r.GetLeft(), left, 1e-9);
    EXPECT_NEAR(r.GetTop(), top, 1e-9);
    EXPECT_NEAR(r.GetRight(), right, 1e-9);
    EXPECT_NEAR(r.GetBottom(), bottom, 1e-9);
}

TEST_F(ObjectsTest, NullWrapperAnswersTheEmptyObject)
{
    const QXObject none;
    EXPECT_EQ(none.GetType(), 0);
    EXPECT_TRUE(none.GetObjectName().IsEmpty());
    // Filled with non-zero values first, to prove that GetObjectBounds resets them to an empty,
    // all-zero rectangle.
    QXRectangle2D bounds(1, 2, 3, 4);
    none.GetObjectBounds(bounds);
    EXPECT_TRUE(bounds.IsEmpty());
    EXPECT_EQ(bounds.GetLeft(), 0);
    EXPECT_EQ(bounds.GetTop(), 0);
    EXPECT_EQ(bounds.GetRight(), 0);
    EXPECT_EQ(bounds.GetBottom(), 0);
    EXPECT_EQ(none.GetNextObject(), nullptr);
    EXPECT_EQ(none.GetPrevObject(), nullptr);
    EXPECT_EQ(none.GetParentObject(), nullptr);
    EXPECT_EQ(none.GetParentLayer(), nullptr);
    EXPECT_EQ(none.GetFirstAuxObject(), nullptr);
    EXPECT_FALSE(none.IsSelected());
    EXPECT_EQ(none.GetObjectAttribs().GetHandle(), nullptr);

    // An object without geometry gives the same empty bounds.
    const QXObject group(Group(Layer("L")));
    // A group has no geometry of its own, so it gets the same zeroed bounds.
    group.GetObjectBounds(bounds);
    EXPECT_TRUE(bounds.IsEmpty());
}

TEST_F(ObjectsTest, NamesOfSixtyFourCharactersAreNotSet)
{
    QXObject line(Line(0, 0, 1, 1));
    // 63 characters are accepted and 64 refused. The lookup by name ignores case: 'A' repeated
    // finds the name set with 'a'.
    EXPECT_TRUE(line.SetObjectName(Repeat('a', 63)));
    EXPECT_EQ(line.GetObjectName(), Repeat('a', 63));
    EXPECT_EQ(QXObject::GetNamedObject(Repeat('A', 63)), line.GetThisObject());

    // A refused name leaves the earlier name in place and cannot be found.
    EXPECT_FALSE(line.SetObjectName(Repeat('b', 64)));
    EXPECT_EQ(line.GetObjectName(), Repeat('a', 63));
    EXPECT_EQ(QXObject::GetNamedObject(Repeat('b', 64)), nullptr);

    // A name another object carries is refused by the host.
    QXObject other(Line(0, 0, 2, 2));
    // Giving a second object the same name is refused and leaves it unnamed.
    EXPECT_FALSE(other.SetObjectName(Repeat('a', 63)));
    EXPECT_TRUE(other.GetObjectName().IsEmpty());
}

TEST_F(ObjectsTest, StateAndClassReachTheHost)
{
    Layer("L");
    QXObject line(Line(0, 0, 1, 1));
    EXPECT_TRUE(line.IsVisible());
    line.SetVisible(false);
    line.SetLock(true);
    line.SetSelected(true);
    EXPECT_FALSE(line.IsVisible());
    EXPECT_TRUE(line.IsLocked());
    EXPECT_TRUE(line.IsSelected());
    EXPECT_TRUE(QXObject::IsSelected(line));
    // An object inside a group is reached too, and the group itself.
    const Handle group = Group(drawing.CurrentLayer());
    QXObject outer(group);
    QXObject nested(In(group, Line(0, 0, 1, 1)));
    for (QXObject* object : {&outer, &nested})
    {
        object->SetSelected(true);
        object->SetVisible(false);
    }
    // DeselectAll and ResetObjectsVisibility reach a top-level line, a group and a line nested in
    // that group.
    QXObject::DeselectAll();
    for (QXObject* object : {&line, &outer, &nested})
        EXPECT_FALSE(object->IsSelected());
    QXObject::ResetObjectsVisibility();
    for (QXObject* object : {&line, &outer, &nested})
        EXPECT_TRUE(object->IsVisible());

    const QXClass walls(TXString("Walls"));
    line.SetObjectClass(walls);
    EXPECT_EQ(int32_t(line.GetObjectClass()), int32_t(walls));
    // The member ResetObject and the static one both reach the host, so the drawing counts two
    // resets for the line.
    line.ResetObject();
    QXObject::ResetObject(line);
    EXPECT_EQ(drawing.ResetCount(line), 2);
}

TEST_F(ObjectsTest, DeleteLeavesTheWrapperNull)
{
    QXObject line(Line(0, 0, 1, 1));
    const Handle h = line;
    // Deleting nulls the wrapper's handle, so a second delete passes null to the host and leaves
    // the object count unchanged.
    line.DeleteObject(true);
    EXPECT_EQ(line.GetThisObject(), nullptr);
    EXPECT_FALSE(drawing.Contains(h));
    const std::size_t objects = drawing.Count();
    line.DeleteObject(true); // null to the host: nothing happens
    EXPECT_EQ(drawing.Count(), objects);
}

TEST_F(ObjectsTest, GeometricOperations)
{
    QXObject line(Line(0, 0, 10, 5));
    QXRectangle2D r;
    line.GetObjectBounds(r);
    ExpectBox(r, 0, 5, 10, 0);

    // Worked path: bounds (0,5)-(10,0) move by (1,2) and then by (1,1) in x and y, giving
    // (2,8)-(12,3). The z step of 7 does not show in 2-D bounds.
    line.MoveObject(QXPoint2D(1, 2));
    line.MoveObject3D(1, 1, 7);
    line.GetObjectBounds(r);
    ExpectBox(r, 2, 8, 12, 3);

    // Rotating 90 degrees about (2,3) turns the x range 2 to 12 into the y range 3 to 13, and the
    // y range 3 to 8 into the x range -3 to 2.
    line.RotateObject(QXPoint2D(2, 3), 90);
    line.GetObjectBounds(r);
    ExpectBox(r, -3, 13, 2, 3);

    // Scaling by (2, 0.5) about (2,3) turns x -3..2 into -8..2 and y 3..13 into 3..8. The 3-D
    // scale by (0.5, 2, 1) then brings back the earlier box.
    line.ScaleObject(QXPoint2D(2, 3), QXPoint2D(2, 0.5));
    line.GetObjectBounds(r);
    ExpectBox(r, -8, 8, 2, 3);
    EXPECT_TRUE(line.ScaleObject3D(QXPoint3D(2, 3, 0), 0.5, 2, 1));
    line.GetObjectBounds(r);
    ExpectBox(r, -3, 13, 2, 3);
    // A null wrapper reports failure for the 3-D scale.
    EXPECT_FALSE(QXObject().ScaleObject3D(QXPoint3D(0, 0, 0), 2, 2, 2));
}

TEST_F(ObjectsTest, HierarchyAndListOrder)
{
    const Handle layer = Layer("L");
    QXObject a(Line(0, 0, 1, 1));
    QXObject b(Line(0, 0, 2, 2));
    const Handle group = Group(layer);
    // Lines created one after another follow each other in the layer list.
    EXPECT_EQ(a.GetNextObject(), b.GetThisObject());
    EXPECT_EQ(b.GetPrevObject(), a.GetThisObject());
    // InsertBeforeObject places b right before a. InsertAfterObject then puts a back in front of
    // b.
    b.InsertBeforeObject(a);
    EXPECT_EQ(b.GetNextObject(), a.GetThisObject());
    b.InsertAfterObject(a);
    EXPECT_EQ(a.GetNextObject(), b.GetThisObject());

    // Moving a into the group makes the group its parent, and the layer is still found above the
    // group.
    a.AddObjectToContainer(group);
    EXPECT_EQ(a.GetParentObject(), group);
    EXPECT_EQ(a.GetParentLayer(), layer);
}

TEST_F(ObjectsTest, ParentLayerClimbsThroughAuxOwners)
{
    const Handle layer = Layer("L");
    const Handle group = Group(layer);
    const Handle owner = In(group, Line(0, 0, 1, 1));
    // An aux object has no parent object. Its owner comes from GetParentAUX, and the layer is
    // found by climbing from the owner through its group.
    const QXObject aux(drawing.CreateAuxObject(StandIn::kRecordNode, owner));
    EXPECT_EQ(aux.GetParentObject(), nullptr);
    EXPECT_EQ(aux.GetParentAUX(), owner);
    EXPECT_EQ(aux.GetParentLayer(), layer);

    // Outside every layer there is none.
    const QXObject loose(drawing.CreateObject(StandIn::kLineNode, nullptr));
    // An object created with no parent belongs to no layer.
    EXPECT_EQ(loose.GetParentLayer(), nullptr);
    // An aux object attached straight to a group also reaches the group's layer.
    EXPECT_EQ(QXObject(drawing.CreateAuxObject(StandIn::kRecordNode, group)).GetParentLayer(), layer);
}

// Reads all three container-info outputs in one call, so each test compares them together.
class ContainerInfoTest : public ObjectsTest
{
protected:
    struct Info
    {
        // These defaults stay if GetContainerInfo writes nothing to a field.
        Handle container = nullptr;
        short type = 0;
        double scale = 0;
    };
    static Info Of(Handle h)
    {
        Info info;
        QXObject(h).GetContainerInfo(&info.container, &info.type, &info.scale);
        return info;
    }
};

TEST_F(ContainerInfoTest, ALayerReportsItsScaleAndSheetLayersAreNegative)
{
    const Handle design = Layer("Design");
    const Handle sheet = Layer("Sheet", StandIn::kSheetLayer);
    drawing.LayerOf(sheet)->scale = 50;
    drawing.LayerOf(design)->scale = 20;
    const Handle nested = In(Group(sheet), Line(0, 0, 1, 1));

    // A line nested in a group on a sheet layer reports the sheet layer itself, with type -31 and
    // that layer's scale. A line on a design layer reports 31 and the design layer's scale.
    Info info = Of(nested);
    EXPECT_EQ(info.container, sheet);
    EXPECT_EQ(info.type, -31);
    EXPECT_EQ(info.scale, 50);
    info = Of(In(design, Line(0, 0, 1, 1)));
    EXPECT_EQ(info.container, design);
    EXPECT_EQ(info.type, 31);
    EXPECT_EQ(info.scale, 20);

    // Null out pointers are not written.
    QXObject(nested).GetContainerInfo(nullptr, nullptr, nullptr);
}

TEST_F(ContainerInfoTest, AnAnnotationReportsItsViewportAndTheViewportsScale)
{
    const Handle sheet = Layer("Sheet", StandIn::kSheetLayer);
    const Handle viewport = drawing.CreateViewport(sheet, 25);
    const Handle annotation = In(drawing.AnnotationGroup(viewport), Line(0, 0, 1, 1));
    // An object inside a viewport's annotation group reports the viewport, type 122 and the
    // viewport's scale of 25.
    const Info info = Of(annotation);
    EXPECT_EQ(info.container, viewport);
    EXPECT_EQ(info.type, 122);
    EXPECT_EQ(info.scale, 25);
}

TEST_F(ContainerInfoTest, OtherwiseTheSelectedLayerIsTheContainer)
{
    Layer("First");
    const Handle selected = Layer("Second");
    drawing.LayerOf(selected)->scale = 4;
    // With no layer selected, an object outside every layer reports itself as the container, its
    // own type and scale 1.
    const Handle loose = drawing.CreateObject(StandIn::kLineNode, nullptr);
    Info info = Of(loose);
    EXPECT_EQ(info.container, loose);
    EXPECT_EQ(info.type, StandIn::kLineNode);
    EXPECT_EQ(info.scale, 1);

    // Once a layer is selected, that layer and its scale of 4 are reported, while the type stays
    // the object's own.
    drawing.Find(selected)->selected = true;
    info = Of(loose);
    EXPECT_EQ(info.container, selected);
    EXPECT_EQ(info.type, StandIn::kLineNode);
    EXPECT_EQ(info.scale, 4);
}

class RecordSearchTest : public ObjectsTest
{
protected:
    // Installs a definition routine that returns the format handle stored in the record's "format"
    // property, or 0 when the record or the property is missing.
    RecordSearchTest()
    {
        // Records name their format here by a property the test's definition routine reads.
        host.Routines().Install<HXRow_GetDefinition>(
            [](TQObjectHandle h) -> intptr_t
            {
                auto* record = StandIn::HostSession::Current().Drawing().Find(h);
                const std::any* format = record != nullptr ? record->Property("format") : nullptr;
                return format != nullptr ? reinterpret_cast<intptr_t>(std::any_cast<Handle>(*format)) : 0;
            });
    }
    Handle Format(const char* name)
    {
        const Handle format = drawing.CreateObject(StandIn::kFormatNode, nullptr);
        drawing.SetName(format, name);
        return format;
    }
    // Creates a record aux on owner and tags it with its format, which the installed routine then
    // reports.
    Handle Record(Handle owner, Handle format)
    {
        const Handle record = drawing.CreateAuxObject(StandIn::kRecordNode, owner);
        drawing.Find(record)->SetProperty("format") = format;
        return record;
    }
};

TEST_F(RecordSearchTest, FindsRecordsByFormatNameFromAStart)
{
    const QXObject owner(Line(0, 0, 1, 1));
    const Handle door = Format("Door");
    const Handle window = Format("Window");
    const Handle first = Record(owner, door);
    const Handle group = drawing.CreateAuxObject(StandIn::kGroupNode, owner);
    Record(owner, window);
    const Handle second = Record(owner, door);

    // Format names match without regard to case. Passing a start record searches only after it, so
    // the second door record is found, and nothing is found after that.
    EXPECT_EQ(owner.FindRecordObject(TXString("DOOR")), first);
    EXPECT_EQ(owner.FindRecordObject(TXString("door"), first), second);
    EXPECT_EQ(owner.FindRecordObject(TXString("door"), second), nullptr);
    EXPECT_EQ(owner.FindRecordObject(TXString("Stair")), nullptr);
    EXPECT_EQ(owner.FindAuxObject(StandIn::kGroupNode), group);
    // Searching for a record after the aux group finds the node that follows the group, the window
    // record.
    EXPECT_EQ(owner.FindAuxObject(StandIn::kRecordNode, group), drawing.Next(group));

    // The aux iterator starts at the first aux, which is the first record created.
    QXObjectIterator aux = owner.GetFirstAuxObjectIterator();
    EXPECT_EQ(*aux, first);
}

TEST_F(ObjectsTest, AuxObjectsAttachAndDelete)
{
    QXObject owner(Line(0, 0, 1, 1));
    const Handle aux = drawing.CreateObject(StandIn::kGroupNode, nullptr);
    // A free-standing object attached as an aux becomes the first aux, and a search after it finds
    // nothing more of its type.
    owner.AttachAuxObject(aux);
    EXPECT_EQ(owner.GetFirstAuxObject(), aux);
    EXPECT_EQ(owner.FindAuxObject(StandIn::kGroupNode), aux);
    EXPECT_EQ(owner.FindAuxObject(StandIn::kGroupNode, aux), nullptr);
    // DeleteAuxObject detaches the aux and removes it from the drawing.
    owner.DeleteAuxObject(aux);
    EXPECT_EQ(owner.GetFirstAuxObject(), nullptr);
    EXPECT_FALSE(drawing.Contains(aux));
}

TEST_F(ObjectsTest, ConstAttributeAccessorsStayWithTheirOwnObjects)
{
    const QXObject first(Line(0, 0, 1, 1));
    const QXObject second(Line(0, 0, 2, 2));
    // Even through a const wrapper, GetObjectAttribs returns a mutable accessor bound to that
    // wrapper's own object, so writes through a and b land on different lines.
    QXObjectAttr& a = first.GetObjectAttribs();
    QXObjectAttr& b = second.GetObjectAttribs();
    a.SetLineWeightInMils(20);
    b.SetLineWeightInMils(30);
    EXPECT_EQ(a.GetHandle(), first.GetThisObject());
    EXPECT_EQ(QXObjectAttr(first).GetLineWeightInMils(), 20);
    EXPECT_EQ(QXObjectAttr(second).GetLineWeightInMils(), 30);

    // Copies start unbound until asked; assignment keeps the accessor.
    QXObject copy(first);
    // A copy shares the handle, and its attribute accessor binds to that handle when it is asked
    // for.
    EXPECT_EQ(copy.GetThisObject(), first.GetThisObject());
    EXPECT_EQ(copy.GetObjectAttribs().GetHandle(), first.GetThisObject());
}

TEST_F(ObjectsTest, MatricesAreReadAndAppliedThroughTheHost)
{
    // Setting the matrix and then applying the same move adds the offsets: (1,2,3) twice gives
    // (2,4,6).
    QXObject symbol(drawing.CreateObject(15, Layer("L")));
    QXFC::Math::QXTransformMatrix move(QXPoint3D(1, 2, 3));
    symbol.SetObjectMatrix(move);
    symbol.ApplyObjectMatrix(move);
    QXFC::Math::QXTransformMatrix m;
    symbol.GetObjectMatrix(m);
    EXPECT_EQ(m.GetOffset(), QXPoint3D(2, 4, 6));

    // Through a group; a false 3-D gate leaves matrix objects alone.
    const Handle group = Group(Layer("M"));
    // The third argument is true in both calls. With the second argument false the nested object's
    // offset stays zero, and with it true the offset becomes (1,2,3).
    QXObject inner(In(group, drawing.CreateObject(86, nullptr)));
    QXObject(group).TransformObject(move, false, true);
    inner.GetObjectMatrix(m);
    EXPECT_EQ(m.GetOffset(), QXPoint3D(0, 0, 0));
    QXObject(group).TransformObject(move, true, true);
    inner.GetObjectMatrix(m);
    EXPECT_EQ(m.GetOffset(), QXPoint3D(1, 2, 3));
}
} // namespace
