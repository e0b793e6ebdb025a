// Polygon routines beyond the vertex list: conversions between the host's
// polygon kinds and the control points of curve vertices.
#include "Core/CurrentSession.h"
#include "Core/RoutineArgs.h"
#include "Core/RoutineTable.h"
#include "Drawing/Drawing.h"
#include "Drawing/DrawingInstall.h"
#include "HostCalls/HostCallRows.h"

namespace StandIn
{
namespace
{
// A copy of a polygon, polyline or box as a new object of `type`, right after the
// original; the original stays, as the host leaves it to the caller.
intptr_t ConvertTo(TQObjectHandle source, short type)
{
    Drawing& drawing = CurrentDrawing();
    const short from = drawing.TypeOf(source);
    if (from != kPolygonNode && from != kPolylineNode && from != kBoxNode) return 0;
    const Shape* shape = drawing.ShapeOf(source);
    if (shape == nullptr) return 0;
    const Handle converted = drawing.CreateObject(type, nullptr);
    if (converted == nullptr) return 0;
    drawing.SetShape(converted, *shape);
    if (drawing.Parent(source) != nullptr || drawing.Owner(source) != nullptr)
        drawing.InsertAfter(converted, source);
    return AsWord(converted);
}
} // namespace

void InstallPolygonConversions(RoutineTable& routines)
{
    routines.Install<HXRow_ConvertToPolyline>([](TQObjectHandle h, int32_t)
                                              { return ConvertTo(h, kPolylineNode); });
    routines.Install<HXRow_ConvertToPolygon>([](TQObjectHandle h, int32_t)
                                             { return ConvertTo(h, kPolygonNode); });
    // A corner's control point is the vertex itself; the stand-in keeps no other.
    routines.Install<HXRow_GetControlVertex>(
        [](TQObjectHandle h, int32_t index, WorldPt* point, int16_t* kind, double* radius)
        {
            const Shape* shape = CurrentDrawing().ShapeOf(h);
            if (shape == nullptr || index < 1 || static_cast<std::size_t>(index) > shape->vertices.size())
                return;
            const ShapeVertex& v = shape->vertices[static_cast<std::size_t>(index - 1)];
            WriteOut(point, WorldPt{v.point.y, v.point.x});
            WriteOut(kind, VertexType{v.kind});
            WriteOut(radius, v.radius);
        });
}
} // namespace StandIn
