// The subdivision of curve vertices into straight pieces. The polygon's
// polygonizer and the tool drawing provider both walk their vertex lists with
// it; where the two differ (closure rules, depth, the second arc kind), the
// caller says so through SCurveRules, and where the pieces go through
// ICurveOutput.
//
// Bezier and cubic vertices become quadratic Bezier pieces between the
// midpoints of their legs (a corner neighbour's point is used whole), a cubic
// vertex around a control point computed so that the curve passes through the
// vertex. An arc vertex becomes the fillet of its shorter leg.
#pragma once

#include "Framework/Math/QXPoint2D.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace QXFC::Math
{
class ICurveOutput
{
public:
    virtual ~ICurveOutput() = default;
    // The outline starts at p; no piece leads there.
    virtual void MoveTo(const QXPoint2D& p) = 0;
    // A straight piece from the last point to p; onSpline marks a point of a Bezier or cubic piece.
    virtual void LineTo(const QXPoint2D& p, bool onSpline) = 0;
    // The arc from a through m to b, for a vertex of the second arc kind.
    virtual void ThreePointArc(const QXPoint2D& a, const QXPoint2D& m, const QXPoint2D& b);
};

struct SCurveRules
{
    // Rounds of the cubic control-point update.
    uint32_t passes = 5;
    // Halvings of a Bezier or cubic piece: 2^level straight pieces.
    int16_t splineLevel = 8;
    // A closed outline that starts on a curve vertex first moves to the
    // midpoint of that vertex's incoming leg.
    bool startAtMidpoint = true;
    // Vertex 0's predecessor skips a last vertex lying on vertex 0.
    bool skipRepeatedClosingPoint = true;
    // Vertices of the second arc kind are drawn (else they draw nothing).
    bool threePointArcs = false;
};

class CurvePolygonizer
{
public:
    // Depth of a fillet's subdivision: 2^8 pieces.
    static constexpr int16_t kArcLevel = 8;
    // Deepest spline subdivision a caller may ask for: 2^12 pieces a vertex.
    static constexpr int16_t kMaxSplineLevel = 12;
    // Tolerance of the line intersections of the fillet.
    static constexpr double kIntersectionTolerance = 0.0001;

    // Vertex lists are std::vector<V> of a record with `type` and `point`
    // members; its control point is reached through ControlPointOf(V&) and
    // ControlPointOf(const V&), declared beside V.
    template <class V> static void CalculatePolyline(std::vector<V>& vertices, uint32_t passes);
    template <class V> static void SwapControlPts(std::vector<V>& vertices);
    // Walks a list of at least 2 vertices (closure already settled by the
    // caller); the list is left as it came, except for the cubic control points.
    template <class V>
    static void Render(std::vector<V>& vertices, bool closed, const SCurveRules& rules, ICurveOutput& out);
    // The piece that belongs to cur.
    template <class V>
    static void Section(const V& prev, const V& cur, const V& next, const SCurveRules& rules,
                        ICurveOutput& out);

    // The quadratic Bezier piece from p1 (the current point) to p3 around p2.
    static void SplineSubSection(const QXPoint2D& p1, const QXPoint2D& p2, const QXPoint2D& p3, int16_t level,
                                 ICurveOutput& out);
    // The fillet at p2 between the legs ending at p1 (the current point) and
    // p3; nothing when the legs are parallel or the fillet is a full turn.
    static void FilletArc(const QXPoint2D& p1, const QXPoint2D& p2, const QXPoint2D& p3, ICurveOutput& out);
    // The fillet's tangent points, centre, radius and angles in the drawing
    // convention (0 degrees along +y, clockwise positive); false when there is none.
    static bool CalcChamfer(const QXPoint2D& p1, const QXPoint2D& p2, const QXPoint2D& p3,
                            QXPoint2D& tangentA, QXPoint2D& tangentB, QXPoint2D& centre, double& radius,
                            double& startAngle, double& sweepAngle);
    // A computed fillet: the straight part of the first leg, the arc, the
    // straight part of the second leg.
    static void DrawFillet(const QXPoint2D& p1, const QXPoint2D& p3, double radius, const QXPoint2D& tangentA,
                           const QXPoint2D& tangentB, const QXPoint2D& centre, double startAngle,
                           double sweepAngle, ICurveOutput& out);
    static void SegmentArc(double startAngle, double sweepAngle, const QXPoint2D& centre, double radius,
                           ICurveOutput& out);
    static void RenderArc(double fromAngle, double toAngle, int16_t level, const QXPoint2D& centre,
                          double radius, ICurveOutput& out);
    // The circle point at the angle in the drawing convention.
    static QXPoint2D NextLoc(double angle, const QXPoint2D& centre, double radius);

private:
    static QXPoint2D Mid(const QXPoint2D& p, const QXPoint2D& q) { return (p + q) * 0.5; }
    template <class V> static bool IsCorner(const V& v) { return static_cast<int32_t>(v.type) == 0; }
    template <class V> static int32_t TypeOf(const V& v) { return static_cast<int32_t>(v.type); }
    // The point whose control point is computed: cubic vertices.
    template <class V> static bool IsCubic(const V& v) { return TypeOf(v) == 2; }
    // The end of a spline or arc leg at a neighbour: the neighbour itself when
    // it is a corner, else the leg's midpoint.
    template <class V> static QXPoint2D LegEnd(const V& neighbour, const V& cur)
    {
        return IsCorner(neighbour) ? neighbour.point : Mid(neighbour.point, cur.point);
    }
};

template <class V> void CurvePolygonizer::CalculatePolyline(std::vector<V>& vertices, uint32_t passes)
{
    const std::size_t n = vertices.size();
    if (n < 2) return;
    bool anyCubic = false;
    for (V& v : vertices)
        if (IsCubic(v))
        {
            ControlPointOf(v) = v.point;
            anyCubic = true;
        }
    if (!anyCubic) return;

    // Each pass visits the last vertex first, then 0 .. n - 2; an update is
    // seen at once by the vertices after it. The passes stop once one changes
    // nothing, and never run past a bound whatever the caller asks.
    constexpr uint32_t kMaxPasses = 1000;
    bool changed = true;
    for (uint32_t pass = 0; pass < std::min(passes, kMaxPasses) && changed; ++pass)
    {
        changed = false;
        for (std::size_t k = 0; k < n; ++k)
        {
            const std::size_t i = (k + n - 1) % n;
            V& v = vertices[i];
            if (!IsCubic(v)) continue;
            const V& p = vertices[(i + n - 1) % n];
            const V& q = vertices[(i + 1) % n];
            const QXPoint2D& control = ControlPointOf(v);
            auto neighbourEnd = [&control](const V& w) -> QXPoint2D
            {
                if (IsCorner(w)) return w.point * 2.0 - control;
                if (IsCubic(w)) return ControlPointOf(w);
                return w.point;
            };
            const QXPoint2D a = neighbourEnd(p);
            const QXPoint2D b = neighbourEnd(q);
            // The middle of the piece from Mid(a, K) to Mid(K, b) around K is
            // a/8 + 3K/4 + b/8: K is chosen so that it falls on the vertex.
            const QXPoint2D next((v.point.x - (a.x + b.x) * 0.5) / 3.0 + v.point.x,
                                 (v.point.y - (a.y + b.y) * 0.5) / 3.0 + v.point.y);
            changed = changed || next.x != control.x || next.y != control.y;
            ControlPointOf(v) = next;
        }
    }
}

template <class V> void CurvePolygonizer::SwapControlPts(std::vector<V>& vertices)
{
    for (V& v : vertices)
        if (IsCubic(v))
        {
            const QXPoint2D point = v.point;
            v.point = ControlPointOf(v);
            ControlPointOf(v) = point;
        }
}

template <class V>
void CurvePolygonizer::Render(std::vector<V>& vertices, bool closed, const SCurveRules& rules,
                              ICurveOutput& out)
{
    const std::size_t c = vertices.size();
    if (c < 2) return;
    CalculatePolyline(vertices, rules.passes);
    // From here a cubic vertex's point is its control point.
    SwapControlPts(vertices);

    std::size_t prevIndex = c - 1;
    if (closed && rules.skipRepeatedClosingPoint && vertices.front().point == vertices[c - 1].point)
        prevIndex = c - 2;
    V prev = vertices[prevIndex];
    V cur = vertices[0];
    V next = vertices[1];
    if (closed && !IsCorner(cur))
    {
        if (rules.startAtMidpoint) out.MoveTo(Mid(cur.point, prev.point));
        Section(prev, cur, next, rules, out);
    }
    else
        out.MoveTo(cur.point);

    for (std::size_t i = 2; i < c; ++i)
    {
        prev = cur;
        cur = next;
        next = vertices[i];
        Section(prev, cur, next, rules, out);
    }
    prev = cur;
    cur = next;
    next = vertices[0];
    // The last vertex of an open outline is its end, whatever its type.
    if (closed)
        Section(prev, cur, next, rules, out);
    else
        out.LineTo(cur.point, false);

    SwapControlPts(vertices);
}

template <class V>
void CurvePolygonizer::Section(const V& prev, const V& cur, const V& next, const SCurveRules& rules,
                               ICurveOutput& out)
{
    switch (TypeOf(cur))
    {
    case 0:
        out.LineTo(cur.point, false);
        break;
    case 1:
    case 2:
    {
        const int16_t level = rules.splineLevel < kMaxSplineLevel ? rules.splineLevel : kMaxSplineLevel;
        SplineSubSection(LegEnd(prev, cur), cur.point, LegEnd(next, cur), level, out);
        break;
    }
    case 3:
    {
        const QXPoint2D a = LegEnd(prev, cur);
        out.LineTo(a, false);
        FilletArc(a, cur.point, LegEnd(next, cur), out);
        break;
    }
    case 4:
        if (rules.threePointArcs)
        {
            const QXPoint2D a = LegEnd(prev, cur);
            out.LineTo(a, false);
            out.ThreePointArc(a, cur.point, LegEnd(next, cur));
        }
        break;
    default:
        break; // an unknown kind draws nothing and the pen stays
    }
}
} // namespace QXFC::Math
