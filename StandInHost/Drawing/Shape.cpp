/*
 * Builds shapes from points, boxes, arcs and text, and computes their bounding boxes and their
 * in-place moves, rotations, scales and fits. Each factory fills the vertices plus the arc or text
 * fields. Bounds reads those fields differently depending on the object type the caller passes.
 * FitInto chains Bounds, Scale and Move. The type is not stored in the shape, so callers must pass
 * the type the shape was built for.
 */
#include "Drawing/Shape.h"

#include "Drawing/DrawingObject.h"

#include <algorithm>
#include <cmath>

namespace StandIn
{
namespace
{
// Turns p counter-clockwise about center in the plane, and the result is braced y first, then x,
// the same order Pt in the routines uses. Example: (1, 0) about the origin by 90 degrees gives x
// 0, y 1.
WorldPt Rotated(const WorldPt& p, const WorldPt& center, double degrees)
{
    const double r = degrees * kRadiansPerDegree;
    const double dx = p.x - center.x;
    const double dy = p.y - center.y;
    return {center.y + dx * std::sin(r) + dy * std::cos(r), center.x + dx * std::cos(r) - dy * std::sin(r)};
}

// Widens box just enough to hold (x, y); each edge only ever moves outward.
void Include(WorldRect& box, double x, double y)
{
    box.left = std::min(box.left, x);
    box.right = std::max(box.right, x);
    box.bottom = std::min(box.bottom, y);
    box.top = std::max(box.top, y);
}

// Angles in [0, 360).
double Normalized(double degrees)
{
    // fmod keeps the sign of its argument, so -90 comes back as -90 and is lifted to 270.
    const double a = std::fmod(degrees, 360.0);
    return a < 0 ? a + 360.0 : a;
}
} // namespace

// Each point becomes a corner vertex (kind 0) with no radius and its outgoing edge visible.
Shape Shape::Points(std::initializer_list<WorldPt3> points)
{
    Shape shape;
    for (const WorldPt3& p : points)
        shape.vertices.push_back({p});
    return shape;
}

// Corners go top-left, bottom-left, bottom-right, top-right, all at z 0.
Shape Shape::Box(const WorldRect& box)
{
    return Points({{box.left, box.top, 0},
                   {box.left, box.bottom, 0},
                   {box.right, box.bottom, 0},
                   {box.right, box.top, 0}});
}

// The single vertex is the box centre. The radii are half the box sides, taken as magnitudes so a
// box given with swapped edges still gives positive radii.
Shape Shape::Arc(const WorldRect& box, double startAngle, double sweepAngle)
{
    Shape shape = Points({{(box.left + box.right) / 2, (box.top + box.bottom) / 2, 0}});
    shape.radiusX = std::fabs(box.right - box.left) / 2;
    shape.radiusY = std::fabs(box.top - box.bottom) / 2;
    shape.startAngle = startAngle;
    shape.sweepAngle = sweepAngle;
    return shape;
}

Shape Shape::Text(const std::string& text, const WorldPt& origin, double width)
{
    Shape shape = Points({{origin.x, origin.y, 0}});
    shape.text = text;
    // Lines are counted by carriage returns. Example: "ab\rcd" gives 2 lines and height 8; with no
    // fixed width it gives 5 characters times 2, width 10, because the return counts as a
    // character.
    const auto lines = 1 + std::count(text.begin(), text.end(), '\r');
    shape.width = width > 0 ? width : static_cast<double>(text.size()) * kTextCharWidth;
    // An empty text sets no line: it has no extent at all.
    shape.height = text.empty() ? 0.0 : static_cast<double>(lines) * kTextLineHeight;
    return shape;
}

bool Shape::Bounds(short type, WorldRect& box) const
{
    // Every branch below reads the first vertex, so a shape without vertices has no bounds.
    if (vertices.empty()) return false;
    const WorldPt3& first = vertices.front().point;
    WorldRect b = {-kMaxOutOfRangeWorldCoord, kMaxOutOfRangeWorldCoord, kMaxOutOfRangeWorldCoord,
                   -kMaxOutOfRangeWorldCoord};
    if (type == kArcNode)
    {
        // The two ends and every axis crossing the sweep passes.
        auto at = [&](double degrees)
        {
            const double r = degrees * kRadiansPerDegree;
            Include(b, first.x + radiusX * std::cos(r), first.y + radiusY * std::sin(r));
        };
        // The sweep is walked forwards from its lower end, and sweeps beyond a full turn count as
        // one. Example: start 30, sweep -120 gives from -90 over 120 degrees. That passes the 0
        // and 270 axes, so the right and bottom extremes join the two ends.
        const double sweep = std::min(std::fabs(sweepAngle), 360.0);
        const double from = sweepAngle >= 0 ? startAngle : startAngle + sweepAngle;
        at(from);
        at(from + sweep);
        for (double axis = 0; axis < 360; axis += 90)
            if (Normalized(axis - from) <= sweep) at(axis);
    }
    else if (type == kTextNode)
    {
        // An empty text has zero height and gives no bounds, so FitInto leaves it alone.
        if (text.empty()) return false;
        const WorldPt origin{first.y, first.x};
        // The corners run clockwise from the origin: the block goes right by width and hangs down
        // by height, then turns by angle about the origin.
        const WorldPt corners[] = {origin,
                                   {origin.y, origin.x + width},
                                   {origin.y - height, origin.x + width},
                                   {origin.y - height, origin.x}};
        for (const WorldPt& corner : corners)
        {
            const WorldPt p = Rotated(corner, origin, angle);
            Include(b, p.x, p.y);
        }
    }
    else
    {
        // Every other type bounds only the x and y of its vertex points, so curve vertices
        // contribute just their control points.
        for (const ShapeVertex& v : vertices)
            Include(b, v.point.x, v.point.y);
    }
    box = b;
    return true;
}

// Offsets every vertex, z included; radii, angles and text sizes are unchanged.
void Shape::Move(const WorldPt3& offset)
{
    for (ShapeVertex& v : vertices)
        v.point = v.point + offset;
}

void Shape::Rotate(const WorldPt& center, double degrees)
{
    for (ShapeVertex& v : vertices)
    {
        // Only x and y turn; z stays. startAngle and angle both advance whatever the type, so an
        // arc's start and a text block's box turn with their anchor vertex.
        const WorldPt p = Rotated({v.point.y, v.point.x}, center, degrees);
        v.point.x = p.x;
        v.point.y = p.y;
    }
    startAngle += degrees;
    angle += degrees;
}

void Shape::Scale(const WorldPt3& center, const WorldPt3& factors)
{
    for (ShapeVertex& v : vertices)
    {
        v.point.x = center.x + (v.point.x - center.x) * factors.x;
        v.point.y = center.y + (v.point.y - center.y) * factors.y;
        v.point.z = center.z + (v.point.z - center.z) * factors.z;
    }
    // Sizes take magnitudes; a negative factor's flip shows only in the vertices and in the arc's
    // start angle.
    radiusX *= std::fabs(factors.x);
    radiusY *= std::fabs(factors.y);
    width *= std::fabs(factors.x);
    height *= std::fabs(factors.y);
    // A mirrored arc runs the other way round.
    if (factors.x < 0) startAngle = 180.0 - (startAngle + sweepAngle);
    // Mirroring in x maps angle a to 180 - a and reverses the direction, so start 0 with sweep 90
    // becomes start 90 with sweep 90. Mirroring in y maps a to -a. Both together give start - 180,
    // a half turn.
    if (factors.y < 0) startAngle = -(startAngle + sweepAngle);
}

void Shape::FitInto(short type, const WorldRect& box)
{
    WorldRect now;
    // A shape without vertices, or an empty text block, is left untouched.
    if (!Bounds(type, now)) return;
    const double oldWidth = now.right - now.left;
    const double oldHeight = now.top - now.bottom;
    // A zero extent keeps its factor at 1, since no scale can stretch it. Example: bounds x 0..10
    // fitted into box x 5..25 gives sx 2, then a move of 5 to the right.
    const double sx = oldWidth > 0 ? (box.right - box.left) / oldWidth : 1.0;
    const double sy = oldHeight > 0 ? (box.top - box.bottom) / oldHeight : 1.0;
    // Scaling about the lower-left corner keeps that corner still, so the single Move afterwards
    // lands it on the box's lower-left.
    Scale({now.left, now.bottom, 0}, {sx, sy, 1});
    Move({box.left - now.left, box.bottom - now.bottom, 0});
}
} // namespace StandIn
