// Vertex order, clean-up and self-intersection of the 2-D polygon.
#include "Framework/Math/MathUtils.h"
#include "Framework/Math/PointListSearch.h"
#include "Framework/Math/QXPolygon2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace QXFC::Math
{
namespace
{
// The ring that the self-intersection test walks: `count` points, joined
// back to the first when `wraps`.
struct SRing
{
    uint32_t count;
    bool wraps;
};

struct SEdgeBox
{
    double minX, maxX, minY, maxY;
    uint32_t index;
};

bool SquaredLengthHolds(double length, double d1, double d2, bool touchCounts)
{
    return touchCounts ? (length >= d1 && length >= d2) : (length > d1 && length > d2);
}
} // namespace

uint32_t QXPolygon2D::EdgeCount() const
{
    const std::size_t n = mVertices.size();
    if (n == 0) return 0;
    return static_cast<uint32_t>(n - 1) + (mClosed ? 1u : 0u);
}

void QXPolygon2D::ReversePoints(const bool& moveAttributes)
{
    const std::size_t n = mVertices.size();
    for (std::size_t i = 0; i < n / 2; ++i)
    {
        SVertex& a = mVertices[i];
        SVertex& b = mVertices[n - 1 - i];
        if (moveAttributes)
            std::swap(a, b);
        else
            std::swap(a.point, b.point);
    }
    VerticesChanged();
}

bool QXPolygon2D::IsValidPolygon(double tol) const
{
    return PointListSearch::HasTwoLongSteps(
        mVertices.size(), tol,
        [this](std::size_t i) { return mVertices[i].point.DistanceTo(mVertices[i - 1].point); });
}

void QXPolygon2D::CleanUpPolygon(double tol)
{
    PointListSearch::KeepApart(
        mVertices, tol, [](const SVertex& a, const SVertex& b) { return a.point.DistanceTo(b.point); });
    VerticesChanged();
}

void QXPolygon2D::CleanUp_FeaturePreserving(bool preserveLong, double epsilon, double minLength)
{
    // The vertices before the one examined are settled and those after it
    // untouched, so the kept ones are gathered in front as the walk goes:
    // linear, yet each vertex sees the neighbours the one-by-one removal
    // would give it.
    const std::size_t n = mVertices.size();
    if (n == 0) return;
    const std::size_t first = mClosed ? 0 : 1;
    const std::size_t end = mClosed ? n : n - 1; // the vertices examined
    if (first >= end) return;
    std::vector<SVertex> kept;
    kept.reserve(n);
    if (!mClosed) kept.push_back(mVertices[0]);
    for (std::size_t i = first; i < end; ++i)
    {
        const SVertex& cur = mVertices[i];
        // The previous vertex: the last one kept, or for vertex 0 of a closed
        // ring the last vertex. The next: the following one, or the first kept.
        const SVertex& prev = kept.empty() ? mVertices[end - 1] : kept.back();
        const SVertex& next = i + 1 < n ? mVertices[i + 1] : (kept.empty() ? cur : kept.front());
        QXPoint2D d1 = prev.point - cur.point;
        QXPoint2D d2 = next.point - cur.point;
        d1.Normalize();
        d2.Normalize();
        const bool collinear = MathUtils::Equalish(d1.CrossProductMagnitude(d2), 0.0, epsilon) ||
                               MathUtils::Equalish(d1.CrossProductMagnitude(-d2), 0.0, epsilon);
        const bool longLegs =
            cur.point.DistanceTo(prev.point) >= minLength && cur.point.DistanceTo(next.point) >= minLength;
        if (!collinear || (preserveLong && longLegs)) kept.push_back(cur);
    }
    if (!mClosed) kept.push_back(mVertices[n - 1]);
    mVertices = std::move(kept);
    VerticesChanged();
}

bool QXPolygon2D::IsSelfIntersecting(bool touchCounts) const
{
    const uint32_t n = GetVertexCount();
    if (n < 2) return false;
    // A repeated closing point is dropped and the ring closed; an open
    // polyline has no closing edge.
    SRing ring{n, mClosed};
    if (MathUtils::Equalish(mVertices.front().point, mVertices.back().point, QXPoint2D::sEpsilon))
        ring = SRing{n - 1, true};
    const uint32_t m = ring.count;
    const uint32_t edges = ring.wraps ? m : m - 1;
    if (edges < 2) return false;
    auto start = [this](uint32_t i) -> const QXPoint2D& { return mVertices[i].point; };
    auto end = [this, m](uint32_t i) -> const QXPoint2D& { return mVertices[(i + 1) % m].point; };
    auto neighbours = [&ring, m](uint32_t i, uint32_t k)
    {
        if (i == k || i + 1 == k || k + 1 == i) return true;
        return ring.wraps && ((i + 1) % m == k || (k + 1) % m == i);
    };
    auto crosses = [&](uint32_t i, uint32_t k)
    {
        QXPoint2D x;
        if (!QXLine2D(start(i), end(i)).IntersectLineSegments(start(k), end(k), x)) return false;
        const double li = QXPoint2D::DistanceSqare(start(i).x, start(i).y, end(i).x, end(i).y);
        const double lk = QXPoint2D::DistanceSqare(start(k).x, start(k).y, end(k).x, end(k).y);
        return SquaredLengthHolds(li, QXPoint2D::DistanceSqare(x.x, x.y, start(i).x, start(i).y),
                                  QXPoint2D::DistanceSqare(x.x, x.y, end(i).x, end(i).y), touchCounts) &&
               SquaredLengthHolds(lk, QXPoint2D::DistanceSqare(x.x, x.y, start(k).x, start(k).y),
                                  QXPoint2D::DistanceSqare(x.x, x.y, end(k).x, end(k).y), touchCounts);
    };

    // Only edges whose boxes meet can cross: sweep the boxes along x. The
    // margin covers the segment test's own tolerance and rounding.
    double extent = 0.0;
    for (uint32_t i = 0; i < m; ++i)
        extent = std::max({extent, std::fabs(start(i).x), std::fabs(start(i).y)});
    std::vector<SEdgeBox> boxes;
    boxes.reserve(edges);
    for (uint32_t i = 0; i < edges; ++i)
    {
        const QXPoint2D& a = start(i);
        const QXPoint2D& b = end(i);
        const double margin = 1e-6 * extent + 1e-6 * a.DistanceTo(b) + 1e-12;
        boxes.push_back({std::min(a.x, b.x) - margin, std::max(a.x, b.x) + margin,
                         std::min(a.y, b.y) - margin, std::max(a.y, b.y) + margin, i});
    }
    std::sort(boxes.begin(), boxes.end(),
              [](const SEdgeBox& a, const SEdgeBox& b) { return a.minX < b.minX; });
    for (std::size_t p = 0; p < boxes.size(); ++p)
        for (std::size_t q = p + 1; q < boxes.size() && boxes[q].minX <= boxes[p].maxX; ++q)
        {
            const SEdgeBox& a = boxes[p];
            const SEdgeBox& b = boxes[q];
            if (b.minY > a.maxY || a.minY > b.maxY || neighbours(a.index, b.index)) continue;
            if (crosses(a.index, b.index) || crosses(b.index, a.index)) return true;
        }
    return false;
}

bool QXPolygon2D::AddAdjoiningPolygon(const QXPolygon2D& other, double tol, bool matchTypes)
{
    if (mClosed || other.mClosed) return false;
    if (mVertices.size() < 2)
    {
        *this = other; // keeps this polygon's locks
        VerticesChanged();
        return true;
    }
    if (other.mVertices.size() < 2)
    {
        VerticesChanged();
        return true;
    }

    auto meets = [tol, matchTypes](const SVertex& a, const SVertex& b)
    { return MathUtils::Equalish(a.point, b.point, tol) && (!matchTypes || a.type == b.type); };
    // Four joins, tried in order: the first polyline ends where the second starts.
    QXPolygon2D first = *this;
    QXPolygon2D second = other;
    const bool lastToFirst = meets(mVertices.back(), other.mVertices.front());
    if (!lastToFirst && meets(mVertices.back(), other.mVertices.back()))
        second.ReversePoints(matchTypes);
    else if (!lastToFirst && meets(mVertices.front(), other.mVertices.back()))
        std::swap(first, second);
    else if (!lastToFirst && meets(mVertices.front(), other.mVertices.front()))
        first.ReversePoints(matchTypes);
    else if (!lastToFirst)
        return false;

    // The second polyline's first vertex is the joint: the first keeps its record there.
    std::vector<SVertex> joined = std::move(first.mVertices);
    joined.insert(joined.end(), second.mVertices.begin() + 1, second.mVertices.end());
    mVertices = std::move(joined);
    VerticesChanged();
    return true;
}

bool QXPolygon2D::GetNextAppositePtIndex(uint32_t index, uint32_t& found, double tol) const
{
    if (mVertices.size() < 3) return false;
    const QXPoint2D& from = At(index).point;
    return PointListSearch::NextApposite(GetVertexCount(), mClosed, index, found,
                                         [&](uint32_t j)
                                         { return !MathUtils::Equalish(mVertices[j].point, from, tol); });
}

bool QXPolygon2D::GetNextAppositePt(uint32_t index, QXPoint2D& found, double tol) const
{
    uint32_t j = 0;
    if (!GetNextAppositePtIndex(index, j, tol)) return false;
    found = mVertices[j].point;
    return true;
}

bool QXPolygon2D::GetPrevAppositePtIndex(uint32_t index, uint32_t& found, double tol) const
{
    if (mVertices.size() < 3) return false;
    const QXPoint2D& from = At(index).point;
    return PointListSearch::PrevApposite(GetVertexCount(), mClosed, index, found,
                                         [&](uint32_t j)
                                         { return !MathUtils::Equalish(mVertices[j].point, from, tol); });
}

bool QXPolygon2D::GetPrevAppositePt(uint32_t index, QXPoint2D& found, double tol) const
{
    uint32_t j = 0;
    if (!GetPrevAppositePtIndex(index, j, tol)) return false;
    found = mVertices[j].point;
    return true;
}

bool QXPolygon2D::GetAppositePtIndices(uint32_t& a, uint32_t& b, uint32_t& c) const
{
    auto point = [this](uint32_t i) -> const QXPoint2D& { return mVertices[i].point; };
    return PointListSearch::ThreeApposite(
        GetVertexCount(), a, b, c,
        [&](uint32_t j) { return !MathUtils::Equalish(point(j), point(0), QXPoint2D::sEpsilon); },
        [&](uint32_t j, uint32_t k) {
            return !QXPoint2D::ArePointsCollinear(point(0), point(j), point(k), QXPoint2D::sEpsilonCollinear);
        });
}

bool QXPolygon2D::GetThreeAppositePoints(QXPoint2D& a, QXPoint2D& b, QXPoint2D& c) const
{
    uint32_t i = 0;
    uint32_t j = 0;
    uint32_t k = 0;
    if (!GetAppositePtIndices(i, j, k)) return false;
    a = mVertices[i].point;
    b = mVertices[j].point;
    c = mVertices[k].point;
    return true;
}
} // namespace QXFC::Math
