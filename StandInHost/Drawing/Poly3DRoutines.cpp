// The host routines over 3-D polygons: made empty, grown vertex by vertex, and
// read and moved by the 1-based index the host uses. Points pass by address.
#include "Core/CurrentSession.h"
#include "Core/RoutineArgs.h"
#include "Core/RoutineTable.h"
#include "Drawing/Drawing.h"
#include "Drawing/DrawingInstall.h"

namespace StandIn
{
namespace
{
Shape* Poly3D(TQObjectHandle h)
{
    if (CurrentDrawing().TypeOf(h) != qPolyNode) return nullptr;
    return CurrentDrawing().ShapeOf(h);
}

ShapeVertex* Vertex3D(TQObjectHandle h, int32_t index)
{
    Shape* shape = Poly3D(h);
    if (shape == nullptr || index < 1 || index > static_cast<int32_t>(shape->vertices.size())) return nullptr;
    return &shape->vertices[static_cast<std::size_t>(index - 1)];
}
} // namespace

void InstallPoly3DRoutines(RoutineTable& routines)
{
    // A new 3-D polygon has no vertices and stands in the current layer.
    routines.Install<HXRow_Create3DPoly>(
        [] { return AsWord(CurrentDrawing().CreateShape(qPolyNode, Shape{})); });
    // The host's flag to recompute bounds has nothing to do here: bounds come from the vertices.
    routines.Install<HXRow_Add3DVertex>(
        [](intptr_t h, intptr_t point, int32_t, int32_t)
        {
            if (Shape* shape = Poly3D(AsHandle(h)))
                shape->vertices.push_back({ReadIn<WorldPt3>(point), 0, 0.0, true});
        });
    routines.Install<HXRow_Get3DVertex>(
        [](TQObjectHandle h, int32_t index, WorldPt3* out, int32_t)
        {
            if (const ShapeVertex* v = Vertex3D(h, index)) WriteOut(out, v->point);
        });
    routines.Install<HXRow_Set3DVertex>(
        [](TQObjectHandle h, int32_t index, const WorldPt3* point, int32_t, int32_t)
        {
            if (ShapeVertex* v = Vertex3D(h, index)) v->point = ReadIn<WorldPt3>(point);
        });
}
} // namespace StandIn
