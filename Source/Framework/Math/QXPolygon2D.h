// The framework's 2-D polygon: an ordered list of typed vertices with a closed
// flag and a cached bounding box. Polygons pass to and from the host through
// its polygon definition (IPolyDef).
#pragma once

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Math/QXLine2D.h"
#include "Framework/Math/QXPoint2D.h"
#include "Framework/Math/QXRectangle2D.h"
#include "Quadrix/MathInterfaces.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace QXFC::Math
{
using Quadrix::Math::EVertexType;

class QXTransformMatrix;

class QXPolygon2D
{
public:
    struct SVertex
    {
        SVertex() = default;
        SVertex(EVertexType type, const QXPoint2D& point, double radius, bool visible)
            : type(type), point(point), radius(radius), visible(visible)
        {
        }
        SVertex(const SVertex&) = default;
        SVertex& operator=(const SVertex&) = default;
        virtual ~SVertex() = default;

        // Points equal within the point tolerance, radii exactly.
        bool operator==(const SVertex& v) const;
        bool operator!=(const SVertex& v) const { return !(*this == v); }

        EVertexType type = Quadrix::Math::eCornerVertex;
        QXPoint2D point;
        double radius = 0.0; // meaningful for arc vertices
        bool visible = true; // of the edge leaving this vertex (the closing edge for the last)
    };

    // The working vertex of the curve polygonizer: a vertex and a control point.
    struct SExtVertex : SVertex
    {
        SExtVertex() = default;
        SExtVertex(const SVertex& v) : SVertex(v) {}
        SExtVertex(const SExtVertex&) = default;
        SExtVertex& operator=(const SExtVertex&) = default;
        // The four vertex fields only; the control point stays.
        SExtVertex& operator=(const SVertex& v)
        {
            SVertex::operator=(v);
            return *this;
        }

        bool operator==(const SExtVertex& v) const;
        bool operator!=(const SExtVertex& v) const { return !(*this == v); }

        QXPoint2D controlPt;

        // How the curve polygonizer reaches the control point.
        friend QXPoint2D& ControlPointOf(SExtVertex& v) { return v.controlPt; }
        friend const QXPoint2D& ControlPointOf(const SExtVertex& v) { return v.controlPt; }
    };

    // Holds the bounding box still while vertices are edited and recomputes it
    // when the outermost lock on the polygon ends: locks nest.
    class CLockForEdit
    {
    public:
        explicit CLockForEdit(QXPolygon2D& polygon);
        CLockForEdit(const CLockForEdit&) = delete;
        CLockForEdit& operator=(const CLockForEdit&) = delete;
        virtual ~CLockForEdit();

    private:
        QXPolygon2D& mPolygon;
    };

    using PolyDefPtr = QXCOMPtr<Quadrix::Math::IPolyDef>;

    // Empty and closed.
    QXPolygon2D() = default;
    // Corner vertices; the result is OPEN.
    template <class Alloc> explicit QXPolygon2D(const std::vector<QXPoint2D, Alloc>& points) : mClosed(false)
    {
        AppendPoints(points.data(), points.size());
    }
    // A copy is never locked: the locks belong to the original's editors.
    QXPolygon2D(const QXPolygon2D& other);
    explicit QXPolygon2D(const PolyDefPtr& def);
    virtual ~QXPolygon2D() = default;

    // Keeps this polygon's own locks.
    QXPolygon2D& operator=(const QXPolygon2D& other);
    // Corner vertices; the result is CLOSED (unlike the constructor).
    template <class Alloc> QXPolygon2D& operator=(const std::vector<QXPoint2D, Alloc>& points)
    {
        SetPolygon(points);
        return *this;
    }
    template <class Alloc> void SetPolygon(const std::vector<QXPoint2D, Alloc>& points)
    {
        ClearVertices();
        AppendPoints(points.data(), points.size());
    }
    // Points, types, radii and visibility from the host; always closed. A null
    // definition gives an empty polygon.
    QXPolygon2D& operator=(const PolyDefPtr& def);
    void SetPolygon(const PolyDefPtr& def);

    // The vertex points only.
    template <class Alloc> void GetPolygon(std::vector<QXPoint2D, Alloc>& points) const
    {
        points.clear();
        points.reserve(mVertices.size());
        for (const SVertex& v : mVertices)
            points.push_back(v.point);
    }
    // Empties the definition and writes points, types and arc radii (not the
    // visibility or the closed flag). Nothing happens for a null definition.
    void GetPolygon(const PolyDefPtr& def) const;

    void AddVertex(const QXPoint2D& p, EVertexType type = Quadrix::Math::eCornerVertex, double radius = 0.0);
    void AddVertex(double x, double y, EVertexType type = Quadrix::Math::eCornerVertex, double radius = 0.0);
    void AddVertex(const QXPolygon2D& other);
    // Before the index; an index equal to the count appends.
    void InsertVertex(uint32_t index, double x, double y, EVertexType type = Quadrix::Math::eCornerVertex,
                      double radius = 0.0);
    void InsertVertex(uint32_t index, const QXPoint2D& p, EVertexType type = Quadrix::Math::eCornerVertex,
                      double radius = 0.0);
    void InsertVertex(uint32_t index, const QXPolygon2D& other);
    // Recomputes the bounds even under a lock.
    void ClearVertex(uint32_t index);
    // No vertices, bounds 0, closed again; the locks stay.
    void ClearVertices();

    uint32_t GetVertexCount() const { return static_cast<uint32_t>(mVertices.size()); }
    // Fewer than 2 vertices.
    bool IsEmpty() const { return mVertices.size() < 2; }

    // Indexes out of range throw std::out_of_range; wrap takes the index modulo the count.
    const QXPoint2D& GetVertexAt(uint32_t index, bool wrap = false) const;
    // Moving a point through this reference leaves the bounds stale: recompute them or edit under a lock.
    QXPoint2D& GetVertexAt(uint32_t index, bool wrap = false);
    EVertexType GetVertexType(uint32_t index) const { return At(index).type; }
    void SetVertexType(uint32_t index, EVertexType type) { At(index).type = type; }
    double GetArcVertexRadius(uint32_t index) const { return At(index).radius; }
    void SetArcVertexRadius(uint32_t index, double radius) { At(index).radius = radius; }
    bool GetVertexVisible(uint32_t index) const { return At(index).visible; }
    void SetVertexVisible(uint32_t index, bool visible) { At(index).visible = visible; }
    void SetAllVertexVisible(bool visible);

    // From vertex index to the next, the last to the first whatever the closed flag.
    QXLine2D GetLineAt(uint32_t index) const;

    // Also sets the last vertex's visibility (that of the closing edge).
    void SetClosed(bool closed);
    bool IsClosed() const { return mClosed; }
    bool IsLockedForEdit() const { return mLockCount > 0; }

    void GetPolygonBounds(double& minX, double& maxX, double& minY, double& maxY) const;
    QXRectangle2D GetPolygonBounds() const;
    QXPoint2D GetPolygonBoundsCenter() const;
    // Mean of the vertex points; (0, 0) for a polygon without vertices.
    QXPoint2D GetCenter() const;
    void RecalculateBoundingBox();

    // The same vertex cycle (types, arc radii, points within the point
    // tolerance) from any starting vertex, in the same direction.
    bool EqualishTo(const QXPolygon2D& other) const;

    // ---- Vertex order, clean-up and self-intersection ----
    // These work on the vertex points; types and radii ride along.

    // Reverses the points; the types, radii and visibility move with them
    // only when moveAttributes is set.
    void ReversePoints(const bool& moveAttributes);
    // At least two consecutive steps (the closing one not counted) longer than tol.
    bool IsValidPolygon(double tol) const;
    // Drops every vertex closer than tol to the last one kept. The closing
    // pair is not compared. One pass: linear in the vertex count.
    void CleanUpPolygon(double tol);
    // Drops vertices on a straight run or a spike that turns back; with
    // preserveLong, one whose two legs are both at least minLength stays. The
    // ends of an open polygon stay.
    void CleanUp_FeaturePreserving(bool preserveLong, double epsilon, double minLength);
    // Two edges that are not neighbours cross; with touchCounts, touching at
    // an end counts too. An open polyline has no closing edge unless its ends
    // coincide. O(n log n) in the worst case.
    bool IsSelfIntersecting(bool touchCounts) const;
    // The same answer from the sweep alone, which IsSelfIntersecting leaves to
    // a pass over x-sorted boxes unless their x ranges pile up: so that the
    // sweep can be checked on small polygons too.
    bool IsSelfIntersectingBySweep(bool touchCounts) const;
    // Joins the other open polyline at whichever ends meet within tol (with
    // matchTypes, only ends of equal vertex type); false, and no change, for
    // a closed polygon or ends that do not meet.
    bool AddAdjoiningPolygon(const QXPolygon2D& other, double tol, bool matchTypes);
    // The nearest vertex after (before) index whose point differs from index's
    // by tol or more in a coordinate; a closed polygon wraps around.
    bool GetNextAppositePtIndex(uint32_t index, uint32_t& found, double tol) const;
    bool GetNextAppositePt(uint32_t index, QXPoint2D& found, double tol) const;
    bool GetPrevAppositePtIndex(uint32_t index, uint32_t& found, double tol) const;
    bool GetPrevAppositePt(uint32_t index, QXPoint2D& found, double tol) const;
    // Vertex 0, the first vertex apart from it and the first after that off
    // their line: three points that span the polygon's plane.
    bool GetAppositePtIndices(uint32_t& a, uint32_t& b, uint32_t& c) const;
    bool GetThreeAppositePoints(QXPoint2D& a, QXPoint2D& b, QXPoint2D& c) const;

    // ---- Measures, points along the outline and the offset ring ----

    // Signed, positive counter-clockwise; the ring is closed whatever the flag.
    double GetArea() const;
    // An area of 0 counts as clockwise.
    bool IsClockWise() const;
    // Straight edges; the closing one only when closed.
    double GetPerimeter() const;
    // Along the outline, an arc vertex counting as the arc through its
    // neighbours. Bezier, cubic and the second arc kind give 0; any unknown
    // vertex type counts as a corner.
    double GetLength() const;
    // Up to p, when p lies on the outline within tol; the whole length otherwise.
    double GetLength(const QXPoint2D& p, double tol) const;
    // From vertex `from` while below `to`; to = count takes in the closing edge.
    double GetLength(uint32_t from, uint32_t to) const;
    // The point at distance d along the polygonized outline.
    bool GetPtOnPoly(double distance, QXPoint2D& point) const;
    // The same on a polygon of corners only, with the left-hand normal there
    // (a corner's normal scaled so that both offset edges stay parallel).
    bool GetPtOnPoly(double distance, QXPoint2D& point, QXPoint2D& normal) const;
    // The point of the outline nearest p, its distance and the start vertex
    // of its edge (-1 when no edge was measured).
    QXPoint2D GetClosestPtOnPoly(const QXPoint2D& p, double& distance, int32_t& edgeIndex) const;
    // The nearest perpendicular foot that falls within its edge's box.
    bool GetClosestProjPtOnPoly_Fast(const QXPoint2D& p, double& squaredDistance, int32_t& edgeIndex,
                                     QXPoint2D& projection) const;
    // Every vertex moved by offset along its corner's bisector (away from
    // the interior when outward), as a polygon of corners.
    void GetOffsetRingPoly(double offset, bool outward, QXPolygon2D& ring) const;

    // ---- Containment, intersection and triangle tests ----
    // The ring is always closed here; vertex types play no part.

    // On the outline within tol (then never in), or strictly inside.
    void IsPtOnPoly2D(double x, double y, bool& on, bool& in, double tol) const;
    void IsPtOnPoly2D(const QXPoint2D& p, bool& on, bool& in, double tol) const;
    bool IsPtOnPoly2D(double x, double y, double tol) const;
    bool IsPtOnPoly2D(const QXPoint2D& p, double tol) const;
    bool IsPtInPoly2D(double x, double y, double tol) const;
    bool IsPtInPoly2D(const QXPoint2D& p, double tol) const;
    bool IsPtInOrOnPoly2D(double x, double y, double tol) const;
    bool IsPtInOrOnPoly2D(const QXPoint2D& p, double tol) const;
    // The crossing count alone.
    bool IsPtInPoly2D_Fast(double x, double y) const;
    // The first edge (closing edge only when closed) that p lies on.
    bool IsPtOnPoly2D_Fast(const QXPoint2D& p, int32_t& edgeIndex, double tol) const;

    // The segment crosses an edge (the closing one only when closed); the first crossing is written.
    bool IsIntersecting(const QXLine2D& segment, double tol, QXPoint2D* where = nullptr) const;
    bool IsIntersecting(const QXPoint2D& a, const QXPoint2D& b, double tol, QXPoint2D* where = nullptr) const;
    // Every distinct crossing appended to the list (which is not emptied first).
    bool IsIntersecting(const QXLine2D& segment, double tol, std::vector<QXPoint2D>& where) const;
    bool IsIntersecting(const QXPoint2D& a, const QXPoint2D& b, double tol,
                        std::vector<QXPoint2D>& where) const;
    // An edge of the other polygon crosses this one.
    bool IsIntersecting(const QXPolygon2D& other, double tol) const;
    // touch tells that the edges only meet at an end point or overlap.
    bool IsIntersecting(const QXPolygon2D& other, bool& touch, double tol) const;
    bool IsIntersecting(const QXPolygon2D& other, bool& touch, QXPoint2D& where, double tol) const;
    bool IsInVicinity(const QXPolygon2D& other, double tol) const;
    // Every vertex of the other polygon in or on this one.
    bool IsInside(const QXPolygon2D& other, double tol) const;
    bool IsFullyInside(const QXPolygon2D& other, double tol) const;
    // No vertex of the other polygon in or on this one.
    bool IsOutside(const QXPolygon2D& other, double tol) const;
    bool IsFullyOutside(const QXPolygon2D& other, double tol) const;

    // A point inside, probed along the bisector of the first corner.
    bool GetPtInsidePoly(QXPoint2D& point, double tol) const;
    // A random point inside; after kMaxRandomAttempts misses, a point found by
    // GetPtInsidePoly, else the vertex mean (also for a polygon of no area).
    QXPoint2D GetRandomPtInPoly(double tol) const;
    static constexpr uint32_t kMaxRandomAttempts = 10000;
    // The extent of the vertices projected on the line a-b: the nearest and
    // the farthest projection from a.
    void GetBoundingProjOnLine(QXPoint2D& a, QXPoint2D& b, double unused) const;
    // A point 1e-4 from the vertex, towards the interior.
    QXPoint2D GetInsidePtNearVertexAt(uint32_t index) const;
    std::vector<QXPoint2D> GetInsideNearPts() const;

    // Inside: all barycentric weights clearly positive; the result is whether
    // p lies on an edge or at a corner. Edge k runs from corner k to k + 1.
    static bool IsPtInTriangle(double px, double py, double x1, double y1, double x2, double y2, double x3,
                               double y3, bool& inside, bool& onBorder, double tol);
    static bool IsPtInTriangle(double px, double py, double x1, double y1, double x2, double y2, double x3,
                               double y3, bool& inside, bool& onBorder);
    static bool IsPtInTriangle(double px, double py, double x1, double y1, double x2, double y2, double x3,
                               double y3, bool& inside, int32_t& edge, int32_t& vertex, double tol);
    // Edges 0 (corner 0 to 1), 1 (1 to 2) and 2 (0 to 2); edge and vertex stay -1 off the border.
    static bool IsPtOnTriangleBorder(double px, double py, double x1, double y1, double x2, double y2,
                                     double x3, double y3, int32_t& edge, int32_t& vertex, double tol);
    // Edges of a and b cross; apart tells that no edge of a comes near b's box
    // and b's box is not within a's.
    static bool ArePolygonsIntersecting_Fast(const QXPolygon2D& a, const QXPolygon2D& b, bool& apart);

    // ---- Transforms and oriented bounds ----
    // Only the points move; types, radii, visibility and the closed flag stay.

    // The bounds are rebuilt, also under a lock.
    QXPolygon2D& MovePolygon(double dx, double dy);
    // Through the 3-D transform at z = 0; the bounds are rebuilt, also under a lock.
    void Transform(const QXTransformMatrix& matrix);
    void PointsTransform(const QXTransformMatrix& matrix);
    void InversePointsTransform(const QXTransformMatrix& matrix);
    // Counter-clockwise for positive degrees, about the bounding box's centre or the given centre.
    void Rotate(double degrees);
    void Rotate(const QXPoint2D& centre, double degrees);
    // A rectangle along the line that holds the vertices (for a polygon on one side of it).
    void GetPolygonBounds(const QXLine2D& line, QXPolygon2D& rectangle) const;
    // The corners of the smallest rectangle along direction d and its
    // perpendicular p (d turned a quarter clockwise) that holds the outline,
    // curves taken as the host polygonizes them: c1 at -d and +p, c2 at +d
    // and +p, c3 at -d and -p, c4 at +d and -p. The host objects made on the
    // way are deleted again. All four are (0, 0) without vertices.
    void GetPolygonBounds(const QXPoint2D& direction, QXPoint2D& c1, QXPoint2D& c2, QXPoint2D& c3,
                          QXPoint2D& c4) const;

    // ---- Polygonizing curve vertices ----

    // A polygon of straight pieces: Bezier and cubic vertices become 2^level
    // pieces (level capped at CurvePolygonizer::kMaxSplineLevel) (marked as cubic vertices when markSpline),
    // arc vertices the fillet of their shorter leg, vertices of the second arc kind the arc through their
    // neighbours at arcTolerance degrees a piece. False, and an empty result, when such an arc vertex comes
    // with a tolerance that is not positive or so small that its arc would need more than
    // QXArc2D::kMaxPolygonPieces pieces.
    bool GetPolygonized(QXPolygon2D& result, bool markSpline, int16_t level, double arcTolerance,
                        uint32_t passes) const;
    // The control points of the cubic vertices, in `passes` rounds.
    void CalculatePolyline(std::vector<SExtVertex>& vertices, uint32_t passes) const;
    // Exchanges point and control point of every cubic vertex.
    void SwapControlPts(std::vector<SExtVertex>& vertices) const;

private:
    bool SelfIntersecting(bool touchCounts, bool boxesFirst) const;
    const SVertex& At(uint32_t index) const;
    SVertex& At(uint32_t index);
    uint32_t Wrapped(uint32_t index, bool wrap) const;
    void AppendPoints(const QXPoint2D* points, std::size_t count);
    void VerticesChanged();
    // Edges: the closing one only when closed.
    uint32_t EdgeCount() const;
    // The outline's length, up to stop when it lies on the outline.
    double LengthAlong(const QXPoint2D* stop, double tol) const;
    bool CycleMatches(const QXPolygon2D& other, uint32_t offset) const;

    uint32_t mLockCount = 0;
    double mMinX = 0.0;
    double mMaxX = 0.0;
    double mMinY = 0.0;
    double mMaxY = 0.0;
    std::vector<SVertex> mVertices;
    bool mClosed = true;
};
} // namespace QXFC::Math
