// The geometry of the drawing's polyshapes (polylines and polygons): an
// ordered list of vertices, each with its kind, arc radius and the visibility
// of the edge that leaves it, and a closed flag. The host's vertex calls count
// vertices from 1, its visibility calls from 0.
#pragma once

#include "Drawing/DrawingObject.h"
#include "WorldGeometry.h"

#include <vector>

namespace StandIn
{
class RoutineTable;

enum PolyshapeType : short
{
    kPolygonNode = 5,
    kPolylineNode = 21,
};

struct PolyshapeVertex
{
    WorldPt point{0.0, 0.0};
    short kind = 0; // 0 corner, 1 Bezier, 2 cubic, 3 arc, 4 the second arc kind
    double radius = 0.0;
    bool visible = true;
};

struct Polyshape
{
    std::vector<PolyshapeVertex> vertices;
    bool closed = false;
};

// The object's polyshape; null for an object that has none.
Polyshape* PolyshapeOf(DrawingObject* object);

// HX_CreatePolyshape and the vertex, closure and conversion calls.
void InstallPolyshapes(RoutineTable& routines);
} // namespace StandIn
