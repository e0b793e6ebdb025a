// The host routines over polyshapes. A new polyshape is a polyline on the
// current layer. Converting to a polygon makes a new polygon object after the
// original, its curve vertices in straight pieces; the original stays.
#include "Core/HostSession.h"
#include "Drawing/Drawing.h"
#include "Drawing/Polyshape.h"

#include <cstring>

namespace StandIn
{
namespace
{
// NewShape stores the polyshape under this property and PolyshapeOf finds it by the same key.
const char* const kPolyshapeProperty = "polyshape";

Drawing& D()
{
    // The current session's drawing is looked up on every call rather than kept.
    return HostSession::Current().Drawing();
}

Polyshape* ShapeOf(intptr_t w)
{
    // The host word is taken as a handle; PolyshapeOf turns a null object, or one without the
    // property, into null.
    return PolyshapeOf(D().Find(reinterpret_cast<Handle>(w)));
}

// A 1-based vertex number of the host's vertex calls; null when out of range.
PolyshapeVertex* Numbered(Polyshape* shape, int32_t number)
{
    // With 3 vertices, numbers 1 to 3 map to indices 0 to 2, and 0 or 4 give null.
    if (shape == nullptr || number < 1 || static_cast<std::size_t>(number) > shape->vertices.size())
        return nullptr;
    return &shape->vertices[static_cast<std::size_t>(number - 1)];
}

template <class T> void Store(intptr_t w, const T& value)
{
    // A zero address skips the write, so callers may pass 0 for the outputs they do not want.
    if (w != 0) std::memcpy(reinterpret_cast<void*>(w), &value, sizeof(T));
}

WorldPt Mid(const WorldPt& a, const WorldPt& b)
{
    // WorldPt is built y first, as in Straightened below.
    return WorldPt{(a.y + b.y) * 0.5, (a.x + b.x) * 0.5};
}

// The outline of a shape in corners: a Bezier or cubic vertex becomes
// `pieces` points of the quadratic curve between the midpoints of its legs;
// every other vertex stays as a corner.
Polyshape Straightened(const Polyshape& shape, int pieces)
{
    Polyshape out;
    out.closed = shape.closed;
    const std::size_t n = shape.vertices.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const PolyshapeVertex& v = shape.vertices[i];
        const bool curve = v.kind == 1 || v.kind == 2;
        // An end vertex of an open shape has only one leg, so it stays a corner.
        const bool hasNeighbours = shape.closed || (i > 0 && i + 1 < n);
        if (!curve || !hasNeighbours || pieces < 1)
        {
            // Arc vertices (kinds 3 and 4) also become plain corners here, keeping only their
            // point and edge visibility.
            out.vertices.push_back(PolyshapeVertex{v.point, 0, 0.0, v.visible});
            continue;
        }
        // In a closed shape, (i + n - 1) % n wraps vertex 0's previous neighbour to the last
        // vertex.
        const WorldPt a = Mid(shape.vertices[(i + n - 1) % n].point, v.point);
        const WorldPt b = Mid(v.point, shape.vertices[(i + 1) % n].point);
        // k runs from 0 to pieces inclusive, giving pieces + 1 points that start at a and end at
        // b. For previous (0,0), v (2,0) and next (2,2) as (x,y), a is (1,0) and b is (2,1), and t
        // = 0.5 gives 0.25a + 0.5v + 0.25b = (1.75,0.25).
        for (int k = 0; k <= pieces; ++k)
        {
            const double t = static_cast<double>(k) / pieces;
            const double u = 1.0 - t;
            const WorldPt p{u * u * a.y + 2 * u * t * v.point.y + t * t * b.y,
                            u * u * a.x + 2 * u * t * v.point.x + t * t * b.x};
            out.vertices.push_back(PolyshapeVertex{p, 0, 0.0, v.visible});
        }
    }
    return out;
}

Handle NewShape(short type, const Polyshape& shape, Handle container)
{
    const Handle h = D().CreateObject(type, container);
    // If the handle has no object, the handle is returned without a shape stored.
    if (DrawingObject* object = D().Find(h)) object->properties[kPolyshapeProperty] = shape;
    return h;
}
} // namespace

Polyshape* PolyshapeOf(DrawingObject* object)
{
    if (object == nullptr) return nullptr;
    auto found = object->properties.find(kPolyshapeProperty);
    return found != object->properties.end() ? std::any_cast<Polyshape>(&found->second) : nullptr;
}

void InstallPolyshapes(RoutineTable& routines)
{
    routines.Install<HXRow_CreatePolyshape>(
        []()
        { return reinterpret_cast<intptr_t>(NewShape(kPolylineNode, Polyshape{}, D().CurrentLayer())); });
    routines.Install<HXRow_AddVertex>(
        [](intptr_t h, intptr_t point, intptr_t kind, const double* radius, int32_t)
        {
            Polyshape* shape = ShapeOf(h);
            // A null point address adds nothing.
            if (shape == nullptr || point == 0) return;
            PolyshapeVertex v;
            std::memcpy(&v.point, reinterpret_cast<const void*>(point), sizeof(WorldPt));
            v.kind = static_cast<short>(kind);
            // A null radius address gives radius 0.
            v.radius = radius != nullptr ? *radius : 0.0;
            shape->vertices.push_back(v);
        });
    routines.Install<HXRow_CountVertices>(
        [](intptr_t h) -> short
        {
            const Polyshape* shape = ShapeOf(h);
            return shape != nullptr ? static_cast<short>(shape->vertices.size()) : short{0};
        });
    routines.Install<HXRow_GetVertex>(
        [](intptr_t h, int32_t number, intptr_t point, intptr_t kind, intptr_t radius)
        {
            const PolyshapeVertex* v = Numbered(ShapeOf(h), number);
            if (v == nullptr) return;
            Store(point, v->point);
            Store(kind, static_cast<VertexType>(v->kind));
            Store(radius, v->radius);
        });
    routines.Install<HXRow_GetVertexVis>(
        [](intptr_t h, int32_t index, intptr_t visible)
        {
            // The visibility calls count from 0, so index 0 is vertex number 1.
            if (const PolyshapeVertex* v = Numbered(ShapeOf(h), index + 1))
                Store(visible, static_cast<Boolean>(v->visible ? 1 : 0));
        });
    routines.Install<HXRow_SetVertexVis>(
        [](intptr_t h, int32_t index, int32_t visible)
        {
            if (PolyshapeVertex* v = Numbered(ShapeOf(h), index + 1)) v->visible = visible != 0;
        });
    routines.Install<HXRow_GetPolyShapeClose>(
        [](intptr_t h) -> Boolean
        {
            const Polyshape* shape = ShapeOf(h);
            // Any handle without a polyshape reads as open.
            return shape != nullptr && shape->closed ? 1 : 0;
        });
    routines.Install<HXRow_SetPolyShapeClose>(
        [](intptr_t h, int32_t closed)
        {
            if (Polyshape* shape = ShapeOf(h)) shape->closed = closed != 0;
        });
    routines.Install<HXRow_ConvertToPolygonN>(
        [](intptr_t h, int32_t, int32_t resolution) -> intptr_t
        {
            const Polyshape* shape = ShapeOf(h);
            if (shape == nullptr) return 0;
            const Handle original = reinterpret_cast<Handle>(h);
            // The resolution becomes the piece count; below 1, every curve vertex stays a single
            // corner.
            const Handle polygon = NewShape(kPolygonNode, Straightened(*shape, resolution), nullptr);
            // The polygon is placed after the original only when the original has a parent or
            // owner; otherwise it stays as made with no container.
            if (D().Parent(original) != nullptr || D().Owner(original) != nullptr)
                D().InsertAfter(polygon, original);
            return reinterpret_cast<intptr_t>(polygon);
        });
}
} // namespace StandIn
