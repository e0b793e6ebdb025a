/*
 * Implements the 2-D polygon as a vector of vertices (type, point, arc radius, visibility) with a
 * cached bounding box and a closed flag. Edits keep the box current, but while a CLockForEdit
 * lives AddVertex and VerticesChanged skip the update. The release of the last lock then rescans
 * all vertices once. SetPolygon and GetPolygon copy vertices from and to a host polygon
 * definition, and At and Wrapped check the indices callers pass.
 */
#include "Framework/Math/QXPolygon2D.h"

#include "Framework/Math/MathUtils.h"

#include <algorithm>
#include <stdexcept>

namespace QXFC::Math
{
using Quadrix::Math::IPolyDef;

bool QXPolygon2D::SVertex::operator==(const SVertex& v) const
{
    // point compares within QXPoint2D::sEpsilon and radius exactly; visibility counts here, unlike
    // in EqualishTo.
    return type == v.type && point == v.point && radius == v.radius && visible == v.visible;
}

bool QXPolygon2D::SExtVertex::operator==(const SExtVertex& v) const
{
    return SVertex::operator==(v) && controlPt == v.controlPt;
}

QXPolygon2D::CLockForEdit::CLockForEdit(QXPolygon2D& polygon) : mPolygon(polygon)
{
    ++mPolygon.mLockCount;
}

QXPolygon2D::CLockForEdit::~CLockForEdit()
{
    // Only the outermost release rescans: with two nested locks the count goes 2 → 1 with no scan,
    // then 1 → 0 with one.
    if (mPolygon.mLockCount > 0 && --mPolygon.mLockCount == 0) mPolygon.RecalculateBoundingBox();
}

// The lock count is not among the copied members.
QXPolygon2D::QXPolygon2D(const QXPolygon2D& other)
    : mMinX(other.mMinX), mMaxX(other.mMaxX), mMinY(other.mMinY), mMaxY(other.mMaxY),
      mVertices(other.mVertices), mClosed(other.mClosed)
{
    if (other.IsLockedForEdit()) RecalculateBoundingBox(); // the original's box may be stale under its lock
}

QXPolygon2D::QXPolygon2D(const PolyDefPtr& def)
{
    SetPolygon(def);
}

QXPolygon2D& QXPolygon2D::operator=(const QXPolygon2D& other)
{
    if (this == &other) return *this;
    mMinX = other.mMinX;
    mMaxX = other.mMaxX;
    mMinY = other.mMinY;
    mMaxY = other.mMaxY;
    mVertices = other.mVertices;
    mClosed = other.mClosed;
    // A stale box copied from a locked polygon is rebuilt now. If this polygon is itself locked,
    // its own release rebuilds it instead; its lock count is kept.
    if (other.IsLockedForEdit()) VerticesChanged();
    return *this;
}

QXPolygon2D& QXPolygon2D::operator=(const PolyDefPtr& def)
{
    SetPolygon(def);
    return *this;
}

void QXPolygon2D::SetPolygon(const PolyDefPtr& def)
{
    // Clearing first makes a null definition leave an empty, closed polygon with a zero box.
    ClearVertices();
    IPolyDef* host = def.Get();
    if (host == nullptr) return;
    uint32_t count = 0;
    host->GetVertexCount(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        // A vertex keeps these values when a host getter leaves its argument unwritten; the
        // getters' results are not checked.
        WorldPt pt{kMaxLegalWorldCoord, kMaxLegalWorldCoord};
        EVertexType type = Quadrix::Math::eCornerVertex;
        double radius = 0.0;
        host->GetVertex(i, pt);
        host->GetVertexType(i, type);
        host->GetArcVertexRadius(i, radius);
        const bool hidden = host->IsVertexHidden(i) != 0;
        // visible is the inverse of the host's hidden flag; the closed flag is not read from the
        // host.
        mVertices.emplace_back(type, QXPoint2D(pt), radius, !hidden);
    }
    RecalculateBoundingBox();
}

void QXPolygon2D::GetPolygon(const PolyDefPtr& def) const
{
    IPolyDef* host = def.Get();
    if (host == nullptr) return;
    host->ClearVertices();
    for (const SVertex& v : mVertices)
    {
        // Only arc vertices carry a radius to the host; visibility and the closed flag are not
        // written.
        if (v.type == Quadrix::Math::eArcVertex)
            host->AddArcVertex(v.point, v.radius);
        else
            host->AddVertex(v.point, v.type);
    }
}

void QXPolygon2D::AddVertex(const QXPoint2D& p, EVertexType type, double radius)
{
    mVertices.emplace_back(type, p, radius, true);
    // The box grows by the new point alone, so a polygon built vertex by vertex is not rescanned
    // at each step (the same minima and maxima the full scan takes, in the same order).
    if (mLockCount > 0) return;
    // The first vertex replaces the zeros ClearVertices left; otherwise a single vertex at (5, 5)
    // would get a box reaching to (0, 0).
    if (mVertices.size() == 1)
    {
        mMinX = mMaxX = p.x;
        mMinY = mMaxY = p.y;
        return;
    }
    mMinX = std::min(mMinX, p.x);
    mMaxX = std::max(mMaxX, p.x);
    mMinY = std::min(mMinY, p.y);
    mMaxY = std::max(mMaxY, p.y);
}

void QXPolygon2D::AddVertex(double x, double y, EVertexType type, double radius)
{
    AddVertex(QXPoint2D(x, y), type, radius);
}

void QXPolygon2D::AddVertex(const QXPolygon2D& other)
{
    InsertVertex(GetVertexCount(), other);
}

void QXPolygon2D::InsertVertex(uint32_t index, double x, double y, EVertexType type, double radius)
{
    InsertVertex(index, QXPoint2D(x, y), type, radius);
}

void QXPolygon2D::InsertVertex(uint32_t index, const QXPoint2D& p, EVertexType type, double radius)
{
    // An index equal to the count appends; any larger index throws.
    if (index > mVertices.size()) throw std::out_of_range("polygon vertex insertion past the end");
    mVertices.insert(mVertices.begin() + index, SVertex(type, p, radius, true));
    VerticesChanged();
}

void QXPolygon2D::InsertVertex(uint32_t index, const QXPolygon2D& other)
{
    if (index > mVertices.size()) throw std::out_of_range("polygon vertex insertion past the end");
    // A copy first: other may be this polygon.
    const std::vector<SVertex> inserted = other.mVertices;
    mVertices.insert(mVertices.begin() + index, inserted.begin(), inserted.end());
    VerticesChanged();
}

void QXPolygon2D::ClearVertex(uint32_t index)
{
    (void)At(index); // throws when out of range
    mVertices.erase(mVertices.begin() + index);
    // This rescans even under a lock, unlike VerticesChanged.
    RecalculateBoundingBox();
}

void QXPolygon2D::ClearVertices()
{
    mMinX = mMaxX = mMinY = mMaxY = 0.0;
    mVertices.clear();
    mClosed = true;
}

const QXPoint2D& QXPolygon2D::GetVertexAt(uint32_t index, bool wrap) const
{
    // With wrap, index 5 of a 4-vertex polygon reads vertex 1; without wrap an index past the end
    // throws.
    return At(Wrapped(index, wrap)).point;
}

QXPoint2D& QXPolygon2D::GetVertexAt(uint32_t index, bool wrap)
{
    return At(Wrapped(index, wrap)).point;
}

void QXPolygon2D::SetAllVertexVisible(bool visible)
{
    for (SVertex& v : mVertices)
        v.visible = visible;
}

QXLine2D QXPolygon2D::GetLineAt(uint32_t index) const
{
    if (mVertices.empty()) return QXLine2D(); // no edge: an empty line rather than an exception
    const QXPoint2D& start = At(index).point;
    // The last edge runs back to vertex 0 whether or not the polygon is closed: with 4 vertices,
    // index 3 joins 3 and 0. A single vertex gives a line of no length.
    const QXPoint2D& end = mVertices[(index + 1u) % mVertices.size()].point;
    return QXLine2D(start, end);
}

void QXPolygon2D::SetClosed(bool closed)
{
    mClosed = closed;
    if (!mVertices.empty()) mVertices.back().visible = closed;
}

void QXPolygon2D::GetPolygonBounds(double& minX, double& maxX, double& minY, double& maxY) const
{
    // Cached values: stale under a lock and all zero for an empty polygon.
    minX = mMinX;
    maxX = mMaxX;
    minY = mMinY;
    maxY = mMaxY;
}

QXRectangle2D QXPolygon2D::GetPolygonBounds() const
{
    return QXRectangle2D(mMinX, mMaxX, mMaxY, mMinY);
}

QXPoint2D QXPolygon2D::GetPolygonBoundsCenter() const
{
    // Centre of the box, not of the vertices: (0,0), (4,0), (4,4), (0,4), (0,2) give (2, 2) here
    // and (1.6, 2) from GetCenter.
    return QXPoint2D((mMinX + mMaxX) * 0.5, (mMinY + mMaxY) * 0.5);
}

QXPoint2D QXPolygon2D::GetCenter() const
{
    if (mVertices.empty()) return QXPoint2D();
    QXPoint2D sum;
    for (const SVertex& v : mVertices)
        sum += v.point;
    // The plain mean of the vertex points: arc radii are ignored and a repeated point weighs more.
    return sum / static_cast<double>(mVertices.size());
}

void QXPolygon2D::RecalculateBoundingBox()
{
    mMinX = mMaxX = mMinY = mMaxY = 0.0;
    if (mVertices.empty()) return;
    // Starting from the first vertex keeps (0, 0) out of the box; only vertex points count,
    // whatever their type or radius.
    mMinX = mMaxX = mVertices.front().point.x;
    mMinY = mMaxY = mVertices.front().point.y;
    for (const SVertex& v : mVertices)
    {
        mMinX = std::min(mMinX, v.point.x);
        mMaxX = std::max(mMaxX, v.point.x);
        mMinY = std::min(mMinY, v.point.y);
        mMaxY = std::max(mMaxY, v.point.y);
    }
}

bool QXPolygon2D::EqualishTo(const QXPolygon2D& other) const
{
    const std::size_t n = mVertices.size();
    // Two empty polygons are never equalish. Closed flags and visibility are not compared, and
    // both vertex orders must run the same way round.
    if (n != other.mVertices.size() || n == 0) return false;
    // Every vertex of other that sits on our vertex 0 is a possible start: a
    // polygon may pass through one point more than once.
    for (uint32_t j = 0; j < n; ++j)
        if (MathUtils::Equalish(other.mVertices[j].point, mVertices[0].point, QXPoint2D::sEpsilon) &&
            CycleMatches(other, j))
            return true;
    return false;
}

bool QXPolygon2D::CycleMatches(const QXPolygon2D& other, uint32_t offset) const
{
    const std::size_t n = mVertices.size();
    for (std::size_t k = 0; k < n; ++k)
    {
        const SVertex& a = mVertices[k];
        // other is read from offset on, wrapping: n = 4 and offset 2 pair our 0, 1, 2, 3 with its
        // 2, 3, 0, 1. Radii are compared exactly, and only for arc vertices.
        const SVertex& b = other.mVertices[(offset + k) % n];
        if (a.type != b.type || (a.type == Quadrix::Math::eArcVertex && a.radius != b.radius) ||
            !MathUtils::Equalish(a.point, b.point, QXPoint2D::sEpsilon))
            return false;
    }
    return true;
}

const QXPolygon2D::SVertex& QXPolygon2D::At(uint32_t index) const
{
    if (index >= mVertices.size()) throw std::out_of_range("polygon vertex index out of range");
    return mVertices[index];
}

QXPolygon2D::SVertex& QXPolygon2D::At(uint32_t index)
{
    // Reuses the checked const lookup; the vertex returned belongs to this non-const polygon.
    return const_cast<SVertex&>(static_cast<const QXPolygon2D&>(*this).At(index));
}

uint32_t QXPolygon2D::Wrapped(uint32_t index, bool wrap) const
{
    if (!wrap) return index;
    // A modulo by zero is undefined, so an empty polygon throws instead.
    if (mVertices.empty()) throw std::out_of_range("wrapped vertex index of a polygon without vertices");
    return static_cast<uint32_t>(index % mVertices.size());
}

void QXPolygon2D::AppendPoints(const QXPoint2D* points, std::size_t count)
{
    // Each point becomes a visible corner vertex with radius 0; the box is rescanned once after
    // all of them.
    mVertices.reserve(mVertices.size() + count);
    for (std::size_t i = 0; i < count; ++i)
        mVertices.emplace_back(Quadrix::Math::eCornerVertex, points[i], 0.0, true);
    VerticesChanged();
}

void QXPolygon2D::VerticesChanged()
{
    // Under a lock the rescan is left to the release of the last CLockForEdit.
    if (mLockCount == 0) RecalculateBoundingBox();
}
} // namespace QXFC::Math
