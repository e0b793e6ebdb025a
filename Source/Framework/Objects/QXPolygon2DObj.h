// A host polygon-like object (rectangle, polygon or polyline) seen as a 2-D
// polygon: built from a framework polygon, and read back into one. Vertex
// indexes count from 0 here; the host's vertex calls count from 1.
#pragma once

#include "Framework/Math/QXPolygon2D.h"
#include "Framework/Objects/QXObject.h"

#include <cstdint>

namespace QXFC::QXObjects
{
class QXPolygon2DObj : public QXObject
{
public:
    // A new host polyshape with the polygon's vertices (kinds 0 to 4; others
    // are skipped), its visibility and its openness. Not deleted with the wrapper.
    explicit QXPolygon2DObj(const Math::QXPolygon2D& polygon);
    // Wraps an existing object without changing it.
    explicit QXPolygon2DObj(TQObjectHandle handle) : QXObject(handle) {}
    QXPolygon2DObj(const QXPolygon2DObj&) = default;
    QXPolygon2DObj& operator=(const QXPolygon2DObj&) = default;
    ~QXPolygon2DObj() override = default;

    // Every host vertex (point, kind, arc radius, visibility) and the host's
    // closed state; a rectangle's vertices are not read.
    void GetPolygon(Math::QXPolygon2D& polygon) const;

    uint32_t GetVertexCount() const;
    void SetVertexVisible(uint32_t index, bool visible);
    bool IsClosed() const;
    void SetClosed(bool closed);

private:
    // kind is one of 0 to 4; the radius counts for arc vertices only.
    void AddVertex(const Math::QXPoint2D& point, VertexType kind, double radius, bool flag);
};
} // namespace QXFC::QXObjects
