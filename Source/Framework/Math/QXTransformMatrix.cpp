/*
 * Keeps an affine transform as four rows of three numbers: the linear rows U, V and W, and an
 * offset. A point p maps to p.x U + p.y V + p.z W + offset, and every builder and edit writes
 * through SetRow. The After rotations, scales and translations act on all four rows, changing the
 * output. The Before ones act on the linear rows or feed the offset through them, changing the
 * input. Invert works by cofactors, CalcTransformFromOneTriToAnother solves for the four rows with
 * the LU system, and the host conversions copy the rows into mHost on each call.
 */
#include "Framework/Math/QXTransformMatrix.h"

#include "Framework/Math/MathUtils.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace QXFC::Math
{
namespace
{
// Absolute per-entry tolerance of IsEqual, and so of IsIdentity.
constexpr double kEqualTolerance = 0.0001;
// Invert's limit on the determinant's terms, used both as an absolute and as a relative bound.
constexpr double kSingularTolerance = 1e-8;
constexpr double kSmallestPivot = 1.1920928955078125e-07; // 2^-23

// A 4 x 4 system in LU form (Crout, scaled partial pivoting): decomposed once,
// solved for as many right-hand sides as needed.
class LUSystem
{
public:
    // The matrix is copied, so decomposing in place leaves the caller's array untouched.
    explicit LUSystem(const double (&a)[4][4]) { std::memcpy(mA, a, sizeof(mA)); }

    bool Decompose()
    {
        double scale[4];
        for (int i = 0; i < 4; ++i)
        {
            double big = 0.0;
            for (int j = 0; j < 4; ++j)
                big = std::max(big, std::fabs(mA[i][j]));
            // A row with no entry as large as kSmallestPivot makes the system singular before any
            // elimination.
            if (big < kSmallestPivot) return false;
            scale[i] = 1.0 / big;
        }
        for (int j = 0; j < 4; ++j)
        {
            // Crout order: first the entries of column j above the diagonal, then the pivot
            // candidates on and below it, each reduced by the earlier columns.
            for (int i = 0; i < j; ++i)
            {
                double sum = mA[i][j];
                for (int k = 0; k < i; ++k)
                    sum -= mA[i][k] * mA[k][j];
                mA[i][j] = sum;
            }
            double big = 0.0;
            int pivotRow = j;
            for (int i = j; i < 4; ++i)
            {
                double sum = mA[i][j];
                for (int k = 0; k < j; ++k)
                    sum -= mA[i][k] * mA[k][j];
                mA[i][j] = sum;
                // Each candidate is weighed against its row's largest original entry, so a row of
                // large numbers does not win by scale alone.
                const double scaled = scale[i] * std::fabs(sum);
                if (scaled >= big) // a later row wins a tie
                {
                    big = scaled;
                    pivotRow = i;
                }
            }
            if (pivotRow != j)
            {
                std::swap(mA[pivotRow], mA[j]);
                // The row moved down to pivotRow takes its scale with it; scale[j] is not read
                // again.
                scale[pivotRow] = scale[j];
            }
            mIndex[j] = pivotRow;
            // Below the pivot, the entries become the multipliers of the unit-lower factor.
            if (std::fabs(mA[j][j]) < kSmallestPivot) return false;
            for (int i = j + 1; i < 4; ++i)
                mA[i][j] /= mA[j][j];
        }
        return true;
    }

    void Solve(double (&b)[4]) const
    {
        for (int i = 0; i < 4; ++i) // forward, undoing the row exchanges as we go
        {
            // mIndex[i] is never below i, so each exchange replays the row swap made at step i
            // before that row is reduced.
            std::swap(b[i], b[mIndex[i]]);
            for (int k = 0; k < i; ++k)
                b[i] -= mA[i][k] * b[k];
        }
        for (int i = 3; i >= 0; --i) // back
        {
            for (int k = i + 1; k < 4; ++k)
                b[i] -= mA[i][k] * b[k];
            // The diagonal held in mA belongs to the upper factor; the lower factor's diagonal of
            // 1s is implied.
            b[i] /= mA[i][i];
        }
    }

private:
    double mA[4][4];
    int mIndex[4] = {0, 1, 2, 3};
};
} // namespace

template <class F> void QXTransformMatrix::MapRows(F f)
{
    // f is applied to all four rows, the offset included; operator*= overwrites the offset row
    // afterwards.
    for (int r = 0; r < 4; ++r)
        SetRow(r, f(Row(r)));
}

QXTransformMatrix::QXTransformMatrix()
{
    SetIdentity();
}

QXTransformMatrix::QXTransformMatrix(const QXPoint3D& a, const QXPoint3D& b, const QXPoint3D& c, bool columns)
{
    SetMatrix(a, b, c, columns);
}

QXTransformMatrix::QXTransformMatrix(const QXPoint3D& a, const QXPoint3D& b, const QXPoint3D& c,
                                     const QXPoint3D& offset, bool columns)
{
    SetMatrix(a, b, c, offset, columns);
}

QXTransformMatrix::QXTransformMatrix(const QXPoint3D& offset)
{
    SetMatrix(offset);
}

QXTransformMatrix::QXTransformMatrix(double sx, double sy, double sz)
{
    SetMatrix(sx, sy, sz);
}

QXTransformMatrix::QXTransformMatrix(const TransformMatrix& m)
{
    // The host matrix's mat holds the same 4 x 3 doubles and is copied whole.
    std::memcpy(mRows, m.mat, sizeof(mRows));
}

QXTransformMatrix::QXTransformMatrix(const QXTransformMatrix& m)
{
    std::memcpy(mRows, m.mRows, sizeof(mRows));
}

QXTransformMatrix& QXTransformMatrix::operator=(const QXTransformMatrix& m)
{
    if (this != &m) std::memcpy(mRows, m.mRows, sizeof(mRows));
    return *this;
}

void QXTransformMatrix::SetIdentity()
{
    SetMatrix(1.0, 1.0, 1.0);
}

void QXTransformMatrix::SetMatrix(const QXPoint3D& a, const QXPoint3D& b, const QXPoint3D& c, bool columns)
{
    SetMatrix(a, b, c, QXPoint3D(), columns);
}

void QXTransformMatrix::SetMatrix(const QXPoint3D& a, const QXPoint3D& b, const QXPoint3D& c,
                                  const QXPoint3D& offset, bool columns)
{
    if (columns)
    {
        // With columns set, a, b and c become the columns of the linear part, so the rows hold its
        // transpose.
        SetRow(kU, {a.x, b.x, c.x});
        SetRow(kV, {a.y, b.y, c.y});
        SetRow(kW, {a.z, b.z, c.z});
    }
    else
    {
        SetRow(kU, a);
        SetRow(kV, b);
        SetRow(kW, c);
    }
    SetRow(kOffset, offset);
}

void QXTransformMatrix::SetMatrix(const QXPoint3D& offset)
{
    SetIdentity();
    SetRow(kOffset, offset);
}

void QXTransformMatrix::SetMatrix(double sx, double sy, double sz)
{
    // A pure axis scale with no offset; SetIdentity is this with 1s.
    SetMatrix(QXPoint3D(sx, 0.0, 0.0), QXPoint3D(0.0, sy, 0.0), QXPoint3D(0.0, 0.0, sz), false);
}

bool QXTransformMatrix::IsEqual(const QXTransformMatrix& m) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            if (!(std::fabs(mRows[r][c] - m.mRows[r][c]) < kEqualTolerance)) return false;
    return true;
}

bool QXTransformMatrix::IsIdentity() const
{
    return IsEqual(QXTransformMatrix());
}

bool QXTransformMatrix::IsFlipped() const
{
    // The triple product U . (V x W) is the linear part's determinant. A negative value means the
    // transform mirrors, as FlipMatrix's row swap does to the identity.
    return (Row(kU) % (Row(kV) * Row(kW))) < 0.0;
}

QXPoint3D QXTransformMatrix::PointTransform(const QXPoint3D& p) const
{
    // Example: with U = (0,1,0), V = (-1,0,0), W = (0,0,1) and offset (5,0,0), p = (1,0,0) maps to
    // (5,1,0).
    return Row(kU) * p.x + Row(kV) * p.y + Row(kW) * p.z + Row(kOffset);
}

QXPoint2D QXTransformMatrix::PointTransform(const QXPoint2D& p) const
{
    const auto& m = mRows;
    // The 2-D point is taken at z = 0, so W adds nothing, and the result's z is dropped.
    return {p.x * m[kU][0] + p.y * m[kV][0] + 0.0 * m[kW][0] + m[kOffset][0],
            p.x * m[kU][1] + p.y * m[kV][1] + 0.0 * m[kW][1] + m[kOffset][1]};
}

QXPoint3D QXTransformMatrix::InversePointTransform(const QXPoint3D& p) const
{
    const QXPoint3D d = p - Row(kOffset);
    // Dotting with the rows multiplies by the transpose. That equals the inverse only when U, V
    // and W are orthonormal; Invert handles general matrices.
    return {d % Row(kU), d % Row(kV), d % Row(kW)};
}

QXPoint2D QXTransformMatrix::InversePointTransform(const QXPoint2D& p) const
{
    // The 2-D point is placed at z = 0 before the offset is taken off.
    const QXPoint3D d(p.x - mRows[kOffset][0], p.y - mRows[kOffset][1], -mRows[kOffset][2]);
    return {d % Row(kU), d % Row(kV)};
}

QXTransformMatrix& QXTransformMatrix::operator*=(const QXTransformMatrix& m)
{
    const QXTransformMatrix b = m; // m may be this matrix
    // Each new linear row is this matrix's row times m's linear part; the new offset row is the
    // sum of the two offsets.
    MapRows([&](const QXPoint3D& r) { return b.Row(kU) * r.x + b.Row(kV) * r.y + b.Row(kW) * r.z; });
    SetRow(kOffset, Row(kOffset) + b.Row(kOffset));
    return *this;
}

QXTransformMatrix QXTransformMatrix::operator*(const QXTransformMatrix& m) const
{
    QXTransformMatrix product = *this;
    product *= m;
    return product;
}

bool QXTransformMatrix::Invert()
{
    const auto& m = mRows;
    // The determinant's six products, summed by sign so that cancellation shows.
    const double added[3] = {m[kU][0] * m[kV][1] * m[kW][2], m[kU][1] * m[kV][2] * m[kW][0],
                             m[kU][2] * m[kV][0] * m[kW][1]};
    const double subtracted[3] = {m[kW][0] * m[kV][1] * m[kU][2], m[kW][1] * m[kV][2] * m[kU][0],
                                  m[kW][2] * m[kV][0] * m[kU][1]};
    // positive collects the terms that add and negative those that subtract, so positive -
    // negative is the sum of all six magnitudes and positive + negative is the determinant.
    double positive = 0.0;
    double negative = 0.0;
    for (int i = 0; i < 3; ++i)
    {
        (added[i] >= 0.0 ? positive : negative) += added[i];
        (subtracted[i] <= 0.0 ? positive : negative) -= subtracted[i];
    }
    // The matrix is refused, and left unchanged, when all terms nearly vanish or when the
    // determinant is below 1e-8 of their total. Example: the identity gives positive 1, negative 0
    // and a ratio of 1.
    if (!(std::fabs(positive - negative) >= kSingularTolerance)) return false;
    const double det = positive + negative;
    if (std::fabs(det / (positive - negative)) < kSingularTolerance) return false;

    // The adjugate over the determinant: entry (r, c) is the cofactor (c, r).
    double inverse[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
        {
            // The cyclic indices give each cofactor its sign without a separate (-1)^(r+c) factor.
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            inverse[r][c] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
        }
    const QXPoint3D offset = Row(kOffset);
    for (int r = 0; r < 3; ++r)
        SetRow(r, {inverse[r][0], inverse[r][1], inverse[r][2]});
    // The inverse of p -> p L + o is q -> q L^-1 - o L^-1. The offset is therefore taken through
    // the new rows, which must be written first, using the old offset saved above.
    SetRow(kOffset, -(Row(kU) * offset.x + Row(kV) * offset.y + Row(kW) * offset.z));
    return true;
}

QXTransformMatrix QXTransformMatrix::GetInverted() const
{
    QXTransformMatrix inverse = *this;
    // If inversion fails, the copy comes back unchanged.
    inverse.Invert();
    return inverse;
}

bool QXTransformMatrix::GetInverted(QXTransformMatrix& inverse) const
{
    inverse = *this;
    // On failure, inverse holds a plain copy of this matrix.
    return inverse.Invert();
}

void QXTransformMatrix::FlipMatrix()
{
    // Swapping U and V exchanges where x and y go, which negates the determinant.
    std::swap(mRows[kU], mRows[kV]);
}

void QXTransformMatrix::TranslateAfter(double dx, double dy, double dz)
{
    // Added straight to the offset, so every result point moves by the same amount.
    SetRow(kOffset, Row(kOffset) + QXPoint3D(dx, dy, dz));
}

void QXTransformMatrix::TranslateBefore(double dx, double dy, double dz)
{
    // The shift goes through the linear rows, so it moves the input point before the transform.
    SetRow(kOffset, Row(kOffset) + Row(kU) * dx + Row(kV) * dy + Row(kW) * dz);
}

void QXTransformMatrix::RotateXAfter(double degrees)
{
    Turn(1, 2, degrees);
}

void QXTransformMatrix::RotateYAfter(double degrees)
{
    Turn(2, 0, degrees);
}

void QXTransformMatrix::RotateZAfter(double degrees)
{
    Turn(0, 1, degrees);
}

void QXTransformMatrix::RotateXBefore(double degrees)
{
    TurnRows(kV, kW, degrees);
}

void QXTransformMatrix::RotateYBefore(double degrees)
{
    TurnRows(kW, kU, degrees);
}

void QXTransformMatrix::RotateZBefore(double degrees)
{
    TurnRows(kU, kV, degrees);
}

void QXTransformMatrix::ScaleAfter(double sx, double sy, double sz)
{
    MapRows([&](const QXPoint3D& r) { return QXPoint3D(r.x * sx, r.y * sy, r.z * sz); });
}

void QXTransformMatrix::RotateRoundPoint(const QXPoint3D& c, double ax, double ay, double az)
{
    // Moving c to the origin, turning about x, then y, then z, and moving back rotates the output
    // around c.
    TranslateAfter(-c);
    RotateXAfter(ax);
    RotateYAfter(ay);
    RotateZAfter(az);
    TranslateAfter(c);
}

void QXTransformMatrix::ScaleWithCenter(const QXPoint3D& c, double sx, double sy, double sz)
{
    TranslateAfter(-c);
    // The same pattern as RotateRoundPoint, scaling about c instead.
    ScaleAfter(sx, sy, sz);
    TranslateAfter(c);
}

void QXTransformMatrix::SetRotation(double degrees, QXPoint3D axis)
{
    axis.Normalize();
    // Half the angle and the unit axis give the quaternion (X, Y, Z, W); the rows below are its
    // rotation matrix, and the offset is cleared. Example: 90 degrees about (0,0,1) gives U =
    // (0,-1,0), so PointTransform sends (1,0,0) to (0,-1,0).
    const double h = degrees * kRadiansPerDegree * 0.5;
    const double s = std::sin(h);
    const double X = axis.x * s, Y = axis.y * s, Z = axis.z * s, W = std::cos(h);
    SetRow(kOffset, {});
    SetRow(kU, {X * X - Y * Y - Z * Z + W * W, 2.0 * (X * Y - Z * W), 2.0 * (X * Z + Y * W)});
    SetRow(kV, {2.0 * (X * Y + Z * W), Y * Y - X * X - Z * Z + W * W, 2.0 * (Y * Z - X * W)});
    SetRow(kW, {2.0 * (X * Z - Y * W), 2.0 * (Y * Z + X * W), Z * Z - X * X - Y * Y + W * W});
}

bool QXTransformMatrix::CalcTransformFromOneTriToAnother(const QXPoint3D& a1, const QXPoint3D& a2,
                                                         const QXPoint3D& a3, const QXPoint3D& b1,
                                                         const QXPoint3D& b2, const QXPoint3D& b3)
{
    // A fourth point off each triangle's plane makes each a tetrahedron, which fixes the transform.
    const QXPoint3D a4 = a1 + (a2 - a1) * (a3 - a1);
    // The cross product of two edges, added to the first corner, gives a point off the triangle's
    // plane. A degenerate triangle gives a zero cross product, which repeats the first point and
    // makes Decompose fail.
    const QXPoint3D b4 = b1 + (b2 - b1) * (b3 - b1);
    // Set first, so a failed solve leaves the identity.
    SetIdentity();
    const QXPoint3D* source[4] = {&a1, &a2, &a3, &a4};
    const QXPoint3D* target[4] = {&b1, &b2, &b3, &b4};
    double a[4][4];
    for (int i = 0; i < 4; ++i)
    {
        a[i][0] = source[i]->x;
        a[i][1] = source[i]->y;
        a[i][2] = source[i]->z;
        a[i][3] = 1.0;
    }
    // Each row of a is a source point with a 1 for the offset. Solving against the targets'
    // coordinate k gives column k of the rows U, V, W and offset that send each source point to
    // its target.
    LUSystem system(a);
    if (!system.Decompose()) return false;
    for (int k = 0; k < 3; ++k) // each coordinate gives one column of the transform
    {
        double column[4];
        for (int i = 0; i < 4; ++i)
            column[i] = k == 0 ? target[i]->x : k == 1 ? target[i]->y : target[i]->z;
        system.Solve(column);
        for (int r = 0; r < 4; ++r)
            mRows[r][k] = column[r];
    }
    return true;
}

QXTransformMatrix::operator const TransformMatrix&() const
{
    // Each call copies the current rows into mHost and returns that member.
    std::memcpy(mHost.mat, mRows, sizeof(mRows));
    return mHost;
}

QXTransformMatrix::operator TransformMatrix&()
{
    std::memcpy(mHost.mat, mRows, sizeof(mRows));
    return mHost;
}

void QXTransformMatrix::SetRow(int r, const QXPoint3D& p)
{
    mRows[r][0] = p.x;
    mRows[r][1] = p.y;
    mRows[r][2] = p.z;
}

void QXTransformMatrix::Turn(int axisA, int axisB, double degrees)
{
    const double radians = degrees * kRadiansPerDegree;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // Every row, the offset included, turns in the axisA-axisB plane, so the rotation follows the
    // current transform. Example: Turn(0, 1, 90) sends a row (1,0,0) to (0,1,0).
    for (auto& row : mRows)
    {
        const double a = row[axisA];
        const double b = row[axisB];
        row[axisA] = a * c - b * s;
        row[axisB] = a * s + b * c;
    }
}

void QXTransformMatrix::TurnRows(int rowA, int rowB, double degrees)
{
    const double radians = degrees * kRadiansPerDegree;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const QXPoint3D a = Row(rowA);
    const QXPoint3D b = Row(rowB);
    // Mixing the linear rows turns the input before the transform: p.x U' + p.y V' is the current
    // map of p rotated by the same angle from axis rowA towards axis rowB.
    SetRow(rowA, a * c + b * s);
    SetRow(rowB, b * c - a * s);
}
} // namespace QXFC::Math
