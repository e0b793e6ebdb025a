/*
 * Builds, combines, inverts and applies transforms. A TransformMatrix holds three linear rows and
 * an offset row and acts on row vectors, so MatrixMultiply(a, b) applies a first, then b. The
 * extended form adds a fourth column of 0, 0, 0, 1, which the conversions set and drop. Turns
 * about a centre and flips are composed as a shift to the origin, the plain transform, and a shift
 * back. Inversion uses the adjugate of the linear part, while the triangle-to-triangle fit solves
 * a 4 by 4 system through LU decomposition and substitution.
 */
#include "Framework/Base/MatrixFunctions.h"

#include <array>
#include <cfloat>

namespace
{
using Row = TransformMatrix::ERow;

TransformMatrix Translation(const WorldPt3& by)
{
    TransformMatrix t = kIdentityTransform;
    t.SetRow(TransformMatrix::kRowOffset, by);
    return t;
}

double SnappedToZero(double v)
{
    // Keeps the quarter-turn entries of axis rotations exact: a sine or cosine whose rounding
    // residue lies within the world-coordinate epsilon becomes 0.
    return std::fabs(v) <= kNearlyEqualEpsilonForWorldCoords ? 0.0 : v;
}

// Gram-Schmidt on the rows in the order i, j, k; a nearly zero row keeps its length.
void OrthogonaliseRows(WorldPt3& i, WorldPt3& j, WorldPt3& k)
{
    // k is cleaned against the already corrected i and j, so i keeps its direction, j loses only
    // its i part, and k loses both.
    i = i.Normal();
    j = (j - i * i.Dot(j)).Normal();
    k = (k - i * i.Dot(k) - j * j.Dot(k)).Normal();
}

double ToFullCircle(double degrees)
{
    // Maps into 0 to 360 with both ends possible: -90 becomes 270, 360 stays 360 and 450 becomes
    // 90.
    while (degrees < 0)
        degrees += 360;
    while (degrees > 360)
        degrees -= 360;
    return degrees;
}

// The three vectors as the first three columns of the linear part.
template <class Rows> void AssignColumns(const WorldPt3& a, const WorldPt3& b, const WorldPt3& c, Rows& rows)
{
    // Only rows 0 to 2 and columns 0 to 2 are written, so an offset row or fourth column keeps its
    // value.
    const WorldPt3 columns[3] = {a, b, c};
    for (int col = 0; col < 3; ++col)
    {
        rows[0][col] = columns[col].x;
        rows[1][col] = columns[col].y;
        rows[2][col] = columns[col].z;
    }
}

// Crout LU decomposition with implicit-scaled partial pivoting, in place.
constexpr double kTinyPivot = FLT_EPSILON;
using Matrix4 = std::array<std::array<double, 4>, 4>;

bool Decompose(Matrix4& a, std::array<int, 4>& index)
{
    // Each row's scale is the inverse of its largest entry, so pivots are compared relative to
    // their own row. A row with nothing as large as kTinyPivot, or with NaN, fails the negated
    // test and counts as singular.
    std::array<double, 4> scale{};
    for (int r = 0; r < 4; ++r)
    {
        double largest = 0;
        for (double v : a[r])
            largest = std::max(largest, std::fabs(v));
        if (!(largest >= kTinyPivot)) return false;
        scale[r] = 1.0 / largest;
    }
    for (int c = 0; c < 4; ++c)
    {
        // Entries above the diagonal in this column, each less the products of the finished L row
        // and U column.
        for (int r = 0; r < c; ++r)
        {
            double sum = a[r][c];
            for (int n = 0; n < r; ++n)
                sum -= a[r][n] * a[n][c];
            a[r][c] = sum;
        }
        double best = 0;
        int pivot = c;
        // Entries on and below the diagonal compete as pivot candidates by their scaled size.
        for (int r = c; r < 4; ++r)
        {
            double sum = a[r][c];
            for (int n = 0; n < c; ++n)
                sum -= a[r][n] * a[n][c];
            a[r][c] = sum;
            const double weighted = scale[r] * std::fabs(sum);
            if (weighted >= best) // on ties the later row wins
            {
                best = weighted;
                pivot = r;
            }
        }
        if (pivot != c)
        {
            std::swap(a[pivot], a[c]);
            // The row that moved down to position pivot takes its scale along; scale[c] is not
            // read again.
            scale[pivot] = scale[c];
        }
        // The recorded swap lets Substitute replay it on the right-hand side.
        index[c] = pivot;
        if (!(std::fabs(a[c][c]) >= kTinyPivot)) return false;
        // The L multipliers are stored below the diagonal; L's unit diagonal is implied.
        for (int r = c + 1; r < 4; ++r)
            a[r][c] /= a[c][c];
    }
    return true;
}

void Substitute(const Matrix4& lu, const std::array<int, 4>& index, std::array<double, 4>& b)
{
    // Forward pass: replays each recorded row swap, then solves with the unit lower triangle.
    for (int r = 0; r < 4; ++r)
    {
        std::swap(b[r], b[index[r]]);
        for (int n = 0; n < r; ++n)
            b[r] -= lu[r][n] * b[n];
    }
    // Backward pass with the upper triangle, diagonal included.
    for (int r = 3; r >= 0; --r)
    {
        for (int n = r + 1; n < 4; ++n)
            b[r] -= lu[r][n] * b[n];
        b[r] /= lu[r][r];
    }
}
} // namespace

void MatrixToXMatrix(const TransformMatrix& m, TransformXMatrix& x)
{
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 3; ++c)
            x.mat[r][c] = m.mat[r][c];
        x.mat[r][3] = r == 3 ? 1.0 : 0.0;
    }
}

TransformXMatrix MatrixToXMatrix(const TransformMatrix& m)
{
    TransformXMatrix x;
    MatrixToXMatrix(m, x);
    return x;
}

void XMatrixToMatrix(const TransformXMatrix& x, TransformMatrix& m)
{
    // Column 3 is dropped, so any value there other than 0, 0, 0, 1 is lost.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            m.mat[r][c] = x.mat[r][c];
}

TransformMatrix XMatrixToMatrix(const TransformXMatrix& x)
{
    TransformMatrix m;
    XMatrixToMatrix(x, m);
    return m;
}

void IdentityMatrix(TransformMatrix& m)
{
    m.SetToIdentity();
}

TransformMatrix IdentityMatrix()
{
    TransformMatrix m;
    m.SetToIdentity();
    return m;
}

TransformMatrix MatrixMultiply(const TransformMatrix& a, const TransformMatrix& b)
{
    TransformMatrix result;
    // Rows 0 to 2 are directions and go through b without its offset; the offset row is a point
    // and picks up b's offset. Example: a shifting by (1, 0, 0) and b a 90° turn about z give an
    // offset of (0, 1, 0).
    for (int r = 0; r < 3; ++r)
    {
        WorldPt3 row;
        VectorTransformN(a.Row(r), b, row);
        result.SetRow(r, row);
    }
    WorldPt3 offset;
    PointTransformN(a.Row(Row::kRowOffset), b, offset);
    result.SetRow(Row::kRowOffset, offset);
    return result;
}

void XMatrixMultiply(const TransformXMatrix& a, const TransformXMatrix& b, TransformXMatrix& result)
{
    // The product is built in a local first, so result may be the same object as a or b.
    TransformXMatrix product;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            double sum = 0;
            for (int n = 0; n < 4; ++n)
                sum += a.mat[r][n] * b.mat[n][c];
            product.mat[r][c] = sum;
        }
    result = product;
}

TransformXMatrix XMatrixMultiply(const TransformXMatrix& a, const TransformXMatrix& b)
{
    TransformXMatrix result;
    XMatrixMultiply(a, b, result);
    return result;
}

bool InvertXMatrix(const TransformXMatrix& in, TransformXMatrix& out)
{
    const auto& a = in.mat;
    // Each triple product of the determinant goes to the sum of its sign, so the
    // test below can judge the determinant against the size of its terms.
    const double terms[6] = {a[0][0] * a[1][1] * a[2][2],  a[0][1] * a[1][2] * a[2][0],
                             a[0][2] * a[1][0] * a[2][1],  -a[0][2] * a[1][1] * a[2][0],
                             -a[0][1] * a[1][0] * a[2][2], -a[0][0] * a[1][2] * a[2][1]};
    double positive = 0, negative = 0;
    for (double t : terms)
        (t >= 0 ? positive : negative) += t;
    const double determinant = positive + negative;
    const double magnitude = positive - negative;
    // The test is relative, so a tiny but regular matrix passes: a scale of 1e-6 on each axis has
    // the single term 1e-18 and a ratio of 1 whatever the scale. All-zero terms or NaN fail, and
    // out is then left alone.
    if (magnitude == 0 || !(std::fabs(determinant / magnitude) > kNearlyEqualEpsilonForDoubles)) return false;

    TransformXMatrix inverse;
    auto& b = inverse.mat;
    // Each linear entry of the inverse is the cofactor of the transposed position over the
    // determinant.
    b[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / determinant;
    b[1][0] = -(a[1][0] * a[2][2] - a[1][2] * a[2][0]) / determinant;
    b[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / determinant;
    b[0][1] = -(a[0][1] * a[2][2] - a[0][2] * a[2][1]) / determinant;
    b[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / determinant;
    b[2][1] = -(a[0][0] * a[2][1] - a[0][1] * a[2][0]) / determinant;
    b[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / determinant;
    b[1][2] = -(a[0][0] * a[1][2] - a[0][2] * a[1][0]) / determinant;
    b[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / determinant;
    // The inverse offset is minus the old offset run through the inverse linear part: a pure shift
    // by (2, 3, 4) inverts to a shift by (-2, -3, -4).
    for (int c = 0; c < 3; ++c)
        b[3][c] = -(a[3][0] * b[0][c] + a[3][1] * b[1][c] + a[3][2] * b[2][c]);
    // The fourth column of in is not read, so the result is always affine.
    for (int r = 0; r < 4; ++r)
        b[r][3] = r == 3 ? 1.0 : 0.0;
    // Assigned last, so in and out may be the same object, as InvertMatrix relies on.
    out = inverse;
    return true;
}

bool InvertMatrix(const TransformMatrix& in, TransformMatrix& out)
{
    TransformXMatrix x = MatrixToXMatrix(in);
    // On failure x keeps the input, so out then equals in and only the result tells the two cases
    // apart.
    const bool inverted = InvertXMatrix(x, x);
    XMatrixToMatrix(x, out);
    return inverted;
}

void MakeXMatrixOrthogonal(TransformXMatrix& x)
{
    // Only the linear 3 by 3 part changes; the offset row and fourth column keep their values.
    WorldPt3 rows[3];
    for (int r = 0; r < 3; ++r)
        rows[r] = {x.mat[r][0], x.mat[r][1], x.mat[r][2]};
    OrthogonaliseRows(rows[0], rows[1], rows[2]);
    for (int r = 0; r < 3; ++r)
    {
        x.mat[r][0] = rows[r].x;
        x.mat[r][1] = rows[r].y;
        x.mat[r][2] = rows[r].z;
    }
}

void MatrixMakeOrthogonal(TransformMatrix& m)
{
    WorldPt3 i = m.Row(Row::kRowI), j = m.Row(Row::kRowJ), k = m.Row(Row::kRowK);
    OrthogonaliseRows(i, j, k);
    m.SetRow(Row::kRowI, i);
    m.SetRow(Row::kRowJ, j);
    m.SetRow(Row::kRowK, k);
}

void TranslateMatrix(TransformMatrix& m, double dx, double dy, double dz)
{
    // Adding to the offset applies the shift after the existing transform.
    m.SetRow(Row::kRowOffset, m.Row(Row::kRowOffset) + WorldPt3{dx, dy, dz});
}

void SetAxisRotationMatrix(int axis, double degrees, TransformMatrix& m)
{
    // An unknown axis leaves the identity.
    m.SetToIdentity();
    const double s = SnappedToZero(std::sin(degrees * kRadiansPerDegree));
    const double c = SnappedToZero(std::cos(degrees * kRadiansPerDegree));
    // The two axes that turn, in the order that makes the turn counter-clockwise
    // seen from the positive end of the axis.
    int p, q;
    switch (axis)
    {
    case kMatrixAxisX:
        p = 1, q = 2;
        break;
    case kMatrixAxisY:
        p = 2, q = 0;
        break;
    case kMatrixAxisZ:
        p = 0, q = 1;
        break;
    default:
        return;
    }
    // Example: about z at 90°, s = 1 and c = 0, so the row (1, 0, 0) maps to (0, 1, 0).
    m.mat[p][p] = c;
    m.mat[p][q] = s;
    m.mat[q][p] = -s;
    m.mat[q][q] = c;
}

void SetAxisRotationXMatrix(int axis, double degrees, TransformXMatrix& x)
{
    TransformMatrix m;
    SetAxisRotationMatrix(axis, degrees, m);
    MatrixToXMatrix(m, x);
}

void SetAxisRotationMatrix(int axis, double degrees, const WorldPt3& centre, TransformMatrix& m)
{
    TransformMatrix rotation;
    SetAxisRotationMatrix(axis, degrees, rotation);
    // Example: 90° about z around (1, 0, 0) takes (2, 0, 0) to (1, 0, 0), then (0, 1, 0), then (1,
    // 1, 0).
    m = MatrixMultiply(MatrixMultiply(Translation(-centre), rotation), Translation(centre));
}

void SetVectorRotationMatrix(const WorldPt3& u, double degrees, TransformMatrix& m)
{
    m.SetToIdentity();
    // A zero angle returns before any trigonometry, giving the exact identity.
    if (degrees == 0) return;
    // u is used as given, not normalised, and the entries form a rotation only for a unit vector.
    // For u = (0, 0, 1) they match the z-axis rotation above, apart from rounding that is not
    // snapped here.
    const double s = std::sin(degrees * kRadiansPerDegree);
    const double c = std::cos(degrees * kRadiansPerDegree);
    const double t = 1 - c;
    auto& a = m.mat;
    a[0][0] = t * u.x * u.x + c;
    a[0][1] = t * u.x * u.y + u.z * s;
    a[0][2] = t * u.x * u.z - u.y * s;
    a[1][0] = t * u.x * u.y - u.z * s;
    a[1][1] = t * u.y * u.y + c;
    a[1][2] = t * u.y * u.z + u.x * s;
    a[2][0] = t * u.x * u.z + u.y * s;
    a[2][1] = t * u.y * u.z - u.x * s;
    a[2][2] = t * u.z * u.z + c;
}

void SetVectorRotationXMatrix(const WorldPt3& u, double degrees, TransformXMatrix& x)
{
    TransformMatrix m;
    SetVectorRotationMatrix(u, degrees, m);
    MatrixToXMatrix(m, x);
}

void Set2DAxisFlipMatrix(int axis, const WorldPt& centre, TransformMatrix& m)
{
    TransformMatrix mirror = kIdentityTransform;
    // Axis X negates y, mirroring across the line parallel to the x axis through centre; axis Y
    // negates x. Example: axis X with centre (0, 2) takes (5, 3) to (5, 1).
    if (axis == kMatrixAxisX)
        mirror.mat[1][1] = -1;
    else if (axis == kMatrixAxisY)
        mirror.mat[0][0] = -1;
    else
    {
        m.SetToIdentity();
        return;
    }
    const WorldPt3 c = {centre.x, centre.y, 0};
    m = MatrixMultiply(MatrixMultiply(Translation(-c), mirror), Translation(c));
}

void RotateMatrix2D(double degrees, const WorldPt& centre, TransformMatrix& m)
{
    TransformMatrix rotation;
    SetAxisRotationMatrix(kMatrixAxisZ, degrees, {centre.x, centre.y, 0}, rotation);
    // The turn is appended, so it applies after what m already does.
    m = MatrixMultiply(m, rotation);
}

void SetMultiAxisSpinMatrix(TransformMatrix& m, int axis1, int axis2, int axis3, double angle1, double angle2,
                            double angle3, const WorldPt3& centre, bool replace)
{
    // Turns apply in the order axis1, axis2, axis3, all about centre; an axis2 or axis3 of 0
    // leaves that turn out. With replace false the spin is appended after m.
    TransformMatrix spin = Translation(-centre);
    TransformMatrix rotation;
    SetAxisRotationMatrix(axis1, angle1, rotation);
    spin = MatrixMultiply(spin, rotation);
    if (axis2 != 0)
    {
        SetAxisRotationMatrix(axis2, angle2, rotation);
        spin = MatrixMultiply(spin, rotation);
    }
    if (axis3 != 0)
    {
        SetAxisRotationMatrix(axis3, angle3, rotation);
        spin = MatrixMultiply(spin, rotation);
    }
    spin = MatrixMultiply(spin, Translation(centre));
    m = replace ? spin : MatrixMultiply(m, spin);
}

void GetAnglesFromMatrix(const TransformMatrix& m, double& xAngle, double& yAngle, double& zAngle)
{
    const auto& a = m.mat;
    // Rounding can carry a unit sine a hair beyond 1, where asin has no answer.
    const double y = std::asin(std::clamp(a[2][0], -1.0, 1.0));
    // c is never negative, since asin stays within ±90°, so dividing by it keeps the atan2
    // quadrants.
    const double c = std::cos(y);
    double x, z;
    // Within about 0.29° of y = ±90° the x and z turns cannot be told apart, so x is set to 0 and
    // the combined turn is read as z from the upper rows.
    if (std::fabs(c) > 0.005)
    {
        x = std::atan2(-a[2][1] / c, a[2][2] / c);
        // Example: a pure 90° turn about z has a[2][0] = 0 and a[1][0] = -1, giving y = 0, x = 0
        // and z = 90.
        z = std::atan2(-a[1][0] / c, a[0][0] / c);
    }
    else
    {
        x = 0;
        z = std::atan2(a[0][1], a[1][1]);
    }
    xAngle = ToFullCircle(x * kDegreesPerRadian);
    yAngle = ToFullCircle(y * kDegreesPerRadian);
    zAngle = ToFullCircle(z * kDegreesPerRadian);
}

void AssignVectorsToMatrix(const WorldPt3& a, const WorldPt3& b, const WorldPt3& c, TransformMatrix& m)
{
    // The vectors become columns, so a row vector p maps to (p·a, p·b, p·c); the offset row is
    // untouched.
    AssignColumns(a, b, c, m.mat);
}

void AssignVectorsToXMatrix(const WorldPt3& a, const WorldPt3& b, const WorldPt3& c, TransformXMatrix& x)
{
    AssignColumns(a, b, c, x.mat);
}

void GetVectorsFromMatrix(const TransformMatrix& m, WorldPt3& a, WorldPt3& b, WorldPt3& c)
{
    a = {m.mat[0][0], m.mat[1][0], m.mat[2][0]};
    b = {m.mat[0][1], m.mat[1][1], m.mat[2][1]};
    c = {m.mat[0][2], m.mat[1][2], m.mat[2][2]};
}

bool MakeVectorsOrthonormal(WorldPt3& a, WorldPt3& b, WorldPt3& c, bool keepB)
{
    // On failure a and b may already be normalised, since they are changed in place.
    if (a.IsZero() || b.IsZero()) return false;
    a.Normalize();
    b.Normalize();
    // A dot product of 0.9999 is an angle of about 0.81°; closer pairs are treated as parallel.
    if (std::fabs(a.Dot(b)) >= 0.9999) return false;
    // The vector not kept is rebuilt from the other two, so a, b, c come out right-handed and
    // orthonormal, with the kept one only normalised.
    c = a.Cross(b).Normal();
    if (keepB)
        a = b.Cross(c).Normal();
    else
        b = c.Cross(a).Normal();
    return true;
}

bool SetMatrixKI(const WorldPt3& k, const WorldPt3& i, TransformMatrix& m)
{
    WorldPt3 kk = k, ii = i, jj;
    // k is kept, i is bent perpendicular to it and j = k × i; on failure m is left as it was.
    if (!MakeVectorsOrthonormal(kk, ii, jj, false)) return false;
    AssignVectorsToMatrix(ii, jj, kk, m);
    return true;
}

bool SetMatrixKJ(const WorldPt3& k, const WorldPt3& j, TransformMatrix& m)
{
    WorldPt3 jj = j, kk = k, ii;
    // k is kept, j is bent perpendicular to it and i = j × k.
    if (!MakeVectorsOrthonormal(jj, kk, ii, true)) return false;
    AssignVectorsToMatrix(ii, jj, kk, m);
    return true;
}

bool SetMatrixIJ(const WorldPt3& i, const WorldPt3& j, TransformMatrix& m)
{
    WorldPt3 ii = i, jj = j, kk;
    // i is kept, j is bent perpendicular to it and k = i × j.
    if (!MakeVectorsOrthonormal(ii, jj, kk, false)) return false;
    AssignVectorsToMatrix(ii, jj, kk, m);
    return true;
}

void CreateMatrixFromAxis(const Axis& axis, TransformMatrix& m)
{
    TransformMatrix columns = kIdentityTransform;
    AssignVectorsToMatrix(axis.i, axis.j, axis.k, columns);
    // The shift comes first, so a world point maps to its offsets from origin along i, j and k.
    // With the identity frame at (1, 0, 0), world (3, 0, 0) maps to (2, 0, 0).
    m = MatrixMultiply(Translation(-axis.origin), columns);
}

void CreateAxisFromMatrix(const TransformMatrix& m, Axis& axis)
{
    GetVectorsFromMatrix(m, axis.i, axis.j, axis.k);
    // The origin is the world point that the matrix maps to (0, 0, 0).
    InversePointTransformN({0, 0, 0}, m, axis.origin);
}

void NonLinearPointTransformN(const WorldPt3& p, const TransformMatrix& m, WorldPt3& out)
{
    PointTransformN(p, m, out);
}

void XPointTransformN(const WorldPt3& p, const TransformXMatrix& x, WorldPt3& out)
{
    // The extended matrix's fourth column is dropped before mapping.
    PointTransformN(p, XMatrixToMatrix(x), out);
}

WorldPt3 XPointTransformN(const WorldPt3& p, const TransformXMatrix& x)
{
    WorldPt3 out;
    XPointTransformN(p, x, out);
    return out;
}

void InverseXPointTransformN(const WorldPt3& p, const TransformXMatrix& x, WorldPt3& out)
{
    InversePointTransformN(p, XMatrixToMatrix(x), out);
}

WorldPt3 InverseXPointTransformN(const WorldPt3& p, const TransformXMatrix& x)
{
    WorldPt3 out;
    InverseXPointTransformN(p, x, out);
    return out;
}

void VectorXTransformN(const WorldPt3& p, const TransformXMatrix& x, WorldPt3& out)
{
    VectorTransformN(p, XMatrixToMatrix(x), out);
}

void InverseVectorXTransformN(const WorldPt3& p, const TransformXMatrix& x, WorldPt3& out)
{
    InverseVectorTransformN(p, XMatrixToMatrix(x), out);
}

void PointTransformTo2D(const WorldPt3& p, const TransformMatrix& m, WorldPt& out)
{
    WorldPt3 mapped;
    PointTransformN(p, m, mapped);
    // The mapped z is dropped.
    out = {mapped.y, mapped.x};
}

void CubeTransformN(const WorldCube& cube, const TransformMatrix& m, WorldCube& out)
{
    if (cube.IsEmpty())
    {
        out = cube;
        return;
    }
    WorldCube bounds;
    for (int corner = 0; corner < 8; ++corner)
    {
        // Bits 0, 1 and 2 of corner choose max or min of x, y and z: corner 5 is (maxX, minY,
        // maxZ).
        const WorldPt3 p = {corner & 1 ? cube.maxX : cube.minX, corner & 2 ? cube.maxY : cube.minY,
                            corner & 4 ? cube.maxZ : cube.minZ};
        WorldPt3 mapped;
        PointTransformN(p, m, mapped);
        // The result bounds all eight mapped corners, so a rotated cube yields a larger box.
        bounds = corner == 0 ? WorldCube(mapped, mapped) : bounds.Union(WorldCube(mapped, mapped));
    }
    out = bounds;
}

bool RayPlaneIntersection(const WorldPt3& planePoint, const WorldPt3& planeNormal, const Ray& ray,
                          WorldPt3* hit, double* t)
{
    // The direction is normalised, so t is a distance along the ray; a negative t puts the plane
    // behind the origin and still counts as a hit.
    const WorldPt3 d = ray.direction.Normal();
    const double denominator = d.Dot(planeNormal);
    // A ray parallel to the plane, within the double epsilon, has no hit and leaves hit and t
    // alone.
    if (!(std::fabs(denominator) > kNearlyEqualEpsilonForDoubles)) return false;
    // Example: origin (0, 0, 5), direction (0, 0, -2), plane through the origin with normal (0, 0,
    // 1): the denominator is -1, t = 5 and the hit is (0, 0, 0).
    const double along = -(ray.origin - planePoint).Dot(planeNormal) / denominator;
    if (t != nullptr) *t = along;
    if (hit != nullptr) *hit = ray.origin + d * along;
    return true;
}

bool RayPlaneIntersection(const TransformMatrix& plane, const Ray& ray, WorldPt3* hit, double* t)
{
    // The offset row serves as the plane point and row K as its normal.
    return RayPlaneIntersection(plane.Row(Row::kRowOffset), plane.Row(Row::kRowK), ray, hit, t);
}

bool RayPlaneIntersection(const Axis& plane, const Ray& ray, WorldPt3* hit, double* t)
{
    return RayPlaneIntersection(plane.origin, plane.k, ray, hit, t);
}

bool IsPointNearLine(const WorldPt3& pt, const WorldPt3& a, const WorldPt3& b, double tolerance, int mode)
{
    const WorldPt3 ab = b - a;
    const WorldPt3 ap = pt - a;
    const double length = ab.Magnitude();
    // A zero-length line reduces to the distance from a.
    if (length == 0) return ap.Magnitude() <= tolerance;
    const WorldPt3 u = ab / length;
    const double along = ap.Dot(u);
    // kNearSegment bounds the projection at both ends, kNearRay only before a, and any other mode
    // tests the infinite line. Example: a = (0, 0, 0), b = (10, 0, 0), pt = (12, 1, 0), tolerance
    // 1.5: along is 12 > 11.5, so the segment test fails, while the line test passes with distance
    // 1.
    if (mode == kNearSegment && (along < -tolerance || along > length + tolerance)) return false;
    if (mode == kNearRay && along < -tolerance) return false;
    // Since u is a unit vector, |ap × u| is the perpendicular distance.
    return ap.Cross(u).Magnitude() <= tolerance;
}

bool CalcTransformFromOneTriToAnother(TransformMatrix& m, const WorldPt3& a1, const WorldPt3& a2,
                                      const WorldPt3& a3, const WorldPt3& b1, const WorldPt3& b2,
                                      const WorldPt3& b3)
{
    // A fourth point off each triangle's plane makes the system square.
    const WorldPt3 a[4] = {a1, a2, a3, a1 + (a2 - a1).Cross(a3 - a1)};
    // Each cross product has twice its triangle's area as length, so the fit scales the normal
    // direction by the ratio of the areas. Legs of a unit right triangle doubled in its plane give
    // fourth points (0, 0, 1) and (0, 0, 4), so z scales by 4.
    const WorldPt3 b[4] = {b1, b2, b3, b1 + (b2 - b1).Cross(b3 - b1)};
    Matrix4 lu;
    // Each row is a source point with a 1 for the offset, so solving rows · M = targets yields the
    // linear rows and offset row of m.
    for (int r = 0; r < 4; ++r)
        lu[r] = {a[r].x, a[r].y, a[r].z, 1.0};
    std::array<int, 4> index{};
    // Collinear or coincident source points make the system singular, and m is then the identity.
    if (!Decompose(lu, index))
    {
        m.SetToIdentity();
        return false;
    }
    // One factorisation serves the three right-hand sides, the target x, y and z columns.
    for (int c = 0; c < 3; ++c)
    {
        std::array<double, 4> column;
        for (int r = 0; r < 4; ++r)
            column[r] = c == 0 ? b[r].x : c == 1 ? b[r].y : b[r].z;
        Substitute(lu, index, column);
        for (int r = 0; r < 4; ++r)
            m.mat[r][c] = column[r];
    }
    return true;
}
