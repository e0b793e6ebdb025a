// The framework's 3-D polygon: an ordered list of points with a closed flag.
// The flag is a mark carried with the points; no closing vertex is ever added
// or removed for it. Polygons pass to and from the host through its polygon
// definition (IPolyDef).
#pragma once

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Math/QXLine3D.h"
#include "Framework/Math/QXPoint3D.h"
#include "Quadrix/MathInterfaces.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace QXFC::Math
{
class QXPolygon2D;
class QXTransformMatrix;

class QXPolygon3D
{
public:
    using PolyDefPtr = QXCOMPtr<Quadrix::Math::IPolyDef>;

    // Empty and open.
    QXPolygon3D() = default;
    QXPolygon3D(const QXPolygon3D&) = default;
    // The 2-D points at height z; the closed flag is the 2-D polygon's.
    QXPolygon3D(const QXPolygon2D& polygon, double z);
    // Open.
    template <class Alloc>
    explicit QXPolygon3D(const std::vector<QXPoint3D, Alloc>& points)
        : mVertices(points.begin(), points.end())
    {
    }
    // The host's points; open.
    explicit QXPolygon3D(PolyDefPtr def);
    // Closed.
    QXPolygon3D(const QXPoint3D& a, const QXPoint3D& b, const QXPoint3D& c);
    // The frame's origin and the ends of its first two axes; closed.
    explicit QXPolygon3D(const QXTransformMatrix& m);
    virtual ~QXPolygon3D() = default;

    QXPolygon3D& operator=(const QXPolygon3D&) = default;
    // The 2-D points at z = 0 and the 2-D polygon's closed flag.
    QXPolygon3D& operator=(const QXPolygon2D& polygon);
    // These keep the closed flag.
    template <class Alloc> QXPolygon3D& operator=(const std::vector<QXPoint3D, Alloc>& points)
    {
        SetPolygon(points);
        return *this;
    }
    template <class Alloc> void SetPolygon(const std::vector<QXPoint3D, Alloc>& points)
    {
        mVertices.assign(points.begin(), points.end());
    }
    QXPolygon3D& operator=(const PolyDefPtr& def);
    void SetPolygon(const PolyDefPtr& def);
    // These close the polygon.
    void SetPolygon(const QXPoint3D& a, const QXPoint3D& b, const QXPoint3D& c);
    void SetPolygon(const QXTransformMatrix& m);

    template <class Alloc> void GetPolygon(std::vector<QXPoint3D, Alloc>& points) const
    {
        points.assign(mVertices.begin(), mVertices.end());
    }
    // Empties the definition and adds every point; the closed flag is not passed.
    void GetPolygon(const PolyDefPtr& def) const;

    void AddVertex(double x, double y, double z) { AddVertex(QXPoint3D(x, y, z)); }
    void AddVertex(const QXPoint3D& p) { mVertices.push_back(p); }
    void AddVertex(const QXPolygon3D& other) { InsertVertex(GetVertexCount(), other); }
    // Before the index; an index equal to the count appends. Out of range throws std::out_of_range.
    void InsertVertex(uint32_t index, double x, double y, double z)
    {
        InsertVertex(index, QXPoint3D(x, y, z));
    }
    void InsertVertex(uint32_t index, const QXPoint3D& p);
    void InsertVertex(uint32_t index, const QXPolygon3D& other);
    void ClearVertex(uint32_t index);
    // The closed flag stays.
    void ClearVertices() { mVertices.clear(); }

    uint32_t GetVertexCount() const { return static_cast<uint32_t>(mVertices.size()); }
    // Fewer than 2 vertices.
    bool IsEmpty() const { return mVertices.size() < 2; }
    // Indexes out of range throw std::out_of_range; wrap takes the index modulo the count.
    const QXPoint3D& GetVertexAt(uint32_t index, bool wrap = false) const;
    QXPoint3D& GetVertexAt(uint32_t index, bool wrap = false);
    void SetVertexAt(uint32_t index, const QXPoint3D& p, bool wrap = false) { GetVertexAt(index, wrap) = p; }
    // From vertex index to the next, the last to the first whatever the closed flag.
    QXLine3D GetLineAt(uint32_t index) const;

    bool IsClosed() const { return mClosed; }
    void SetClosed(bool closed) { mClosed = closed; }

    // Smallest and largest coordinate over all vertices; untouched without vertices.
    void GetXBounds(double& min, double& max) const { Bounds(&QXPoint3D::x, min, max); }
    void GetYBounds(double& min, double& max) const { Bounds(&QXPoint3D::y, min, max); }
    void GetZBounds(double& min, double& max) const { Bounds(&QXPoint3D::z, min, max); }

    void MovePoints(double dx, double dy, double dz) { MovePoints(QXPoint3D(dx, dy, dz)); }
    void MovePoints(const QXPoint3D& d);
    void PointsTransform(const QXTransformMatrix& m);
    // By the transpose of m's linear part: undoes PointsTransform only for orthonormal rows.
    void InversePointsTransform(const QXTransformMatrix& m);

    // ---- Plane geometry ----
    // A plane is (a, b, c, d) with a x + b y + c z + d = 0 and (a, b, c) of unit length.

    // Vertex 0, the first vertex apart from it and the first after that off
    // their line.
    bool GetPlanePtIndices(uint32_t& i1, uint32_t& i2, uint32_t& i3) const;
    bool GetThreePlanePoints(QXPoint3D& p1, QXPoint3D& p2, QXPoint3D& p3) const;
    // The normal points to the side from which the three plane points run
    // counter-clockwise.
    bool GetPlaneEquation(double& a, double& b, double& c, double& d) const;
    // Through three given vertices; the indexes must be below the count.
    bool GetPlaneEquation(uint32_t i1, uint32_t i2, uint32_t i3, double& a, double& b, double& c,
                          double& d) const;
    // (a, b, c) of the plane; (0, 0, 0) without one.
    QXPoint3D Normal() const;
    // At least two consecutive steps (the closing one not counted) longer than tol.
    bool IsValidPolygon(double tol) const;
    // Every vertex closer than tol to the plane.
    bool IsFlatPolygon(double tol) const;
    // The polygon's own frame: origin at vertex 0, x towards the next distinct
    // vertex, z along the plane's normal; the identity when there is none.
    QXTransformMatrix GetTransformMatrix() const;
    // The xy projection as corners, with this polygon's closed flag.
    void GetPlanarPolygon(QXPolygon2D& planar) const;

    // From the plane, positive on the side opposite the normal; 0 without a plane.
    double GetDistance(const QXPoint3D& p) const;
    // The height of the polygon above p's plan position minus p's height.
    double GetVerticalDistance(const QXPoint3D& p) const;
    // The mean of the vertices; (0, 0, 0) without vertices.
    QXPoint3D GetCenter() const;
    // Signed by one rule whatever the plane: the area projected along the
    // axis nearest the normal, positive when the vertices run counter-clockwise
    // seen from that axis's positive side, scaled back to the plane.
    double GetArea() const;
    // An area of 0 counts as clockwise.
    bool IsClockWise() const;
    double GetPerim() const;
    // Newell's normal over every edge, of unit length; (0, 0, 0) below 3 vertices.
    QXPoint3D AveragedNormal() const;

    // The same cycle of points from any starting vertex, in the same direction.
    bool EqualishTo(const QXPolygon3D& other) const;
    void ReversePoints();
    // Drops every vertex closer than tol to the last one kept; the closing
    // pair is not compared. Linear in the vertex count.
    void CleanUpPolygon(double tol);
    // The nearest vertex after (before) index that differs from it by tol or
    // more in a coordinate; a closed polygon wraps around.
    bool GetNextAppositePtIndex(uint32_t index, uint32_t& found, double tol) const;
    bool GetPrevAppositePtIndex(uint32_t index, uint32_t& found, double tol) const;
    bool GetNextAppositePt(uint32_t index, QXPoint3D& found, double tol) const;
    bool GetPrevAppositePt(uint32_t index, QXPoint3D& found, double tol) const;

    // Where the line meets the plane; false for a line parallel to it within tol.
    bool Intersect(const QXLine3D& line, QXPoint3D& where, double tol) const;
    bool Intersect(const QXPoint3D& start, const QXPoint3D& direction, QXPoint3D& where, double tol) const;
    // The line where the two planes meet; false for parallel planes.
    bool Intersect(const QXPolygon3D& other, QXLine3D& line, double tol) const;

    // Tests against the xy projection, the ring always closed.
    bool IsPtInProjPoly2D(double x, double y, double tol) const;
    bool IsPtInProjPoly2D(const QXPoint2D& p, double tol) const;
    bool IsPtInOrOnProjPoly2D(double x, double y, double tol) const;

private:
    bool CycleMatches(const QXPolygon3D& other, uint32_t offset) const;
    void Assign(const QXPolygon2D& polygon, double z);
    void Bounds(double QXPoint3D::*coordinate, double& min, double& max) const;
    uint32_t Checked(uint32_t index, bool wrap) const;

    std::vector<QXPoint3D> mVertices;
    bool mClosed = false;
};
} // namespace QXFC::Math
