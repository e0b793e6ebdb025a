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

private:
    void Assign(const QXPolygon2D& polygon, double z);
    void Bounds(double QXPoint3D::*coordinate, double& min, double& max) const;
    uint32_t Checked(uint32_t index, bool wrap) const;

    std::vector<QXPoint3D> mVertices;
    bool mClosed = false;
};
} // namespace QXFC::Math
