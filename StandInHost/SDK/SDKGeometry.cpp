// Geometry the SDK answers: arc-vertex limits of polygons, and NURBS objects
// transformed by a matrix (kept as their entity matrix, which is all the
// stand-in knows of them).
#include "StandInSDK.h"

#include "Core/CurrentSession.h"
#include "Drawing/Drawing.h"

#include <algorithm>
#include <cmath>

namespace StandIn
{
namespace
{
double Distance(const WorldPt3& a, const WorldPt3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
} // namespace

// A rounded corner reaches at most halfway along the shorter of its two edges.
double StandInSDK::GetVertexMaxRadius(TQObjectHandle h, short index)
{
    const Shape* shape = CurrentDrawing().ShapeOf(h);
    if (shape == nullptr || index < 1 || static_cast<std::size_t>(index) > shape->vertices.size()) return 0.0;
    const auto& v = shape->vertices;
    const std::size_t i = static_cast<std::size_t>(index - 1);
    const std::size_t prev = (i + v.size() - 1) % v.size();
    const std::size_t next = (i + 1) % v.size();
    return std::min(Distance(v[i].point, v[prev].point), Distance(v[i].point, v[next].point)) / 2.0;
}

void StandInSDK::TransformNurbsObject(TQObjectHandle h, const TransformMatrix& matrix)
{
    Drawing& drawing = CurrentDrawing();
    const TransformMatrix current = drawing.EntityMatrix(h);
    TransformMatrix product{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                product.mat[r][c] += current.mat[r][k] * matrix.mat[k][c];
    WorldPt3 offset;
    PointTransformN(current.Row(TransformMatrix::kRowOffset), matrix, offset);
    product.SetRow(TransformMatrix::kRowOffset, offset);
    drawing.SetEntityMatrix(h, product);
}
} // namespace StandIn
