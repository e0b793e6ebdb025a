// Measures of the 2-D polygon: area, lengths, points along the outline,
// closest points and the offset ring.
#include "Framework/Math/MathUtils.h"
#include "Framework/Math/QXArc2D.h"
#include "Framework/Math/QXPolygon2D.h"

#include <cmath>

namespace QXFC::Math
{
namespace
{
using Quadrix::Math::EVertexType;

enum class ELengthKind
{
    kStraight, // a corner, or a type the walks do not know
    kArc,
    kUnmeasured, // Bezier, cubic and the second arc kind
};

ELengthKind LengthKindOf(EVertexType type)
{
    switch (type)
    {
    case Quadrix::Math::eArcVertex:
        return ELengthKind::kArc;
    case Quadrix::Math::eBezierVertex:
    case Quadrix::Math::eCubicVertex:
    case Quadrix::Math::eSecondArcVertex:
        return ELengthKind::kUnmeasured;
    default:
        return ELengthKind::kStraight;
    }
}

bool IsCurveType(EVertexType type)
{
    return LengthKindOf(type) != ELengthKind::kStraight;
}

QXPoint2D Unit(QXPoint2D v)
{
    return v.Normalize();
}

// The left-hand normal of a direction.
QXPoint2D LeftNormal(const QXPoint2D& d)
{
    return -d.Perp();
}

// The arc through three vertices runs either way round; its length along the
// outline is never negative.
double ArcLength(const QXPoint2D& a, const QXPoint2D& b, const QXPoint2D& c)
{
    return std::fabs(QXArc2D(a, b, c).GetLength());
}

// The nearer of two points to p; b wins a tie.
const QXPoint2D& Nearer(const QXPoint2D& p, const QXPoint2D& a, const QXPoint2D& b)
{
    return p.DistanceTo(a) < p.DistanceTo(b) ? a : b;
}

// The normal at a corner whose incoming and outgoing directions are d1 and
// d2: the mean left-hand normal, lengthened so that the two offset edges stay
// parallel. h is half the angle between the two edges as seen from the corner.
QXPoint2D CornerNormal(const QXPoint2D& d1, const QXPoint2D& d2)
{
    QXPoint2D n = -Unit((d1.Perp() + d2.Perp()) / 2.0);
    const double h = std::fabs((-d1).CalcAng180() - d2.CalcAng180()) / 2.0;
    const double s = std::sin(MathUtils::Deg2Rad(h));
    if (!MathUtils::Equalish(s, 0.0, 1e-7)) n /= s;
    return n;
}
} // namespace

double QXPolygon2D::GetArea() const
{
    // Relative to the first vertex: far from the origin, products of absolute
    // coordinates would cancel away the answer.
    if (mVertices.size() < 3) return 0.0;
    const QXPoint2D& origin = mVertices[0].point;
    double twice = 0.0;
    for (std::size_t i = 1; i + 1 < mVertices.size(); ++i)
    {
        const QXPoint2D& u = mVertices[i].point;
        const QXPoint2D& v = mVertices[i + 1].point;
        twice += (u.x - origin.x) * (v.y - origin.y) - (v.x - origin.x) * (u.y - origin.y);
    }
    return twice * 0.5;
}

bool QXPolygon2D::IsClockWise() const
{
    return GetArea() <= 0.0;
}

double QXPolygon2D::GetPerimeter() const
{
    const std::size_t n = mVertices.size();
    double perimeter = 0.0;
    for (std::size_t i = 1; i < n; ++i)
        perimeter += mVertices[i - 1].point.DistanceTo(mVertices[i].point);
    if (mClosed && n > 1) perimeter += mVertices[n - 1].point.DistanceTo(mVertices[0].point);
    return perimeter;
}

double QXPolygon2D::GetLength() const
{
    return LengthAlong(nullptr, 0.0);
}

double QXPolygon2D::GetLength(const QXPoint2D& p, double tol) const
{
    return LengthAlong(&p, tol);
}

double QXPolygon2D::LengthAlong(const QXPoint2D* stop, double tol) const
{
    const std::size_t n = mVertices.size();
    double sum = 0.0;
    for (std::size_t i = 0; i < n;)
    {
        const QXPoint2D& v = mVertices[i].point;
        switch (LengthKindOf(mVertices[i].type))
        {
        case ELengthKind::kStraight:
            if (i > 0)
            {
                const QXPoint2D& u = mVertices[i - 1].point;
                if (stop != nullptr && QXLine2D::PtOnLine(*stop, u, v, tol)) return sum + u.DistanceTo(*stop);
                sum += u.DistanceTo(v);
            }
            ++i;
            break;
        case ELengthKind::kArc:
        {
            // The arc stands for both edges around the vertex.
            const QXArc2D arc(mVertices[(i + n - 1) % n].point, v, mVertices[(i + 1) % n].point);
            if (stop != nullptr && arc.IsPtOnArc(*stop, tol)) return sum + arc.GetLength(*stop);
            sum += std::fabs(arc.GetLength());
            i += 2;
            break;
        }
        case ELengthKind::kUnmeasured:
            return 0.0;
        }
    }
    return sum;
}

double QXPolygon2D::GetLength(uint32_t from, uint32_t to) const
{
    const std::size_t n = mVertices.size();
    double sum = 0.0;
    for (std::size_t i = from; i < n && i < to;)
    {
        const std::size_t j = (i + 1) % n;
        switch (LengthKindOf(mVertices[j].type))
        {
        case ELengthKind::kStraight:
            sum += mVertices[i].point.DistanceTo(mVertices[j].point);
            ++i;
            break;
        case ELengthKind::kArc:
            sum += ArcLength(mVertices[i].point, mVertices[j].point, mVertices[(i + 2) % n].point);
            i += 2;
            break;
        case ELengthKind::kUnmeasured:
            return 0.0;
        }
    }
    return sum;
}

bool QXPolygon2D::GetPtOnPoly(double distance, QXPoint2D& point) const
{
    QXPolygon2D outline;
    GetPolygonized(outline, false, 8, 0.5, 5);
    double before = 0.0;
    for (uint32_t k = 1; k < outline.GetVertexCount(); ++k)
    {
        const QXPoint2D& a = outline.mVertices[k - 1].point;
        const QXPoint2D& b = outline.mVertices[k].point;
        const double length = a.DistanceTo(b);
        if (MathUtils::GEish(before + length, distance, QXPoint2D::sEpsilon))
        {
            point = a + Unit(b - a) * (distance - before);
            return true;
        }
        before += length;
    }
    return false;
}

bool QXPolygon2D::GetPtOnPoly(double distance, QXPoint2D& point, QXPoint2D& normal) const
{
    const std::size_t n = mVertices.size();
    constexpr double kTol = 1e-7;
    double before = 0.0;
    for (std::size_t i = 1; i < n; ++i)
    {
        if (IsCurveType(mVertices[i - 1].type) || IsCurveType(mVertices[i].type)) return false;
        const QXPoint2D& a = mVertices[i - 1].point;
        const QXPoint2D& b = mVertices[i].point;
        const double sum = before + a.DistanceTo(b);
        if (!MathUtils::GEish(sum, distance, kTol))
        {
            before = sum;
            continue;
        }
        const QXPoint2D dir = Unit(b - a);
        point = a + dir * (distance - before);
        const bool atStart = MathUtils::Equalish(distance - before, 0.0, kTol);
        const bool atEnd = MathUtils::Equalish(sum - distance, 0.0, kTol);
        if (!atStart && !atEnd)
            normal = LeftNormal(dir);
        else if (atStart)
        {
            // The corner at vertex i - 1, between the edge into it and this one.
            if (!mClosed && i - 1 == 0)
                normal = LeftNormal(dir);
            else
                normal = CornerNormal(Unit(a - mVertices[i >= 2 ? i - 2 : n - 1].point), dir);
        }
        else
        {
            // The corner at vertex i, between this edge and the next one.
            if (!mClosed && i == n - 1)
                normal = LeftNormal(dir);
            else
                normal = CornerNormal(dir, Unit(mVertices[(i + 1) % n].point - b));
        }
        return true;
    }
    return false;
}

QXPoint2D QXPolygon2D::GetClosestPtOnPoly(const QXPoint2D& p, double& distance, int32_t& edgeIndex) const
{
    const std::size_t n = mVertices.size();
    if (n == 0)
    {
        edgeIndex = -1;
        distance = p.DistanceTo(QXPoint2D());
        return QXPoint2D();
    }
    if (n < 2)
    {
        edgeIndex = 0;
        distance = p.DistanceTo(mVertices[0].point);
        return mVertices[0].point;
    }

    QXPoint2D best;
    bool found = false;
    const std::size_t m = mClosed ? n : n - 1;
    for (std::size_t i = 0; i < m; ++i)
    {
        const std::size_t j = (i + 1) % n;
        const QXPoint2D& a = mVertices[i].point;
        const QXPoint2D& b = mVertices[j].point;
        QXPoint2D candidate;
        bool skipNext = false;
        bool stop = false;
        switch (mVertices[j].type)
        {
        case Quadrix::Math::eBezierVertex:
        case Quadrix::Math::eCubicVertex:
            candidate = Nearer(p, a, b);
            break;
        case Quadrix::Math::eArcVertex:
        {
            const bool hasAfter = j + 1 < n || mClosed;
            if (!hasAfter)
            {
                candidate = Nearer(p, a, b);
                break;
            }
            const QXPoint2D& c = mVertices[(j + 1) % n].point;
            const QXArc2D arc(a, b, c);
            const QXPoint2D foot = arc.PtPerpArc(p);
            candidate = arc.IsPtOnArc(foot, 1e-7) ? foot : Nearer(p, a, c);
            skipNext = true;
            break;
        }
        case Quadrix::Math::eSecondArcVertex:
            stop = true;
            break;
        default: // corners, and types the walk does not know
        {
            const QXPoint2D foot = QXLine2D(a, b).PtPerpLine(p);
            candidate = QXLine2D::PtOnLine(foot, a, b, 1e-7) ? foot : Nearer(p, a, b);
            break;
        }
        }
        if (stop) break; // the second arc kind ends the search
        const double d = p.DistanceTo(candidate);
        if (!found || d < distance)
        {
            found = true;
            best = candidate;
            distance = d;
            edgeIndex = static_cast<int32_t>(i);
        }
        if (MathUtils::Equalish(distance, 0.0, 1e-7)) break;
        if (skipNext) ++i;
    }
    if (!found)
    {
        distance = p.DistanceTo(best);
        edgeIndex = -1;
    }
    return best;
}

bool QXPolygon2D::GetClosestProjPtOnPoly_Fast(const QXPoint2D& p, double& squaredDistance, int32_t& edgeIndex,
                                              QXPoint2D& projection) const
{
    const std::size_t n = mVertices.size();
    if (n < 2) return false;
    bool found = false;
    for (uint32_t i = 0; i < EdgeCount(); ++i)
    {
        const QXPoint2D& a = mVertices[i].point;
        const QXPoint2D& b = mVertices[(i + 1) % n].point;
        const QXPoint2D foot = QXLine2D(a, b).PtPerpLine(p);
        // The box of the edge in whichever direction it runs.
        if (!QXRectangle2D(a.x, b.x, a.y, b.y).IsPtInside(foot)) continue;
        const double d = QXPoint2D::DistanceSqare(p.x, p.y, foot.x, foot.y);
        if (found && !(d < squaredDistance)) continue;
        found = true;
        squaredDistance = d;
        edgeIndex = static_cast<int32_t>(i);
        projection = foot;
        if (MathUtils::Equalish(d, 0.0, 1e-7)) break;
    }
    return found;
}

void QXPolygon2D::GetOffsetRingPoly(double offset, bool outward, QXPolygon2D& ring) const
{
    const QXPolygon2D source = *this; // ring may be this polygon
    const std::size_t n = source.mVertices.size();
    CLockForEdit lock(ring);
    ring.ClearVertices();
    double s = source.GetArea() > 0.0 ? 1.0 : -1.0;
    if (!outward) s = -s;
    const QXPoint2D centre = source.GetCenter();
    for (std::size_t i = 0; i < n; ++i)
    {
        const QXPoint2D& v = source.mVertices[i].point;
        const QXPoint2D a = Unit(v - source.mVertices[(i + n - 1) % n].point);
        const QXPoint2D b = Unit(source.mVertices[(i + 1) % n].point - v);
        QXPoint2D dir = Unit(a + b).Perp() * s;
        // At a spike the two directions cancel: move away from the centre instead.
        if (!MathUtils::Equalish(dir.Magnitude(), 1.0, 1e-7)) dir = Unit(v - centre);
        ring.AddVertex(v + dir * offset, Quadrix::Math::eCornerVertex, 0.0);
    }
    ring.SetClosed(source.mClosed);
}
} // namespace QXFC::Math
