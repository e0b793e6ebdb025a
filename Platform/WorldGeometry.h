// Drawing-space geometry records of the host interface: doubles in world units
// (1 unit = 1 mm), y growing upwards. The host passes and fills these records by
// address, so their field order and widths are fixed. Transforms use row vectors:
// a point maps to x·i + y·j + z·k + offset.
#pragma once

#include "ByteSwap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

inline constexpr double PI = 3.141592653589793;
inline constexpr double kHalfPi = 1.5707963267948966;
inline constexpr double kThreePiOver2 = 4.71238898038469;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kDegreesPerRadian = 57.29577951308232;
inline constexpr double kRadiansPerDegree = 0.017453292519943295;
inline constexpr double kGradiansPerDegree = 1.1111111111111112;
inline constexpr double kDegreesPerGradian = 0.9;
inline constexpr double kWorldCoordsPerInch = 25.4;
inline constexpr double kWorldCoordsPerMM = 1.0;
inline constexpr double kInchesPerWorldCoord = 0.03937007874015748;
inline constexpr double kWorldCoordsPerInch_Squared = 645.16;
inline constexpr double kDecimicronsPerInch = 254000.0;
inline constexpr double kWorldCoordsPerDecimicron = 25.4 / 254000.0;
inline constexpr double kTypographicalPointsPerInch = 72.0;
inline constexpr int16_t kMaximumTotalDigitsOfPrecision = 13;
inline constexpr int16_t kMaximumFractionalDigitsOfPrecision = 10;
inline constexpr double kMaxLegalWorldCoord = 1e100;
inline constexpr double kMaxOutOfRangeWorldCoord = 1.7976931348623157e308;
inline constexpr double kNearlyEqualEpsilonForDoubles = 1e-13;
inline constexpr double kNearlyEqualEpsilonForRadians = 1e-8;
inline constexpr double kNearlyEqualEpsilonForNormalizedValues = 1e-6;

// Writable: set before any host call reaches the module (constant-initialised, so
// no other static initialiser can see them unset).
inline double kNearlyEqualEpsilonForWorldCoords = kNearlyEqualEpsilonForDoubles;
inline double kWorldCoordBumpEpsilon = kNearlyEqualEpsilonForDoubles * 100.0;

// The nearly-equal rule of every tolerant comparison of these records: an absolute
// tolerance when either value is within eps of zero, a relative one otherwise.
inline bool DoublesAreNearlyEqual(double a, double b, double eps = kNearlyEqualEpsilonForDoubles)
{
    const double absA = std::fabs(a);
    const double absB = std::fabs(b);
    const double diff = std::fabs(a - b);
    if (absA <= eps || absB <= eps) return diff <= eps;
    return diff <= std::max(absA, absB) * eps;
}

inline bool DoubleIsNearlyZero(double a, double eps = kNearlyEqualEpsilonForDoubles)
{
    return std::fabs(a) <= eps;
}

// Angles compared on the circle: both brought into [0, 2π), 2π itself counting as 0.
// fmod keeps this one step however large the input.
inline bool RadiansAreNearlyEqual(double a, double b)
{
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    const auto onCircle = [](double r)
    {
        r = std::fmod(r, kTwoPi);
        if (r < 0) r += kTwoPi;
        if (std::fabs(kTwoPi - r) <= kNearlyEqualEpsilonForRadians) r = 0;
        return r;
    };
    return std::fabs(onCircle(a) - onCircle(b)) <= kNearlyEqualEpsilonForRadians;
}

// A 2D point. The host stores y before x.
struct WorldPt
{
    double y;
    double x;

    friend bool operator==(const WorldPt& a, const WorldPt& b)
    {
        return DoublesAreNearlyEqual(a.y, b.y, kNearlyEqualEpsilonForWorldCoords) &&
               DoublesAreNearlyEqual(a.x, b.x, kNearlyEqualEpsilonForWorldCoords);
    }
    friend WorldPt operator+(const WorldPt& a, const WorldPt& b) { return {a.y + b.y, a.x + b.x}; }
    friend WorldPt operator-(const WorldPt& a, const WorldPt& b) { return {a.y - b.y, a.x - b.x}; }
    friend WorldPt operator*(const WorldPt& a, double s) { return {a.y * s, a.x * s}; }

    double Magnitude() const { return std::sqrt(x * x + y * y); }
    double Dot(const WorldPt& other) const { return x * other.x + y * other.y; }
    bool IsZero() const
    {
        return DoubleIsNearlyZero(x, kNearlyEqualEpsilonForWorldCoords) &&
               DoubleIsNearlyZero(y, kNearlyEqualEpsilonForWorldCoords);
    }
    void Normalize()
    {
        if (IsZero()) return;
        const double length = Magnitude();
        x /= length;
        y /= length;
    }
    void ByteSwap() { ByteSwapEach(y, x); }
};
using _WorldPt = WorldPt;
static_assert(sizeof(WorldPt) == 16);

struct WorldPt3
{
    double x;
    double y;
    double z;

    friend WorldPt3 operator+(const WorldPt3& a, const WorldPt3& b)
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend WorldPt3 operator-(const WorldPt3& a, const WorldPt3& b)
    {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend WorldPt3 operator-(const WorldPt3& a) { return {-a.x, -a.y, -a.z}; }
    friend WorldPt3 operator*(const WorldPt3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    // No check of d: callers divide by a known length.
    WorldPt3 operator/(double d) const { return {x / d, y / d, z / d}; }

    double Dot(const WorldPt3& o) const { return x * o.x + y * o.y + z * o.z; }
    WorldPt3 Cross(const WorldPt3& o) const
    {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    double Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    WorldPt3 Abs() const { return {std::fabs(x), std::fabs(y), std::fabs(z)}; }
    WorldPt3 Normal() const
    {
        WorldPt3 copy = *this;
        copy.Normalize();
        return copy;
    }
    void Normalize()
    {
        if (IsZero()) return;
        const double length = Magnitude();
        x /= length;
        y /= length;
        z /= length;
    }
    bool IsZero() const
    {
        return DoubleIsNearlyZero(x, kNearlyEqualEpsilonForWorldCoords) &&
               DoubleIsNearlyZero(y, kNearlyEqualEpsilonForWorldCoords) &&
               DoubleIsNearlyZero(z, kNearlyEqualEpsilonForWorldCoords);
    }
    bool IsNormalized() const
    {
        return DoublesAreNearlyEqual(x * x + y * y + z * z, 1.0, kNearlyEqualEpsilonForNormalizedValues);
    }
    void ByteSwap() { ByteSwapEach(x, y, z); }
};
static_assert(sizeof(WorldPt3) == 24);

// y grows upwards: a valid rectangle has bottom <= top and left <= right.
struct WorldRect
{
    double top;
    double left;
    double bottom;
    double right;

    bool IsEmpty() const { return bottom > top || left > right; }
    void ByteSwap() { ByteSwapEach(top, left, bottom, right); }
};
static_assert(sizeof(WorldRect) == 32);

// The inverted rectangle: empty, and the neutral start of any union.
inline WorldRect kEmptyWorldRect = {-kMaxOutOfRangeWorldCoord, kMaxOutOfRangeWorldCoord,
                                    kMaxOutOfRangeWorldCoord, -kMaxOutOfRangeWorldCoord};

struct _WorldCube
{
    double maxX;
    double maxY;
    double maxZ;
    double minX;
    double minY;
    double minZ;

    void ByteSwap() { ByteSwapEach(maxX, maxY, maxZ, minX, minY, minZ); }
};
static_assert(sizeof(_WorldCube) == 48);

struct WorldCube : _WorldCube
{
    WorldCube() = default;
    WorldCube(const WorldPt3& a, const WorldPt3& b) { Set(a, b); }

    void Set(const WorldPt3& a, const WorldPt3& b)
    {
        maxX = std::max(a.x, b.x);
        maxY = std::max(a.y, b.y);
        maxZ = std::max(a.z, b.z);
        minX = std::min(a.x, b.x);
        minY = std::min(a.y, b.y);
        minZ = std::min(a.z, b.z);
    }
    bool IsEmpty() const { return minX > maxX || minY > maxY || minZ > maxZ; }
    WorldCube Union(const WorldCube& other) const
    {
        if (IsEmpty()) return other;
        if (other.IsEmpty()) return *this;
        WorldCube result;
        result.maxX = std::max(maxX, other.maxX);
        result.maxY = std::max(maxY, other.maxY);
        result.maxZ = std::max(maxZ, other.maxZ);
        result.minX = std::min(minX, other.minX);
        result.minY = std::min(minY, other.minY);
        result.minZ = std::min(minZ, other.minZ);
        return result;
    }
};
static_assert(sizeof(WorldCube) == 48);

struct TransformMatrix;

struct Ray
{
    WorldPt3 origin;
    WorldPt3 direction;

    void Transform(const TransformMatrix& m);
    void InverseTransform(const TransformMatrix& m);
};
static_assert(sizeof(Ray) == 48);

// A frame: its origin and its k (normal), i and j vectors, in that stored order.
struct Axis
{
    WorldPt3 origin;
    WorldPt3 k;
    WorldPt3 i;
    WorldPt3 j;

    // The host's floating-point mode argument does not change a byte swap.
    void ByteSwap(int /*floatingPointMode*/ = 0)
    {
        origin.ByteSwap();
        k.ByteSwap();
        i.ByteSwap();
        j.ByteSwap();
    }
};
static_assert(sizeof(Axis) == 96);

// Rows i, j, k of the linear part, then the offset row.
struct TransformMatrix
{
    enum ERow
    {
        kRowI = 0,
        kRowJ = 1,
        kRowK = 2,
        kRowOffset = 3
    };

    double mat[4][3];

    WorldPt3 Row(int r) const { return {mat[r][0], mat[r][1], mat[r][2]}; }
    void SetRow(int r, const WorldPt3& v)
    {
        mat[r][0] = v.x;
        mat[r][1] = v.y;
        mat[r][2] = v.z;
    }

    void SetToIdentity();
    bool IsIdentity() const;
    // -1 at the first element where other's is larger, +1 where this one's is.
    int Compare(const TransformMatrix& other) const
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
            {
                if (other.mat[r][c] > mat[r][c]) return -1;
                if (mat[r][c] > other.mat[r][c]) return 1;
            }
        return 0;
    }
    double Determinant3x3() const
    {
        return mat[0][0] * (mat[1][1] * mat[2][2] - mat[1][2] * mat[2][1]) -
               mat[0][1] * (mat[1][0] * mat[2][2] - mat[1][2] * mat[2][0]) +
               mat[0][2] * (mat[1][0] * mat[2][1] - mat[1][1] * mat[2][0]);
    }
    bool IsOrthogonal() const
    {
        return Row(kRowI).IsNormalized() && Row(kRowJ).IsNormalized() && Row(kRowK).IsNormalized() &&
               DoublesAreNearlyEqual(std::fabs(Determinant3x3()), 1.0,
                                     kNearlyEqualEpsilonForNormalizedValues);
    }
    void ByteSwap()
    {
        for (auto& row : mat)
            for (double& value : row)
                ByteSwapEach(value);
    }
};
static_assert(sizeof(TransformMatrix) == 96);

// The same transform as a 4×4 matrix: fourth column (0, 0, 0, 1).
struct TransformXMatrix
{
    double mat[4][4];

    void SetToIdentity();
};
static_assert(sizeof(TransformXMatrix) == 128);

inline constexpr TransformMatrix kIdentityTransform = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}};
inline constexpr TransformXMatrix kIdentityTransformX = {
    {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

inline void TransformMatrix::SetToIdentity()
{
    *this = kIdentityTransform;
}

inline bool TransformMatrix::IsIdentity() const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            if (!(mat[r][c] == kIdentityTransform.mat[r][c])) return false;
    return true;
}

inline void TransformXMatrix::SetToIdentity()
{
    *this = kIdentityTransformX;
}

// Point and vector transforms, which the records themselves need.
inline void PointTransformN(const WorldPt3& p, const TransformMatrix& m, WorldPt3& out)
{
    const auto& a = m.mat;
    out = {p.x * a[0][0] + p.y * a[1][0] + p.z * a[2][0] + a[3][0],
           p.x * a[0][1] + p.y * a[1][1] + p.z * a[2][1] + a[3][1],
           p.x * a[0][2] + p.y * a[1][2] + p.z * a[2][2] + a[3][2]};
}

inline void VectorTransformN(const WorldPt3& p, const TransformMatrix& m, WorldPt3& out)
{
    const auto& a = m.mat;
    out = {p.x * a[0][0] + p.y * a[1][0] + p.z * a[2][0], p.x * a[0][1] + p.y * a[1][1] + p.z * a[2][1],
           p.x * a[0][2] + p.y * a[1][2] + p.z * a[2][2]};
}

// By transposition: exact only for an orthonormal linear part.
inline void InverseVectorTransformN(const WorldPt3& p, const TransformMatrix& m, WorldPt3& out)
{
    out = {p.Dot(m.Row(TransformMatrix::kRowI)), p.Dot(m.Row(TransformMatrix::kRowJ)),
           p.Dot(m.Row(TransformMatrix::kRowK))};
}

inline void InversePointTransformN(const WorldPt3& p, const TransformMatrix& m, WorldPt3& out)
{
    InverseVectorTransformN(p - m.Row(TransformMatrix::kRowOffset), m, out);
}

inline void InverseVector2DTransform(const WorldPt& pt, const TransformMatrix& m, WorldPt& out)
{
    const auto& a = m.mat;
    const double x = pt.x * a[0][0] + pt.y * a[0][1];
    const double y = pt.x * a[1][0] + pt.y * a[1][1];
    out = {y, x};
}

inline void InversePoint2DTransform(const WorldPt& pt, const TransformMatrix& m, WorldPt& out)
{
    InverseVector2DTransform(pt - WorldPt{m.mat[3][1], m.mat[3][0]}, m, out);
}

// The 2D part of m with its offset.
inline WorldPt Point2DTransform(const WorldPt& pt, const TransformMatrix& m)
{
    const auto& a = m.mat;
    return {a[0][1] * pt.x + a[1][1] * pt.y + a[3][1], a[0][0] * pt.x + a[1][0] * pt.y + a[3][0]};
}

inline void Ray::Transform(const TransformMatrix& m)
{
    const Ray before = *this;
    PointTransformN(before.origin, m, origin);
    VectorTransformN(before.direction, m, direction);
}

inline void Ray::InverseTransform(const TransformMatrix& m)
{
    const Ray before = *this;
    InversePointTransformN(before.origin, m, origin);
    InverseVectorTransformN(before.direction, m, direction);
}

// A possibly rotated rectangle. Empty when every corner is (1e100, 1e100); the
// operations that move corners leave an empty rectangle alone.
struct WorldRectVerts
{
    WorldPt topLeft;
    WorldPt topRight;
    WorldPt bottomLeft;
    WorldPt bottomRight;

    bool IsEmpty() const
    {
        const WorldPt far = {kMaxLegalWorldCoord, kMaxLegalWorldCoord};
        return topLeft == far && topRight == far && bottomLeft == far && bottomRight == far;
    }
    void MakeEmpty()
    {
        const WorldPt far = {kMaxLegalWorldCoord, kMaxLegalWorldCoord};
        topLeft = topRight = bottomLeft = bottomRight = far;
    }
    bool IsAPoint() const
    {
        return !IsEmpty() && topRight == topLeft && bottomLeft == topLeft && bottomRight == topLeft;
    }
    void Set(const WorldRect& rect)
    {
        if (rect.IsEmpty())
        {
            MakeEmpty();
            return;
        }
        topLeft = {rect.top, rect.left};
        topRight = {rect.top, rect.right};
        bottomLeft = {rect.bottom, rect.left};
        bottomRight = {rect.bottom, rect.right};
    }
    // Bottom-left at p1, top-right at p2, sides along the rotation of m.
    void SetRotatedRect(const WorldPt& p1, const WorldPt& p2, const TransformMatrix& m)
    {
        const WorldPt along = {m.mat[0][1], m.mat[0][0]};
        const WorldPt across = {m.mat[1][1], m.mat[1][0]};
        const WorldPt d = p2 - p1;
        topLeft = p1 + across * d.Dot(across);
        topRight = p2;
        bottomLeft = p1;
        bottomRight = p1 + along * d.Dot(along);
    }
    void GetBoundingBox(WorldRect& rect) const
    {
        if (IsEmpty())
        {
            rect = kEmptyWorldRect;
            return;
        }
        rect.top = std::max({topLeft.y, topRight.y, bottomLeft.y, bottomRight.y});
        rect.left = std::min({topLeft.x, topRight.x, bottomLeft.x, bottomRight.x});
        rect.bottom = std::min({topLeft.y, topRight.y, bottomLeft.y, bottomRight.y});
        rect.right = std::max({topLeft.x, topRight.x, bottomLeft.x, bottomRight.x});
    }
    void Transform(const TransformMatrix& m)
    {
        if (!IsEmpty()) ForEachCorner([&](WorldPt& p) { p = Point2DTransform(p, m); });
    }
    void InverseTransform(const TransformMatrix& m)
    {
        if (!IsEmpty()) ForEachCorner([&](WorldPt& p) { InversePoint2DTransform(WorldPt(p), m, p); });
    }
    void Offset(const WorldPt& pt)
    {
        if (!IsEmpty()) ForEachCorner([&](WorldPt& p) { p = p + pt; });
    }
    WorldRectVerts& operator*=(double s)
    {
        if (!IsEmpty()) ForEachCorner([&](WorldPt& p) { p = p * s; });
        return *this;
    }
    bool IsFlipped() const
    {
        return !IsEmpty() && (bottomLeft.y - topLeft.y) * (topLeft.x - topRight.x) -
                                     (topLeft.y - topRight.y) * (bottomLeft.x - topLeft.x) <
                                 0;
    }

    // The smallest rectangle oriented like this one that holds both.
    WorldRectVerts Union(const WorldRectVerts& other) const
    {
        if (IsEmpty()) return other;
        if (other.IsEmpty()) return *this;
        const WorldPt o = topLeft;
        const WorldPt u = UnitOr(topRight - topLeft, topRight == topLeft, {0, 1});
        const WorldPt w = UnitOr(topLeft - bottomLeft, topLeft == bottomLeft, {1, 0});
        double minU = 0, maxU = 0, minW = 0, maxW = 0;
        for (const WorldRectVerts* r : {this, &other})
            for (const WorldPt& corner : {r->topLeft, r->topRight, r->bottomLeft, r->bottomRight})
            {
                const WorldPt d = corner - o;
                minU = std::min(minU, d.Dot(u));
                maxU = std::max(maxU, d.Dot(u));
                minW = std::min(minW, d.Dot(w));
                maxW = std::max(maxW, d.Dot(w));
            }
        WorldRectVerts result;
        result.topLeft = o + u * minU + w * maxW;
        result.topRight = o + u * maxU + w * maxW;
        result.bottomLeft = o + u * minU + w * minW;
        result.bottomRight = o + u * maxU + w * minW;
        return result;
    }
    void Unite(const WorldRectVerts& other) { *this = Union(other); }

    // Grows the rectangle on its own axes: a across the top and bottom sides, b
    // across the left and right ones. A side of no length takes its direction
    // from the other side a quarter turn away, so the result is never flipped.
    void Outset(double a, double b)
    {
        if (IsEmpty()) return;
        const WorldPt left = topLeft - bottomLeft;
        const WorldPt bottom = bottomRight - bottomLeft;
        WorldPt up = UnitOr(left, left.IsZero(), {1, 0});
        WorldPt right = UnitOr(bottom, bottom.IsZero(), {0, 1});
        if (left.IsZero() && !bottom.IsZero())
            up = {right.x, -right.y}; // right turned counter-clockwise
        else if (bottom.IsZero() && !left.IsZero())
            right = {-up.x, up.y}; // up turned clockwise
        topLeft = topLeft + up * a - right * b;
        topRight = topRight + up * a + right * b;
        bottomLeft = bottomLeft - up * a - right * b;
        bottomRight = bottomRight - up * a + right * b;
    }

private:
    template <class F> void ForEachCorner(F f)
    {
        f(topLeft);
        f(topRight);
        f(bottomLeft);
        f(bottomRight);
    }
    static WorldPt UnitOr(WorldPt v, bool degenerate, WorldPt fallback)
    {
        if (degenerate) return fallback;
        v.Normalize();
        return v;
    }
};
static_assert(sizeof(WorldRectVerts) == 64);

// The corners of rect mapped by the 2D part of m; an empty rect leaves verts alone.
inline void RotateWorldRect(const TransformMatrix& m, const WorldRect& rect, WorldRectVerts& verts)
{
    if (rect.IsEmpty()) return;
    verts.topLeft = Point2DTransform({rect.top, rect.left}, m);
    verts.topRight = Point2DTransform({rect.top, rect.right}, m);
    verts.bottomLeft = Point2DTransform({rect.bottom, rect.left}, m);
    verts.bottomRight = Point2DTransform({rect.bottom, rect.right}, m);
}
