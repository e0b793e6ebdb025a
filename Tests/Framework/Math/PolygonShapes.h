// Small polygons the polygon tests share.
#pragma once

#include "Framework/Math/QXPolygon2D.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace PolygonShapes
{
using QXFC::Math::QXLine2D;
using QXFC::Math::QXPoint2D;
using QXFC::Math::QXPolygon2D;

// Adds each point in order with AddVertex and sets closedness only after all of them; closed
// defaults to true, so tests building open polylines pass false.
inline QXPolygon2D Make(std::initializer_list<QXPoint2D> points, bool closed = true)
{
    QXPolygon2D p;
    for (const QXPoint2D& q : points)
        p.AddVertex(q);
    p.SetClosed(closed);
    return p;
}

// Counter-clockwise.
inline QXPolygon2D UnitSquare(bool closed = true)
{
    return Make({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, closed);
}

// Counter-clockwise, area 3: the square of side 2 without its upper right quarter.
inline QXPolygon2D LShape()
{
    return Make({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
}

// Compares each coordinate on its own within tol, so the tolerance applies per axis, not to the
// distance between the points.
inline void ExpectNear(const QXPoint2D& actual, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

inline void ExpectPoints(const QXPolygon2D& p, std::initializer_list<QXPoint2D> points, double tol = 1e-9)
{
    // A count mismatch returns from this void helper at once, so the loop below never reads past
    // the polygon's last vertex.
    ASSERT_EQ(p.GetVertexCount(), points.size());
    uint32_t i = 0;
    for (const QXPoint2D& q : points)
    {
        // Tags any failure below with the index of the vertex being compared.
        SCOPED_TRACE(i);
        ExpectNear(p.GetVertexAt(i++), q.x, q.y, tol);
    }
}
} // namespace PolygonShapes
