/*
 * Keeps a polygon as a list of 3-D points plus a closed flag. It can be filled from a 2-D polygon
 * at a fixed z, from a host IPolyDef, from three points, or from a transform's origin and U and V
 * vectors, and it can copy its points back to a host. Indexed access goes through Checked, which
 * throws std::out_of_range for an empty polygon or a bad index unless wrapping is asked for. Moves
 * and transforms change the points in place.
 */
#include "Framework/Math/QXPolygon3D.h"

#include "Framework/Math/QXPolygon2D.h"
#include "Framework/Math/QXTransformMatrix.h"

#include <algorithm>
#include <stdexcept>

namespace QXFC::Math
{
using Quadrix::Math::IPolyDef;

QXPolygon3D::QXPolygon3D(const QXPolygon2D& polygon, double z)
{
    Assign(polygon, z);
}

QXPolygon3D::QXPolygon3D(PolyDefPtr def)
{
    SetPolygon(def);
}

QXPolygon3D::QXPolygon3D(const QXPoint3D& a, const QXPoint3D& b, const QXPoint3D& c)
{
    SetPolygon(a, b, c);
}

QXPolygon3D::QXPolygon3D(const QXTransformMatrix& m)
{
    SetPolygon(m);
}

QXPolygon3D& QXPolygon3D::operator=(const QXPolygon2D& polygon)
{
    Assign(polygon, 0.0);
    return *this;
}

// Replaces every vertex, places each 2-D point at the given z, and takes the closed flag from the
// source.
void QXPolygon3D::Assign(const QXPolygon2D& polygon, double z)
{
    mVertices.clear();
    mVertices.reserve(polygon.GetVertexCount());
    for (uint32_t i = 0; i < polygon.GetVertexCount(); ++i)
        mVertices.emplace_back(polygon.GetVertexAt(i, false), z);
    mClosed = polygon.IsClosed();
}

QXPolygon3D& QXPolygon3D::operator=(const PolyDefPtr& def)
{
    SetPolygon(def);
    return *this;
}

// A null definition leaves the polygon empty; the closed flag is not changed here.
void QXPolygon3D::SetPolygon(const PolyDefPtr& def)
{
    mVertices.clear();
    IPolyDef* host = def.Get();
    if (host == nullptr) return;
    uint32_t count = 0;
    host->GetVertexCount(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        // Each point starts at kMaxLegalWorldCoord, so a vertex the host does not fill keeps that
        // value.
        WorldPt3 pt{kMaxLegalWorldCoord, kMaxLegalWorldCoord, kMaxLegalWorldCoord};
        host->GetVertex3D(i, pt);
        mVertices.emplace_back(pt);
    }
}

void QXPolygon3D::SetPolygon(const QXPoint3D& a, const QXPoint3D& b, const QXPoint3D& c)
{
    mVertices = {a, b, c};
    mClosed = true;
}

void QXPolygon3D::SetPolygon(const QXTransformMatrix& m)
{
    const QXPoint3D origin = m.GetOffset();
    // Builds the triangle origin, origin + U and origin + V.
    SetPolygon(origin, origin + m.GetUVector(), origin + m.GetVVector());
}

// Only the points are copied to the host; the closed flag is not passed on, and a null definition
// does nothing.
void QXPolygon3D::GetPolygon(const PolyDefPtr& def) const
{
    IPolyDef* host = def.Get();
    if (host == nullptr) return;
    host->ClearVertices();
    for (const QXPoint3D& p : mVertices)
        host->AddVertex3D(p);
}

void QXPolygon3D::InsertVertex(uint32_t index, const QXPoint3D& p)
{
    // An index equal to the vertex count appends at the end.
    if (index > mVertices.size()) throw std::out_of_range("polygon vertex insertion past the end");
    mVertices.insert(mVertices.begin() + index, p);
}

void QXPolygon3D::InsertVertex(uint32_t index, const QXPolygon3D& other)
{
    if (index > mVertices.size()) throw std::out_of_range("polygon vertex insertion past the end");
    // Copying first keeps the inserted range valid while insert grows the same vector.
    const std::vector<QXPoint3D> inserted = other.mVertices; // other may be this polygon
    mVertices.insert(mVertices.begin() + index, inserted.begin(), inserted.end());
}

void QXPolygon3D::ClearVertex(uint32_t index)
{
    // Removal never wraps, so an index past the end throws.
    mVertices.erase(mVertices.begin() + Checked(index, false));
}

const QXPoint3D& QXPolygon3D::GetVertexAt(uint32_t index, bool wrap) const
{
    return mVertices[Checked(index, wrap)];
}

QXPoint3D& QXPolygon3D::GetVertexAt(uint32_t index, bool wrap)
{
    return mVertices[Checked(index, wrap)];
}

QXLine3D QXPolygon3D::GetLineAt(uint32_t index) const
{
    const uint32_t i = Checked(index, false);
    // The last index pairs with vertex 0 whatever the closed flag; with four vertices, index 3
    // gives the line from vertex 3 to vertex 0.
    return QXLine3D(mVertices[i], mVertices[(i + 1u) % mVertices.size()]);
}

void QXPolygon3D::MovePoints(const QXPoint3D& d)
{
    for (QXPoint3D& p : mVertices)
        p += d;
}

void QXPolygon3D::PointsTransform(const QXTransformMatrix& m)
{
    for (QXPoint3D& p : mVertices)
        p = m.PointTransform(p);
}

void QXPolygon3D::InversePointsTransform(const QXTransformMatrix& m)
{
    for (QXPoint3D& p : mVertices)
        p = m.InversePointTransform(p);
}

// Takes a member pointer such as &QXPoint3D::z to choose the axis; for an empty polygon min and
// max are left as the caller passed them.
void QXPolygon3D::Bounds(double QXPoint3D::*coordinate, double& min, double& max) const
{
    if (mVertices.empty()) return;
    min = max = mVertices.front().*coordinate;
    for (const QXPoint3D& p : mVertices)
    {
        min = std::min(min, p.*coordinate);
        max = std::max(max, p.*coordinate);
    }
}

uint32_t QXPolygon3D::Checked(uint32_t index, bool wrap) const
{
    if (mVertices.empty() || (!wrap && index >= mVertices.size()))
        throw std::out_of_range("polygon vertex index out of range");
    // With wrap set, index 6 on four vertices gives 2; without it, that index throws.
    return wrap ? static_cast<uint32_t>(index % mVertices.size()) : index;
}
} // namespace QXFC::Math
