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

private:
    const SVertex& At(uint32_t index) const;
    SVertex& At(uint32_t index);
    uint32_t Wrapped(uint32_t index, bool wrap) const;
    void AppendPoints(const QXPoint2D* points, std::size_t count);
    void VerticesChanged();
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
