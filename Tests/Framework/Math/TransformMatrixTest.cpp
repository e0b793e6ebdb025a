/*
 * Exercises QXTransformMatrix, which holds three axis vectors U, V and W plus an offset. The cases
 * cover the identity default, equality within a tolerance, inversion and its failure on a singular
 * matrix, and the sign of the determinant. They also cover product order, the Before and After
 * forms of each step, rotations about axes and about points, and two-dimensional mappings. The
 * last cases fit a transform to three point pairs and convert to and from the host's
 * TransformMatrix record.
 */
#include "Framework/Math/QXTransformMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

using QXFC::Math::QXPoint2D;
using QXFC::Math::QXPoint3D;
using QXFC::Math::QXTransformMatrix;

namespace
{
// Each coordinate is compared within tol, which is 1e-12 unless given.
void ExpectMatrixPoint(const QXPoint3D& p, double x, double y, double z, double tol = 1e-12)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

void ExpectSame(const QXTransformMatrix& a, const QXTransformMatrix& b, double tol = 1e-12)
{
    ExpectMatrixPoint(a.GetUVector(), b.GetUVector().x, b.GetUVector().y, b.GetUVector().z, tol);
    ExpectMatrixPoint(a.GetVVector(), b.GetVVector().x, b.GetVVector().y, b.GetVVector().z, tol);
    ExpectMatrixPoint(a.GetWVector(), b.GetWVector().x, b.GetWVector().y, b.GetWVector().z, tol);
    ExpectMatrixPoint(a.GetOffset(), b.GetOffset().x, b.GetOffset().y, b.GetOffset().z, tol);
}

// Something with every kind of part: a turn, a shear, a scale and an offset.
QXTransformMatrix General()
{
    // The arguments are rows U, V, W and the offset, and the false flag takes the three points as
    // they are. Its determinant is 2*(3*1.5 - 0.5*0) - 1*(-1*1.5 - 0.5*0.25) = 9 + 1.625 = 10.625,
    // positive and non-zero, so it is invertible and not flipped.
    return QXTransformMatrix(QXPoint3D(2, 1, 0), QXPoint3D(-1, 3, 0.5), QXPoint3D(0.25, 0, 1.5),
                             QXPoint3D(4, -2, 7), false);
}

TEST(QXTransformMatrixTest, DefaultIsTheIdentity)
{
    const QXTransformMatrix m;
    EXPECT_TRUE(m.IsIdentity());
    ExpectMatrixPoint(m.PointTransform(QXPoint3D(1, 2, 3)), 1, 2, 3);
    // With the true flag the three points are read as columns: U collects their x components (1,
    // 4, 7) and W their z components (3, 6, 9).
    const QXTransformMatrix columns(QXPoint3D(1, 2, 3), QXPoint3D(4, 5, 6), QXPoint3D(7, 8, 9), true);
    ExpectMatrixPoint(columns.GetUVector(), 1, 4, 7);
    ExpectMatrixPoint(columns.GetWVector(), 3, 6, 9);
}

TEST(QXTransformMatrixTest, EqualityIsStrictAtTheTolerance)
{
    QXTransformMatrix a, b;
    // An offset gap of exactly 0.0001 makes the matrices unequal. A gap of 0.00009 falls under the
    // tolerance and counts as equal and as the identity.
    b.SetOffset(0.0001, 0, 0);
    EXPECT_FALSE(a == b);
    b.SetOffset(0.00009, 0, 0);
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_TRUE(b.IsIdentity());
}

TEST(QXTransformMatrixTest, Inversion)
{
    QXTransformMatrix shift(QXPoint3D(1, 2, 3));
    ASSERT_TRUE(shift.Invert());
    // A pure translation inverts to the negated offset.
    ExpectSame(shift, QXTransformMatrix(QXPoint3D(-1, -2, -3)));

    QXTransformMatrix turn;
    turn.RotateZAfter(30);
    turn.RotateXAfter(70);
    const QXTransformMatrix turned = turn;
    ASSERT_TRUE(turn.Invert());
    // A pure rotation inverts to its transpose, built here by passing the rotated vectors as
    // columns.
    ExpectSame(turn, QXTransformMatrix(turned.GetUVector(), turned.GetVVector(), turned.GetWVector(), true),
               1e-12);

    const QXTransformMatrix m = General();
    QXTransformMatrix inverse;
    ASSERT_TRUE(m.GetInverted(inverse));
    // The inverse must undo m from either side.
    EXPECT_TRUE((m * inverse).IsIdentity());
    EXPECT_TRUE((inverse * m).IsIdentity());
    const QXPoint3D p(3, -1, 2);
    const QXPoint3D back = inverse.PointTransform(m.PointTransform(p));
    ExpectMatrixPoint(back, 3, -1, 2, 1e-12);
}

TEST(QXTransformMatrixTest, ASingularMatrixIsReportedAndLeftAsItWas)
{
    // V is twice U, so the determinant is zero.
    QXTransformMatrix m(QXPoint3D(1, 2, 3), QXPoint3D(2, 4, 6), QXPoint3D(0, 0, 1), QXPoint3D(5, 0, 0),
                        false);
    const QXTransformMatrix before = m;
    EXPECT_FALSE(m.Invert());
    // A tolerance of 0 requires that the failed Invert left every entry untouched. GetInverted
    // likewise returns an unchanged copy.
    ExpectSame(m, before, 0);
    ExpectSame(m.GetInverted(), before, 0);
    QXTransformMatrix out;
    // A zero scale has no inverse, and the out-parameter form reports that with false.
    EXPECT_FALSE(QXTransformMatrix(0, 0, 0).GetInverted(out));
}

TEST(QXTransformMatrixTest, FlippedMeansANegativeDeterminant)
{
    // Only a negative determinant counts as flipped. A uniform scale by 0.01 has the small
    // positive determinant 1e-6 and is not flipped, and a singular matrix with determinant 0 is
    // not flipped either.
    QXTransformMatrix swapped;
    swapped.FlipMatrix();
    struct
    {
        const char* what;
        QXTransformMatrix m;
        bool flipped;
    } const cases[] = {
        {"identity", QXTransformMatrix(), false},
        {"rows exchanged", swapped, true},
        {"uniform scale by 0.01", QXTransformMatrix(0.01, 0.01, 0.01), false},
        {"mirrored in x", QXTransformMatrix(-1, 1, 1), true},
        {"singular", QXTransformMatrix(1, 0, 1), false},
        {"general", General(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.m.IsFlipped(), c.flipped) << c.what;
}

TEST(QXTransformMatrixTest, AProductAppliesItsLeftOperandFirst)
{
    QXTransformMatrix a = General();
    QXTransformMatrix b;
    b.RotateYAfter(40);
    b.TranslateAfter(1, 2, 3);
    b.ScaleAfter(2, 1, 0.5);
    const QXPoint3D p(1, -2, 5);
    // The expected image applies a first and then b, and the product a * b must match it.
    const QXPoint3D expected = b.PointTransform(a.PointTransform(p));
    const QXPoint3D viaProduct = (a * b).PointTransform(p);
    ExpectMatrixPoint(viaProduct, expected.x, expected.y, expected.z, 1e-12);
    a *= b;
    ExpectMatrixPoint(a * p, expected.x, expected.y, expected.z, 1e-12);
    QXTransformMatrix self = General();
    // Multiplying a matrix by itself in place must give the same result as the product of two
    // separate copies.
    self *= self;
    ExpectSame(self, General() * General());
}

TEST(QXTransformMatrixTest, BeforeAndAfterFormsComposeOnTheirSides)
{
    // Each After form matches General() * r, so the turn acts after the existing transform. Each
    // Before form matches r * General(), so the turn acts first.
    const double angle = 25;
    using Turn = void (QXTransformMatrix::*)(double);
    const struct
    {
        Turn after, before;
    } axes[] = {{&QXTransformMatrix::RotateXAfter, &QXTransformMatrix::RotateXBefore},
                {&QXTransformMatrix::RotateYAfter, &QXTransformMatrix::RotateYBefore},
                {&QXTransformMatrix::RotateZAfter, &QXTransformMatrix::RotateZBefore}};
    for (const auto& axis : axes)
    {
        QXTransformMatrix r;
        (r.*axis.after)(angle);
        QXTransformMatrix after = General();
        (after.*axis.after)(angle);
        ExpectSame(after, General() * r);
        QXTransformMatrix before = General();
        (before.*axis.before)(angle);
        ExpectSame(before, r * General());
    }
}

TEST(QXTransformMatrixTest, TurnsAndTranslations)
{
    QXTransformMatrix m;
    m.RotateZAfter(90);
    // A positive RotateZAfter turns the x axis onto the y axis.
    ExpectMatrixPoint(m.PointTransform(QXPoint3D(1, 0, 0)), 0, 1, 0, 1e-15);
    QXTransformMatrix before = m;
    before.TranslateBefore(1, 0, 0);
    // TranslateBefore moves first, so the rotation turns the step (1, 0, 0) into an offset of (cos
    // 90°, 1, 0). Comparing exactly against std::cos keeps its tiny rounding residue in place of
    // 0.
    ExpectMatrixPoint(before.GetOffset(), std::cos(90 * kRadiansPerDegree), 1, 0, 0);
    QXTransformMatrix after = m;
    after.TranslateAfter(1, 0, 0);
    // TranslateAfter adds the step straight to the offset.
    ExpectMatrixPoint(after.GetOffset(), 1, 0, 0, 0);

    QXTransformMatrix r;
    r.SetRotation(90, QXPoint3D(0, 0, 5)); // the axis is normalised
    // The same 90 degrees about +z sends (1, 0, 0) to (0, -1, 0), the opposite sense from
    // RotateZAfter.
    ExpectMatrixPoint(r.PointTransform(QXPoint3D(1, 0, 0)), 0, -1, 0, 1e-15);

    const QXPoint3D c(2, 3, 4);
    QXTransformMatrix round;
    round.RotateRoundPoint(c, 0, 0, 90);
    ExpectMatrixPoint(round.PointTransform(c), 2, 3, 4, 1e-12); // the centre stays
    // Relative to the centre, (1, 0, 0) turns about z to (0, 1, 0), which lands at (2, 4, 4).
    ExpectMatrixPoint(round.PointTransform(QXPoint3D(3, 3, 4)), 2, 4, 4, 1e-12);
    round.SetIdentity();
    round.RotateRoundPoint(c, 90, 90, 0); // x first, then y
    // Relative to the centre, the x turn takes (0, 1, 0) to (0, 0, 1) and the y turn then takes it
    // to (1, 0, 0), which lands at (3, 3, 4).
    ExpectMatrixPoint(round.PointTransform(QXPoint3D(2, 4, 4)), 3, 3, 4, 1e-12);
    QXTransformMatrix scaled;
    scaled.ScaleWithCenter(c, 2, 3, 4);
    ExpectMatrixPoint(scaled.PointTransform(c), 2, 3, 4, 1e-12); // the centre stays
    // The offset (1, 0, 0) from the centre scales by 2 in x to (2, 0, 0), which lands at (4, 3,
    // 4).
    ExpectMatrixPoint(scaled.PointTransform(QXPoint3D(3, 3, 4)), 4, 3, 4, 1e-12);
}

TEST(QXTransformMatrixTest, TwoDimensionalTransforms)
{
    QXTransformMatrix m;
    m.SetWVector(1e6, 1e6, 1e6); // never reaches a point at z = 0
    m.SetOffset(1, 2, 5);
    // A 2D point has z = 0, so only U, V and the x and y of the offset count: (3 + 1, 4 + 2) = (4,
    // 6).
    const QXPoint2D p = m * QXPoint2D(3, 4);
    EXPECT_EQ(p.x, 4.0);
    EXPECT_EQ(p.y, 6.0);

    QXTransformMatrix n;
    n.SetUVector(1, 0, 1);
    n.SetOffset(0, 0, 5);
    // The expected x is (10, 0, 0) less the offset (0, 0, 5), dotted with U = (1, 0, 1): 10 + 0 -
    // 5 = 5.
    const QXPoint2D q = n.InversePointTransform(QXPoint2D(10, 0));
    EXPECT_EQ(q.x, 5.0); // the offset's z, met by u's z
    QXTransformMatrix turn;
    turn.RotateZAfter(30);
    turn.TranslateAfter(4, 5, 6);
    // For a rotation plus a translation, the inverse mapping must return the original point.
    ExpectMatrixPoint(turn.InversePointTransform(turn.PointTransform(QXPoint3D(1, 2, 3))), 1, 2, 3, 1e-12);
}

TEST(QXTransformMatrixTest, TriangleOntoTriangle)
{
    const QXPoint3D a1(0, 0, 0), a2(1, 0, 0), a3(0, 1, 0);
    QXTransformMatrix m(QXPoint3D(9, 9, 9));
    // Mapping a triangle onto itself gives the identity and replaces the translation m started
    // with.
    ASSERT_TRUE(m.CalcTransformFromOneTriToAnother(a1, a2, a3, a1, a2, a3));
    EXPECT_TRUE(m.IsIdentity());

    // Recover a rigid motion from the images of three points.
    QXTransformMatrix motion;
    motion.RotateXAfter(30);
    motion.RotateZAfter(-50);
    motion.TranslateAfter(3, -4, 2);
    const QXPoint3D s1(1, 2, 3), s2(4, 0, 1), s3(-2, 5, 0);
    ASSERT_TRUE(m.CalcTransformFromOneTriToAnother(s1, s2, s3, motion * s1, motion * s2, motion * s3));
    // Three non-collinear points and their images fix the rigid motion, which is recovered within
    // 1e-9.
    ExpectSame(m, motion, 1e-9);

    QXTransformMatrix degenerate(QXPoint3D(9, 9, 9));
    // The source points all lie on the x axis, so no transform is found. The matrix is still reset
    // to the identity.
    EXPECT_FALSE(degenerate.CalcTransformFromOneTriToAnother(a1, a2, QXPoint3D(2, 0, 0), a1, a2, a3));
    EXPECT_TRUE(degenerate.IsIdentity());
}

TEST(QXTransformMatrixTest, HostRecordIsACopyOutward)
{
    QXTransformMatrix m = General();
    const TransformMatrix& out = static_cast<const QXTransformMatrix&>(m);
    // Converting to the host record copies the vectors in: row kRowJ holds V = (-1, 3, 0.5), and
    // the offset row holds (4, -2, 7).
    EXPECT_EQ(out.mat[TransformMatrix::kRowJ][2], 0.5);
    EXPECT_EQ(out.mat[TransformMatrix::kRowOffset][0], 4.0);
    m.SetOffset(1, 1, 1);
    const TransformMatrix& again = static_cast<const QXTransformMatrix&>(m);
    // A fresh conversion reflects later changes.
    EXPECT_EQ(again.mat[TransformMatrix::kRowOffset][0], 1.0);

    TransformMatrix& writable = m;
    writable.mat[TransformMatrix::kRowOffset][0] = 77;
    // Writes through the host record do not reach the matrix, so the record is a copy.
    EXPECT_EQ(m.GetOffset().x, 1.0);

    const QXTransformMatrix fromHost(writable);
    // Constructing from the record takes its values, including the written 77.
    EXPECT_EQ(fromHost.GetOffset().x, 77.0);
    const QXTransformMatrix copy(fromHost);
    EXPECT_EQ(copy.GetVVector().z, 0.5);
}
} // namespace
