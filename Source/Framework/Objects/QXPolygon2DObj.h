// A host polygon-like object (rectangle, polygon or polyline) seen as a 2-D
// polygon: built vertex by vertex or from a framework polygon, read back into
// one, converted between the host kinds, and given holes. Vertex indexes count
// from 0 here; the host's vertex calls count from 1. A rectangle has no vertex
// list: it shows four corners, and corner edits change its bounds.
#pragma once

#include "Framework/Math/QXPolygon2D.h"
#include "Framework/Math/QXPolygon3D.h"
#include "Framework/Objects/QXObject.h"

#include <cstdint>

namespace QXFC::QXObjects
{
class QXPolygon2DObj : public QXObject
{
public:
    // The host's vertex calls count and number vertices in 16 bits: a polyshape
    // holds at most this many. Building past it is refused (false), never wrapped;
    // a polygon with more makes no object.
    static constexpr uint32_t kMaxVertices = 32767;

    // A new, empty host polyshape.
    QXPolygon2DObj();
    // A new host polyshape with the polygon's vertices (kinds 0 to 4; others
    // are skipped), its visibility and its openness. Not deleted with the wrapper.
    // None (a null handle) for a polygon of more than kMaxVertices.
    explicit QXPolygon2DObj(const Math::QXPolygon2D& polygon);
    // A new closed polyshape with the rectangle's four corners.
    explicit QXPolygon2DObj(const Math::QXRectangle2D& rectangle);
    // Wraps an existing object without changing it.
    explicit QXPolygon2DObj(TQObjectHandle handle) : QXObject(handle) {}
    QXPolygon2DObj(const QXPolygon2DObj&) = default;
    QXPolygon2DObj& operator=(const QXPolygon2DObj&) = default;
    ~QXPolygon2DObj() override = default;

    static bool IsPoly2DObject(TQObjectHandle h);
    static bool IsPolygon2DObject(TQObjectHandle h);
    static bool IsPolyline2DObject(TQObjectHandle h);

    bool AddCornerVertex(const Math::QXPoint2D& point, bool flag);
    bool AddCornerVertex(double x, double y, bool flag)
    {
        return AddCornerVertex(Math::QXPoint2D(x, y), flag);
    }
    bool AddVertex(const Math::QXPoint2D& point, bool flag) { return AddCornerVertex(point, flag); }
    bool AddVertex(double x, double y, bool flag) { return AddCornerVertex(Math::QXPoint2D(x, y), flag); }
    bool AddBezierVertex(const Math::QXPoint2D& point, bool flag);
    bool AddCubicVertex(const Math::QXPoint2D& point, bool flag);
    bool AddRadiusVertex(const Math::QXPoint2D& point, bool flag);
    bool AddArcVertex(const Math::QXPoint2D& point, double radius, bool flag);

    bool InsertCornerVertex(uint32_t index, const Math::QXPoint2D& point, bool flag);
    bool InsertBezierVertex(uint32_t index, const Math::QXPoint2D& point, bool flag);
    bool InsertCubicVertex(uint32_t index, const Math::QXPoint2D& point, bool flag);
    bool InsertRadiusVertex(uint32_t index, const Math::QXPoint2D& point, bool flag);
    bool InsertArcVertex(uint32_t index, const Math::QXPoint2D& point, double radius, bool flag);

    // On a rectangle: that corner moves to the point, its two neighbours following.
    bool SetCornerVertex(uint32_t index, const Math::QXPoint2D& point, bool flag);
    bool SetBezierVertex(uint32_t index, const Math::QXPoint2D& point, bool flag);
    bool SetCubicVertex(uint32_t index, const Math::QXPoint2D& point, bool flag);
    bool SetRadiusVertex(uint32_t index, const Math::QXPoint2D& point, bool flag);
    bool SetArcVertex(uint32_t index, const Math::QXPoint2D& point, double radius, bool flag);
    void DeleteVertex(uint32_t index);

    uint32_t GetVertexCount() const;
    // (1e100, 1e100) when the host has no such vertex.
    Math::QXPoint2D GetVertexPoint(uint32_t index) const;
    Math::QXPoint2D GetControlVertex(uint32_t index) const;
    // False for a vertex the host does not report.
    bool IsVertexCorner(uint32_t index) const;
    bool IsVertexBezier(uint32_t index) const;
    bool IsVertexCubic(uint32_t index) const;
    bool IsVertexArc(uint32_t index) const;
    bool IsVertexRadius(uint32_t index) const;
    // An arc vertex of radius 0 reports the greatest radius the host allows it.
    double GetVertexRadius(uint32_t index) const;
    double GetVertexMaxRadius(uint32_t index) const;
    bool IsVertexVisible(uint32_t index) const;
    void SetVertexVisible(uint32_t index, bool visible);
    bool IsClosed() const;
    void SetClosed(bool closed);

    void GetPolygon(Math::QXPolygon2D& polygon) const;
    void GetPolygon(Math::QXPolygon3D& polygon) const;
    // The object's vertices become the polygon's (kinds, arc radii, closed flag).
    // False, the object unchanged, for more vertices than the host's calls number.
    bool SetPolygon(const Math::QXPolygon2D& polygon);

    // The wrapper then holds the new object; the original is left to the caller.
    void ConvertToPolyline();
    void ConvertToPolygon(short resolution);

    void AddHoleObject(const Math::QXPolygon2D& hole);
    void AddHoleObject(const QXPolygon2DObj& hole);
    uint32_t GetHoleObjectsCount() const;
    TQObjectHandle GetHoleObjectAt(uint32_t index) const;

private:
    bool IsRectangle() const;
    // The vertex's point, kind and radius; false when the host reports none.
    bool ReadVertex(uint32_t index, WorldPt& point, VertexType& kind, double& radius) const;
    bool IsKind(uint32_t index, VertexType kind) const;
    bool Add(const Math::QXPoint2D& point, VertexType kind, double radius, bool flag);
    bool Insert(uint32_t index, const Math::QXPoint2D& point, VertexType kind, double radius, bool flag);
    bool Set(uint32_t index, const Math::QXPoint2D& point, VertexType kind, double radius, bool flag);
    // Appends or sets vertex `index` of the polygon's kind; false for kinds the host lacks.
    bool PutVertex(const Math::QXPolygon2D& polygon, uint32_t index, bool set);
    void GrowRectangleTo(const Math::QXPoint2D& point);
    void MoveRectangleCorner(uint32_t index, const Math::QXPoint2D& point);
};
} // namespace QXFC::QXObjects
