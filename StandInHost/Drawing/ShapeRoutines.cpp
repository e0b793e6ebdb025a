// The host routines that create drawn objects and read and change their
// geometry. Points arrive and leave by address in the host's layouts.
#include "Core/CurrentSession.h"
#include "Core/RoutineTable.h"
#include "Core/PascalText.h"
#include "Drawing/Drawing.h"
#include "Drawing/DrawingInstall.h"

#include <algorithm>

namespace StandIn
{
namespace
{
// Lifts a plane point to z 0, which is how every 2-D routine here stores positions.
WorldPt3 Flat(const WorldPt& p)
{
    return {p.x, p.y, 0};
}

// Drops z. The braced order is y first, then x.
WorldPt Pt(const WorldPt3& p)
{
    return {p.y, p.x};
}

// The shape of `h` when it is of one of `types` and has at least `vertices` vertices.
Shape* ShapeOfType(TQObjectHandle h, std::initializer_list<short> types, std::size_t vertices = 1)
{
    // Also null for a shape with fewer than `vertices` vertices, so callers may index up to that
    // count minus one without checking.
    const short type = CurrentDrawing().TypeOf(h);
    Shape* shape = CurrentDrawing().ShapeOf(h);
    if (shape == nullptr || shape->vertices.size() < vertices) return nullptr;
    for (short t : types)
        if (t == type) return shape;
    return nullptr;
}

Shape* Polygon(TQObjectHandle h)
{
    // A minimum of 0 vertices, so an empty polyshape still qualifies; only polygon and polyline
    // types pass.
    return ShapeOfType(h, {kPolygonNode, kPolylineNode}, 0);
}

// The vertex at a 1-based host index.
ShapeVertex* Vertex(TQObjectHandle h, int32_t index)
{
    // Indices run from 1 to the vertex count; 0, negatives and past-the-end indices give null.
    Shape* shape = Polygon(h);
    if (shape == nullptr || index < 1 || index > static_cast<int32_t>(shape->vertices.size())) return nullptr;
    return &shape->vertices[static_cast<std::size_t>(index - 1)];
}

WorldPt3 Mid(const WorldPt3& a, const WorldPt3& b)
{
    return (a + b) / 2.0;
}

// The outline of a polyshape in corners: a Bezier or cubic vertex becomes
// `pieces` points of the quadratic curve between the midpoints of its legs;
// every other vertex stays as a corner.
Shape Straightened(const Shape& shape, int pieces)
{
    Shape out;
    out.closed = shape.closed;
    const std::size_t n = shape.vertices.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const ShapeVertex& v = shape.vertices[i];
        // Only kinds 1 and 2 are treated as curves here. Arc and radius vertices are copied as
        // plain corners, and every output vertex loses its kind and radius.
        const bool curve = v.kind == 1 || v.kind == 2;
        // An open shape's first and last vertices have no leg on one side, so they stay corners
        // even when marked as curves.
        const bool hasNeighbours = shape.closed || (i > 0 && i + 1 < n);
        if (!curve || !hasNeighbours || pieces < 1)
        {
            out.vertices.push_back({v.point, 0, 0.0, v.visible});
            continue;
        }
        // Indices wrap, so a closed shape's first vertex takes the last vertex as its predecessor.
        const WorldPt3 a = Mid(shape.vertices[(i + n - 1) % n].point, v.point);
        const WorldPt3 b = Mid(v.point, shape.vertices[(i + 1) % n].point);
        // Emits pieces + 1 points from a (t = 0) to b (t = 1) with v as the control point. For
        // pieces 2 the middle point is (a + 2v + b) / 4.
        for (int k = 0; k <= pieces; ++k)
        {
            const double t = static_cast<double>(k) / pieces;
            const double u = 1.0 - t;
            out.vertices.push_back({a * (u * u) + v.point * (2 * u * t) + b * (t * t), 0, 0.0, v.visible});
        }
    }
    return out;
}

ShapeVertex MakeVertex(const WorldPt* point, intptr_t kind, const double* radius)
{
    // A null radius reads as 0, and a new vertex always shows its edge.
    return {Flat(ReadIn<WorldPt>(point)), static_cast<short>(kind), radius != nullptr ? *radius : 0.0, true};
}

void InstallCreation(RoutineTable& routines)
{
    routines.Install<HXRow_CreateLine>(
        [](const WorldPt* p1, const WorldPt* p2)
        {
            // Both line ends are stored at z 0.
            return AsWord(CurrentDrawing().CreateShape(
                kLineNode, Shape::Points({Flat(ReadIn<WorldPt>(p1)), Flat(ReadIn<WorldPt>(p2))})));
        });
    routines.Install<HXRow_CreateRectangle>(
        [](intptr_t box)
        { return AsWord(CurrentDrawing().CreateShape(kBoxNode, Shape::Box(ReadIn<WorldRect>(box)))); });
    routines.Install<HXRow_CreateOval>(
        [](const WorldRect* box)
        { return AsWord(CurrentDrawing().CreateShape(kOvalNode, Shape::Box(ReadIn<WorldRect>(box)))); });
    routines.Install<HXRow_CreateArcN>(
        [](const WorldRect* box, const double* start, const double* sweep)
        {
            return AsWord(
                CurrentDrawing().CreateShape(kArcNode, Shape::Arc(ReadIn<WorldRect>(box), *start, *sweep)));
        });
    routines.Install<HXRow_CreateLocus>(
        [](const WorldPt* p) {
            return AsWord(
                CurrentDrawing().CreateShape(kLocusNode, Shape::Points({Flat(ReadIn<WorldPt>(p))})));
        });
    routines.Install<HXRow_CreateLocus3D>(
        [](const WorldPt3* p, int32_t)
        { return AsWord(CurrentDrawing().CreateShape(kLocus3DNode, Shape::Points({ReadIn<WorldPt3>(p)}))); });
    // A zero fixedWidth passes width 0, so Shape::Text sizes the block from its character count;
    // the width pointer is read only when fixedWidth is nonzero.
    routines.Install<HXRow_CreateTextBlock>(
        [](const unsigned char* text, const WorldPt* origin, int32_t fixedWidth, const double* width)
        {
            return AsWord(
                CurrentDrawing().CreateShape(kTextNode, Shape::Text(FromPascal(text), ReadIn<WorldPt>(origin),
                                                                    fixedWidth != 0 ? *width : 0.0)));
        });
    // A new polyshape is an open polyline.
    routines.Install<HXRow_CreatePolyshape>(
        []
        {
            // Starts with no vertices; AddVertex and InsertVertex fill it afterwards.
            Shape open;
            open.closed = false;
            return AsWord(CurrentDrawing().CreateShape(kPolylineNode, open));
        });
    routines.Install<HXRow_CreateGroup>([] { return AsWord(CurrentDrawing().CreateGroup()); });
    routines.Install<HXRow_GroupSelection>(
        []
        {
            // SelectionChanged is raised only when a group was actually made.
            const Handle group = CurrentDrawing().GroupSelection();
            if (group != nullptr) CurrentDrawing().SelectionChanged();
            return AsWord(group);
        });
}

// The vertex calls count and number vertices in 16 bits: a polyshape grows no
// further, so that a count never wraps.
constexpr std::size_t kMaxVertices = 32767;

void InstallVertices(RoutineTable& routines)
{
    routines.Install<HXRow_AddVertex>(
        [](TQObjectHandle h, const WorldPt* point, intptr_t kind, const double* radius, int32_t)
        {
            Shape* shape = Polygon(h);
            // Once the shape reaches kMaxVertices, further vertices are dropped without any
            // signal.
            if (shape != nullptr && shape->vertices.size() < kMaxVertices)
                shape->vertices.push_back(MakeVertex(point, kind, radius));
        });
    routines.Install<HXRow_InsertVertex>(
        [](TQObjectHandle h, const WorldPt* point, int32_t before, intptr_t kind, const double* radius,
           int32_t)
        {
            Shape* shape = Polygon(h);
            if (shape == nullptr || shape->vertices.size() >= kMaxVertices) return;
            // Past the end appends.
            const auto count = static_cast<int32_t>(shape->vertices.size());
            // The position is clamped. Example with 3 vertices: before 2 inserts at index 1 and
            // becomes the new 2nd vertex; before 0 goes to the front; before 9 goes to the end.
            const int32_t at = before < 1 ? 0 : before > count ? count : before - 1;
            shape->vertices.insert(shape->vertices.begin() + at, MakeVertex(point, kind, radius));
        });
    routines.Install<HXRow_SetVertex>(
        [](TQObjectHandle h, int32_t index, const WorldPt* point, intptr_t kind, const double* radius,
           int32_t)
        {
            if (ShapeVertex* v = Vertex(h, index))
            {
                // The edge visibility survives the replacement, since MakeVertex always sets it to
                // shown.
                const bool visible = v->visible;
                *v = MakeVertex(point, kind, radius);
                v->visible = visible;
            }
        });
    routines.Install<HXRow_DeleteVertex>(
        [](TQObjectHandle h, int32_t index)
        {
            // Vertex checks the type and range first; erase then uses the same 1-based index
            // shifted down by one.
            if (Vertex(h, index) != nullptr)
                Polygon(h)->vertices.erase(Polygon(h)->vertices.begin() + (index - 1));
        });
    routines.Install<HXRow_CountVertices>(
        [](TQObjectHandle h) -> short
        {
            // Also counts qPolyNode objects, which the other vertex routines here do not accept.
            // The count is capped at kMaxVertices so the short result cannot wrap.
            const Shape* shape = ShapeOfType(h, {kPolygonNode, kPolylineNode, qPolyNode}, 0);
            return shape != nullptr ? static_cast<short>(std::min(shape->vertices.size(), kMaxVertices)) : 0;
        });
    routines.Install<HXRow_GetVertex>(
        [](TQObjectHandle h, int32_t index, WorldPt* point, int16_t* kind, double* radius)
        {
            if (const ShapeVertex* v = Vertex(h, index))
            {
                WriteOut(point, Pt(v->point));
                // The stored kind is written out as the host's VertexType.
                WriteOut(kind, VertexType{v->kind});
                WriteOut(radius, v->radius);
            }
        });
    routines.Install<HXRow_GetPolyShapeClose>(
        [](TQObjectHandle h) -> Boolean
        {
            Shape* shape = Polygon(h);
            // Also false when the object is not a polygon or polyline.
            return shape != nullptr && shape->closed;
        });
    routines.Install<HXRow_SetPolyShapeClose>(
        [](TQObjectHandle h, int32_t closed)
        {
            if (Shape* shape = Polygon(h)) shape->closed = closed != 0;
        });
    // A new polygon after the original, its curve vertices in straight pieces; the original stays.
    routines.Install<HXRow_ConvertToPolygonN>(
        [](TQObjectHandle h, int32_t, int32_t resolution) -> intptr_t
        {
            const Shape* shape = Polygon(h);
            if (shape == nullptr) return 0;
            // The new object receives a straightened copy; the source shape is only read.
            const Handle polygon = CurrentDrawing().CreateObject(kPolygonNode, nullptr);
            if (polygon == nullptr) return 0;
            CurrentDrawing().SetShape(polygon, Straightened(*shape, resolution));
            // The new polygon is placed right after the source only when the source sits in a
            // parent or owner; otherwise it stays wherever CreateObject put it.
            if (CurrentDrawing().Parent(h) != nullptr || CurrentDrawing().Owner(h) != nullptr)
                CurrentDrawing().InsertAfter(polygon, h);
            // Returns 0 when h is not a polyshape or the new object could not be made.
            return AsWord(polygon);
        });
    // Edge visibility takes the 0-based index.
    routines.Install<HXRow_GetVertexVis>(
        [](TQObjectHandle h, int32_t index, Boolean* out)
        {
            // Index 0 names the first vertex here, whereas Vertex counts from 1.
            if (const ShapeVertex* v = Vertex(h, index + 1)) WriteOut<Boolean>(out, v->visible);
        });
    routines.Install<HXRow_SetVertexVis>(
        [](TQObjectHandle h, int32_t index, int32_t visible)
        {
            if (ShapeVertex* v = Vertex(h, index + 1)) v->visible = visible != 0;
        });
}

void InstallPositions(RoutineTable& routines)
{
    routines.Install<HXRow_GetEndPoints>(
        [](TQObjectHandle h, WorldPt* p1, WorldPt* p2)
        {
            // Requires both ends to be present; otherwise p1 and p2 are left as they were.
            if (const Shape* line = ShapeOfType(h, {kLineNode}, 2))
            {
                WriteOut(p1, Pt(line->vertices[0].point));
                WriteOut(p2, Pt(line->vertices[1].point));
            }
        });
    routines.Install<HXRow_SetEndPoints>(
        [](TQObjectHandle h, const WorldPt* p1, const WorldPt* p2)
        {
            if (Shape* line = ShapeOfType(h, {kLineNode}, 2))
            {
                // The new ends are flattened to z 0.
                line->vertices[0].point = Flat(ReadIn<WorldPt>(p1));
                line->vertices[1].point = Flat(ReadIn<WorldPt>(p2));
            }
        });
    routines.Install<HXRow_GetLocusPosition>(
        [](TQObjectHandle h, WorldPt* out)
        {
            // The default minimum of one vertex guarantees that vertices[0] exists.
            if (const Shape* locus = ShapeOfType(h, {kLocusNode}))
                WriteOut(out, Pt(locus->vertices[0].point));
        });
    routines.Install<HXRow_SetLocusPosition>(
        [](TQObjectHandle h, const WorldPt* in)
        {
            if (Shape* locus = ShapeOfType(h, {kLocusNode}))
                locus->vertices[0].point = Flat(ReadIn<WorldPt>(in));
        });
    routines.Install<HXRow_GetLocus3DPosition>(
        [](TQObjectHandle h, WorldPt3* out, int32_t)
        {
            // The 3-D position is passed out with its z; the trailing argument is ignored.
            if (const Shape* locus = ShapeOfType(h, {kLocus3DNode})) WriteOut(out, locus->vertices[0].point);
        });
    routines.Install<HXRow_SetLocus3DPosition>(
        [](TQObjectHandle h, const WorldPt3* in, int32_t)
        {
            if (Shape* locus = ShapeOfType(h, {kLocus3DNode}))
                locus->vertices[0].point = ReadIn<WorldPt3>(in);
        });
    routines.Install<HXRow_GetArcInfoN>(
        [](TQObjectHandle h, double* start, double* sweep, WorldPt* center, double* radius1, double* radius2)
        {
            if (const Shape* arc = ShapeOfType(h, {kArcNode}))
            {
                // Each value goes to its own out address. The angles are the stored degrees from
                // creation or from SetArcAnglesN.
                WriteOut(start, arc->startAngle);
                WriteOut(sweep, arc->sweepAngle);
                WriteOut(center, Pt(arc->vertices[0].point));
                WriteOut(radius1, arc->radiusX);
                WriteOut(radius2, arc->radiusY);
            }
        });
    routines.Install<HXRow_SetArcAnglesN>(
        [](TQObjectHandle h, const double* start, const double* sweep)
        {
            if (Shape* arc = ShapeOfType(h, {kArcNode}))
            {
                // Angles are stored exactly as given, without normalising; Bounds copes with
                // negative sweeps and sweeps of more than a full turn.
                arc->startAngle = *start;
                arc->sweepAngle = *sweep;
            }
        });
}

void InstallTransforms(RoutineTable& routines)
{
    routines.Install<HXRow_GetObjectBounds>(
        [](TQObjectHandle h, WorldRect* out) -> Boolean
        {
            WorldRect box;
            // out is written only when the drawing reports bounds.
            if (!CurrentDrawing().Bounds(h, box)) return false;
            WriteOut(out, box);
            return true;
        });
    routines.Install<HXRow_SetObjectBounds>([](TQObjectHandle h, const WorldRect* in)
                                            { CurrentDrawing().SetBounds(h, ReadIn<WorldRect>(in)); });
    routines.Install<HXRow_MoveObject>(
        [](TQObjectHandle h, const double* dx, const double* dy) {
            // A 2-D move leaves z unchanged.
            CurrentDrawing().Move(h, {*dx, *dy, 0});
        });
    routines.Install<HXRow_MoveObject3D>(
        [](TQObjectHandle h, const double* dx, const double* dy, const double* dz) {
            CurrentDrawing().Move(h, {*dx, *dy, *dz});
        });
    routines.Install<HXRow_RotateObjectN>(
        [](Handle* handleAddress, const WorldPt* center, const double* degrees)
        {
            // This routine receives the handle's address and reads the handle from it, unlike the
            // others, which take the handle directly.
            const Handle h = ReadIn<Handle>(handleAddress);
            CurrentDrawing().Rotate(h, ReadIn<WorldPt>(center), *degrees);
        });
    routines.Install<HXRow_GetEntityMatrix>([](TQObjectHandle h, TransformMatrix* out, int32_t)
                                            { WriteOut(out, CurrentDrawing().EntityMatrix(h)); });
    routines.Install<HXRow_SetEntityMatrix>(
        [](TQObjectHandle h, const TransformMatrix* in, int32_t)
        { CurrentDrawing().SetEntityMatrix(h, ReadIn<TransformMatrix>(in)); });
    routines.Install<HXRow_FindHandleDeep>(
        [](TQObjectHandle h, TQObjectHandle container, Handle* out) -> Boolean
        {
            Handle top = nullptr;
            // top is written out only when h lies inside container.
            if (!CurrentDrawing().IsInside(h, container, &top)) return false;
            WriteOut(out, top);
            return true;
        });
}
} // namespace

// Installs the four groups in turn: creation, vertex, position and transform routines.
void InstallShapeRoutines(RoutineTable& routines)
{
    InstallCreation(routines);
    InstallVertices(routines);
    InstallPositions(routines);
    InstallTransforms(routines);
}
} // namespace StandIn
