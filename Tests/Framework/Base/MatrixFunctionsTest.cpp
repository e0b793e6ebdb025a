/*
 * Exercises the transform matrix routines: rotations, products, inversion, orthogonalisation,
 * frames built from direction vectors, mirrors, cube and ray mappings, and point tests. A 4 by 3
 * matrix acts on points as row vectors. Its first three rows are the images of the x, y and z axes
 * (i, j, k), and the fourth row is the offset added afterwards, which is why a quarter turn about
 * z puts 1 at mat[0][1]. The helpers map a point through PointTransformN and compare matrices
 * element by element. General builds a rotated, j-stretched and offset matrix for use wherever a
 * non-trivial input is needed. Failing calls are also checked for what they leave in their
 * outputs.
 */
#include "Framework/Base/CoordSystem.h"
#include "Framework/Base/MatrixFunctions.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
void ExpectNear(const WorldPt3& p, const WorldPt3& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(p.x, expected.x, tolerance);
    EXPECT_NEAR(p.y, expected.y, tolerance);
    EXPECT_NEAR(p.z, expected.z, tolerance);
}

void ExpectSameMatrix(const TransformMatrix& a, const TransformMatrix& b, double tolerance = 1e-9)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(a.mat[r][c], b.mat[r][c], tolerance) << "element " << r << c;
}

WorldPt3 Mapped(const WorldPt3& p, const TransformMatrix& m)
{
    WorldPt3 out;
    PointTransformN(p, m, out);
    return out;
}

TransformMatrix General() // a rotation, a scaling and an offset
{
    TransformMatrix m;
    // The axis is normalised first; the 2.5 scale applied to row j then makes the matrix neither
    // orthogonal nor of unit scale.
    SetVectorRotationMatrix(WorldPt3{1, 2, 3}.Normal(), 37, m);
    for (double& v : m.mat[1])
        v *= 2.5;
    m.SetRow(TransformMatrix::kRowOffset, {4, -5, 6});
    return m;
}

TEST(AxisRotation, QuarterTurnsAreExactAndCounterClockwise)
{
    struct Case
    {
        int axis;
        WorldPt3 from, to;
    } cases[] = {{kMatrixAxisX, {0, 1, 0}, {0, 0, 1}},
                 {kMatrixAxisY, {0, 0, 1}, {1, 0, 0}},
                 {kMatrixAxisZ, {1, 0, 0}, {0, 1, 0}}};
    // Quarter turns are compared with exact equality, so the rotation must yield exact 0 and 1
    // rather than rounded sines and cosines.
    for (const Case& c : cases)
    {
        TransformMatrix m;
        SetAxisRotationMatrix(c.axis, 90, m);
        const WorldPt3 p = Mapped(c.from, m);
        EXPECT_EQ(p.x, c.to.x) << c.axis;
        EXPECT_EQ(p.y, c.to.y) << c.axis;
        EXPECT_EQ(p.z, c.to.z) << c.axis;
    }
    TransformMatrix z;
    SetAxisRotationMatrix(kMatrixAxisZ, 90, z);
    EXPECT_EQ(z.mat[0][0], 0);
    EXPECT_EQ(z.mat[0][1], 1);
    EXPECT_EQ(z.mat[1][0], -1);
    EXPECT_EQ(z.mat[1][1], 0);

    TransformMatrix other;
    // An axis number outside the three named axes leaves the identity.
    SetAxisRotationMatrix(7, 90, other);
    EXPECT_TRUE(other.IsIdentity());

    TransformXMatrix x;
    SetAxisRotationXMatrix(kMatrixAxisZ, 90, x);
    EXPECT_EQ(x.mat[0][1], 1);
    // The 4 by 4 form keeps 1 in the corner of its extra column.
    EXPECT_EQ(x.mat[3][3], 1);

    TransformMatrix about;
    // This rotates about (10,0,0): the point (11,0,5) lies 1 along x from the centre, turns to 1
    // along y, and ends at (10,1,5), with z untouched.
    SetAxisRotationMatrix(kMatrixAxisZ, 90, {10, 0, 0}, about);
    ExpectNear(Mapped({11, 0, 5}, about), {10, 1, 5});
}

TEST(VectorRotation, AgreesWithTheAxisRotationAndKeepsTheIdentityForNoAngle)
{
    TransformMatrix m;
    SetVectorRotationMatrix({0, 0, 0}, 0, m);
    EXPECT_TRUE(m.IsIdentity());
    SetVectorRotationMatrix({0, 0, 1}, 30, m);
    TransformMatrix expected;
    SetAxisRotationMatrix(kMatrixAxisZ, 30, expected);
    // A rotation about the unit z vector must match the axis rotation to within 1e-15.
    ExpectSameMatrix(m, expected, 1e-15);
    TransformXMatrix x;
    SetVectorRotationXMatrix({1, 0, 0}, 90, x);
    EXPECT_NEAR(x.mat[1][2], 1, 1e-15);
}

TEST(EulerAngles, ComeBackFromRotationsInTheFullCircle)
{
    struct Case
    {
        int axis;
        double degrees;
        double x, y, z;
    } cases[] = {{kMatrixAxisZ, 0, 0, 0, 0},   {kMatrixAxisZ, -90, 0, 0, 270},
                 {kMatrixAxisX, 30, 30, 0, 0}, {kMatrixAxisY, 45, 0, 45, 0},
                 {kMatrixAxisY, 90, 0, 90, 0}, {kMatrixAxisX, -150, 210, 0, 0}};
    // Angles come back in the range 0 to 360: a -90 degree turn about z reads as 270, and -150
    // about x reads as 210.
    for (const Case& c : cases)
    {
        TransformMatrix m;
        SetAxisRotationMatrix(c.axis, c.degrees, m);
        double x = -1, y = -1, z = -1;
        GetAnglesFromMatrix(m, x, y, z);
        EXPECT_NEAR(x, c.x, 1e-9) << c.axis << " " << c.degrees;
        EXPECT_NEAR(y, c.y, 1e-9) << c.axis << " " << c.degrees;
        EXPECT_NEAR(z, c.z, 1e-9) << c.axis << " " << c.degrees;
    }
    TransformMatrix beyond = kIdentityTransform; // a sine rounded past 1
    // A sine of 1 + 1e-15 lies outside the arcsine's domain; the test expects y = 90, the same as
    // for a sine of exactly 1.
    beyond.mat[2][0] = 1 + 1e-15;
    beyond.mat[0][0] = beyond.mat[2][2] = 0;
    double x, y, z;
    GetAnglesFromMatrix(beyond, x, y, z);
    EXPECT_NEAR(y, 90, 1e-9);
}

TEST(Products, ApplyTheFirstMatrixFirst)
{
    TransformMatrix move = kIdentityTransform;
    TranslateMatrix(move, 10, 0, 0);
    TransformMatrix turn;
    SetAxisRotationMatrix(kMatrixAxisZ, 90, turn);
    // With move first, (1,0,0) goes to (11,0,0) and the quarter turn takes it to (0,11,0); in the
    // other order it turns to (0,1,0) and then moves to (10,1,0).
    ExpectNear(Mapped({1, 0, 0}, MatrixMultiply(move, turn)), {0, 11, 0});
    ExpectNear(Mapped({1, 0, 0}, MatrixMultiply(turn, move)), {10, 1, 0});

    const TransformXMatrix product = XMatrixMultiply(MatrixToXMatrix(move), MatrixToXMatrix(turn));
    ExpectSameMatrix(XMatrixToMatrix(product), MatrixMultiply(move, turn));
    EXPECT_EQ(product.mat[3][3], 1);
    ExpectNear(XPointTransformN({1, 0, 0}, product), {0, 11, 0});
    // The inverse point transform takes the image back to (1,0,0).
    ExpectNear(InverseXPointTransformN({0, 11, 0}, product), {1, 0, 0});
}

TEST(Inversion, ReportsASingularMatrixInsteadOfPassingItOff)
{
    const TransformMatrix m = General();
    TransformMatrix inverse;
    ASSERT_TRUE(InvertMatrix(m, inverse));
    ExpectSameMatrix(MatrixMultiply(m, inverse), kIdentityTransform);
    TransformMatrix inPlace = m;
    // Inverting with the output aliased to the input must give exactly the same result as
    // inverting into a separate matrix.
    ASSERT_TRUE(InvertMatrix(inPlace, inPlace));
    ExpectSameMatrix(inPlace, inverse, 0);

    TransformMatrix zero{};
    TransformMatrix out = kIdentityTransform;
    EXPECT_FALSE(InvertMatrix(zero, out));
    // After the failed inversion, out is byte-equal to the zero input, not the identity it held
    // before.
    EXPECT_EQ(std::memcmp(&out, &zero, sizeof out), 0);

    TransformMatrix flat = kIdentityTransform; // k lies in the plane of i and j
    flat.SetRow(TransformMatrix::kRowK, {1, 1, 0});
    TransformXMatrix x = MatrixToXMatrix(flat), untouched = kIdentityTransformX;
    // Unlike InvertMatrix, the 4 by 4 inversion leaves its output unchanged when it fails.
    EXPECT_FALSE(InvertXMatrix(x, untouched));
    EXPECT_EQ(std::memcmp(&untouched, &kIdentityTransformX, sizeof untouched), 0);
}

TEST(CoordSystems, KeepTheInverseOrSayThereIsNone)
{
    // The tests read Axis as origin, then k, then i, then j. With i = (0,1,0), the point (1,3,3),
    // one unit along i from the origin (1,2,3), maps to (1,0,0).
    const Axis axis = {{1, 2, 3}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};
    TCoordSystem system(axis);
    EXPECT_TRUE(system.HasInverse());
    ExpectNear(Mapped(axis.origin, system.matrix), {0, 0, 0});
    ExpectNear(Mapped({1, 3, 3}, system.matrix), {1, 0, 0});
    ExpectNear(Mapped(Mapped({7, 8, 9}, system.matrix), system.inverse), {7, 8, 9});
    // Rebuilding an axis from the matrix alone recovers the origin.
    ExpectNear(TOneWayCoordSystem(system.matrix).axis.origin, axis.origin);

    const TOneWayCoordSystem plain;
    EXPECT_TRUE(plain.matrix.IsIdentity());
    EXPECT_EQ(plain.axis.k.z, 1);
    EXPECT_TRUE(TCoordSystem().inverse.IsIdentity());

    TransformMatrix flat = kIdentityTransform;
    flat.SetRow(TransformMatrix::kRowK, {0, 0, 0});
    TCoordSystem degenerate(flat);
    // A zero k row has no inverse, and the inverse is left as the identity.
    EXPECT_FALSE(degenerate.HasInverse());
    EXPECT_TRUE(degenerate.inverse.IsIdentity());
    degenerate.matrix = General();
    // Setup recomputes the inverse after the matrix has been assigned directly.
    EXPECT_TRUE(degenerate.Setup());
    EXPECT_TRUE(degenerate.HasInverse());
}

TEST(Orthogonalisation, FollowsTheRowsInOrder)
{
    TransformMatrix m = kIdentityTransform;
    m.SetRow(TransformMatrix::kRowI, {2, 0, 0});
    m.SetRow(TransformMatrix::kRowJ, {1, 3, 0});
    m.SetRow(TransformMatrix::kRowK, {1, 1, 5});
    m.SetRow(TransformMatrix::kRowOffset, {9, 9, 9});
    // Rows are squared up in the order i, j, k. i = (2,0,0) normalises to (1,0,0); j = (1,3,0)
    // loses its i part and becomes (0,1,0); k loses both parts and becomes (0,0,1). The offset row
    // stays.
    MatrixMakeOrthogonal(m);
    ExpectSameMatrix(m,
                     []
                     {
                         TransformMatrix e = kIdentityTransform;
                         e.SetRow(TransformMatrix::kRowOffset, {9, 9, 9});
                         return e;
                     }());
    TransformXMatrix x = MatrixToXMatrix(General());
    MakeXMatrixOrthogonal(x);
    EXPECT_TRUE(XMatrixToMatrix(x).IsOrthogonal());
}

TEST(Frames, NeedTwoDirectionsThatAreNotParallel)
{
    WorldPt3 a = {1, 0, 0}, b = {1, 0.001, 0}, c{};
    // Directions that differ by only 0.001 in y count as parallel and are refused.
    EXPECT_FALSE(MakeVectorsOrthonormal(a, b, c, false));
    a = {1, 0, 0}, b = {0, 2, 0};
    ASSERT_TRUE(MakeVectorsOrthonormal(a, b, c, false));
    // c comes out as the normalised cross product of a and b, and b is normalised in place.
    ExpectNear(c, {0, 0, 1});
    ExpectNear(b, {0, 1, 0});
    WorldPt3 zero = {0, 0, 0};
    EXPECT_FALSE(MakeVectorsOrthonormal(zero, b, c, true));

    TransformMatrix m = General();
    const TransformMatrix before = m;
    // Parallel k and i are refused, and m is left byte for byte as it was.
    EXPECT_FALSE(SetMatrixKI({0, 0, 1}, {0, 0, 3}, m));
    EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0);

    ASSERT_TRUE(SetMatrixKI({0, 0, 2}, {1, 1, 0}, m)); // k kept, i squared up to it
    WorldPt3 i, j, k;
    GetVectorsFromMatrix(m, i, j, k);
    ExpectNear(k, {0, 0, 1});
    ExpectNear(i, WorldPt3{1, 1, 0}.Normal());
    ExpectNear(j, k.Cross(i));
    EXPECT_EQ(m.mat[3][0], 4); // the offset stays

    // Here k is kept, and j = (0,1,1) loses its k part to become (0,1,0); i then completes the
    // frame as (1,0,0).
    ASSERT_TRUE(SetMatrixKJ({0, 0, 1}, {0, 1, 1}, m));
    GetVectorsFromMatrix(m, i, j, k);
    ExpectNear(j, {0, 1, 0});
    ExpectNear(i, {1, 0, 0});

    // i = (0,3,0) normalises to (0,1,0); j = (-1,1,0) loses its i part, leaving (-1,0,0); k
    // follows as (0,0,1).
    ASSERT_TRUE(SetMatrixIJ({0, 3, 0}, {-1, 1, 0}, m));
    GetVectorsFromMatrix(m, i, j, k);
    ExpectNear(i, {0, 1, 0});
    ExpectNear(j, {-1, 0, 0});
    ExpectNear(k, {0, 0, 1});
}

TEST(Mirrors, FlipAboutTheCentre)
{
    TransformMatrix m;
    Set2DAxisFlipMatrix(kMatrixAxisX, {5, 0}, m); // centre y = 5
    // Flipping about the line y = 5 sends y = 1 to y = 9.
    ExpectNear(Mapped({2, 1, 0}, m), {2, 9, 0});
    Set2DAxisFlipMatrix(kMatrixAxisY, {0, 3}, m); // centre x = 3
    // Flipping about the line x = 3 sends x = 2 to x = 4.
    ExpectNear(Mapped({2, 1, 0}, m), {4, 1, 0});
    Set2DAxisFlipMatrix(kMatrixAxisZ, {0, 3}, m);
    EXPECT_TRUE(m.IsIdentity());

    m = kIdentityTransform;
    TranslateMatrix(m, 1, 0, 0);
    RotateMatrix2D(90, {0, 1}, m); // about (1, 0)
    // The point (1,0,0) first moves to (2,0,0); the quarter turn then takes its offset (1,0) from
    // the centre to (0,1), giving (1,1,0).
    ExpectNear(Mapped({1, 0, 0}, m), {1, 1, 0});

    TransformMatrix spin = kIdentityTransform;
    TranslateMatrix(spin, 1, 0, 0);
    SetMultiAxisSpinMatrix(spin, kMatrixAxisZ, kMatrixAxisX, 0, 90, 90, 45, {0, 0, 0}, false);
    ExpectNear(Mapped({0, 0, 0}, spin), {0, 0, 1});
    SetMultiAxisSpinMatrix(spin, kMatrixAxisZ, 0, 0, 90, 0, 0, {0, 0, 0}, true);
    ExpectNear(Mapped({1, 0, 0}, spin), {0, 1, 0});
}

TEST(AxisFrames, MapWorldPointsIntoTheFrameAndBack)
{
    const Axis axis = {{5, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    TransformMatrix m;
    CreateMatrixFromAxis(axis, m);
    // The origin (5,0,0) goes to zero. The remaining offset (0,2,3) lies 2 along i = (0,1,0) and 3
    // along j = (0,0,1), so the point maps to (2,3,0).
    ExpectNear(Mapped({5, 2, 3}, m), {2, 3, 0});
    Axis back{};
    CreateAxisFromMatrix(m, back);
    ExpectNear(back.origin, axis.origin);
    ExpectNear(back.k, axis.k);
    WorldPt pt;
    // The 2D form keeps just the x and y of the same mapping.
    PointTransformTo2D({5, 2, 3}, m, pt);
    EXPECT_NEAR(pt.x, 2, 1e-12);
    EXPECT_NEAR(pt.y, 3, 1e-12);
}

TEST(Cubes, TransformToTheBoundsOfTheirCorners)
{
    WorldCube empty({0, 0, 0}, {1, 1, 1});
    empty.minZ = 5;
    WorldCube out({9, 9, 9}, {9, 9, 9});
    CubeTransformN(empty, General(), out);
    // A cube whose minZ (5) exceeds its maxZ (1) counts as empty and is copied to out unchanged.
    EXPECT_EQ(std::memcmp(&out, &empty, sizeof out), 0);

    TransformMatrix turn;
    SetAxisRotationMatrix(kMatrixAxisZ, 90, turn);
    // The box with x in [0,2] and y in [0,1], turned a quarter turn about z, spans x in [-1,0] and
    // y in [0,2].
    CubeTransformN(WorldCube({0, 0, 0}, {2, 1, 1}), turn, out);
    EXPECT_EQ(out.minX, -1);
    EXPECT_EQ(out.maxX, 0);
    EXPECT_EQ(out.maxY, 2);
}

TEST(RayPlane, MeetsAPlaneUnlessParallel)
{
    const Ray ray = {{0, 0, 10}, {0, 0, -4}};
    WorldPt3 hit{};
    double t = 0;
    ASSERT_TRUE(RayPlaneIntersection({3, 3, 2}, {0, 0, 1}, ray, &hit, &t));
    // The direction (0,0,-4) is normalised, so t is the distance 8 from z = 10 to z = 2, not the
    // multiple 2 of the given vector.
    EXPECT_DOUBLE_EQ(t, 8); // along the unit direction
    ExpectNear(hit, {0, 0, 2});
    ASSERT_TRUE(RayPlaneIntersection({0, 0, 20}, {0, 0, 1}, ray, nullptr, &t));
    // The plane at z = 20 lies behind the ray, which gives a negative t rather than a failure; a
    // null hit pointer is accepted.
    EXPECT_DOUBLE_EQ(t, -10); // behind the origin still counts

    const Ray sideways = {{0, 0, 10}, {1, 0, 0}};
    hit = {7, 7, 7};
    t = 7;
    // A ray parallel to the plane fails and leaves hit and t unchanged.
    EXPECT_FALSE(RayPlaneIntersection({0, 0, 0}, {0, 0, 1}, sideways, &hit, &t));
    EXPECT_EQ(hit.x, 7);
    EXPECT_EQ(t, 7);

    const Axis plane = {{0, 0, 4}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    // The Axis form takes its origin and its k vector as the plane's point and normal.
    ASSERT_TRUE(RayPlaneIntersection(plane, ray, &hit));
    EXPECT_DOUBLE_EQ(hit.z, 4);
    TransformMatrix frame = kIdentityTransform;
    frame.SetRow(TransformMatrix::kRowOffset, {0, 0, -1});
    // The matrix form takes the offset row as the plane's point and the k row (0,0,1) as its
    // normal, so the ray meets it at z = -1.
    ASSERT_TRUE(RayPlaneIntersection(frame, ray, &hit));
    EXPECT_DOUBLE_EQ(hit.z, -1);
}

TEST(PointNearLine, HonoursTheSegmentAndRayEnds)
{
    const WorldPt3 a = {0, 0, 0}, b = {10, 0, 0};
    struct Case
    {
        WorldPt3 pt;
        double tolerance;
        int mode;
        bool near;
    } cases[] = {
        {{10.5, 0, 0}, 1, kNearSegment, true},      {{10.5, 0, 0}, 0.4, kNearSegment, false},
        {{20, 0.3, 0}, 0.4, kNearRay, true},        {{-2, 0, 0}, 0.4, kNearRay, false},
        {{-2, 0, 0}, 0.4, kNearInfiniteLine, true}, {{5, 0, 0.5}, 0.4, kNearInfiniteLine, false},
    };
    // Segment mode bounds both ends, ray mode bounds only the start at a, and the infinite line
    // bounds neither. So (-2,0,0), 2 behind a, is near only the line, and (20,0.3,0) is 0.3 off
    // the ray.
    for (const Case& c : cases)
        EXPECT_EQ(IsPointNearLine(c.pt, a, b, c.tolerance, c.mode), c.near) << c.pt.x << " " << c.mode;
    // With both ends at a, the test reduces to the distance from a: 0.3 is within 0.5, and 0.6 is
    // not.
    EXPECT_TRUE(IsPointNearLine({0.3, 0, 0}, a, a, 0.5, kNearSegment));
    EXPECT_FALSE(IsPointNearLine({0.6, 0, 0}, a, a, 0.5, kNearSegment));
}

TEST(TriangleTransform, FindsTheMapOrTheIdentity)
{
    const WorldPt3 a1 = {0, 0, 0}, a2 = {1, 0, 0}, a3 = {0, 1, 0};
    TransformMatrix m = General();
    // Identical triangles give the identity, replacing whatever m held.
    ASSERT_TRUE(CalcTransformFromOneTriToAnother(m, a1, a2, a3, a1, a2, a3));
    ExpectSameMatrix(m, kIdentityTransform);

    TransformMatrix known;
    SetAxisRotationMatrix(kMatrixAxisX, 30, known);
    known.SetRow(TransformMatrix::kRowOffset, {1, 2, 3});
    const WorldPt3 s1 = {1, 2, 0}, s2 = {4, -1, 2}, s3 = {0, 5, 1};
    ASSERT_TRUE(CalcTransformFromOneTriToAnother(m, s1, s2, s3, Mapped(s1, known), Mapped(s2, known),
                                                 Mapped(s3, known)));
    // The map is recovered from three points and their images under a known rotation plus offset.
    ExpectSameMatrix(m, known);

    m = General();
    // A source triangle with all three points on the x axis fails and resets m to the identity.
    EXPECT_FALSE(CalcTransformFromOneTriToAnother(m, a1, a2, {2, 0, 0}, a1, a2, a3));
    EXPECT_TRUE(m.IsIdentity());
}
} // namespace
