/*
 * Tests for the world-geometry records and helpers. They pin the byte layout the host reads and
 * the near-equality rules: absolute near zero, relative elsewhere, and modulo 2π for angles. They
 * also cover normalising, byte swapping, cube union, the transform matrix's identity, compare and
 * orthogonality checks, and moving rays. The rest treats WorldRectVerts: corners from a rectangle,
 * empty and degenerate cases, transforms, union and outset. The brace order of the records, read
 * from the layout test, is WorldPt {y, x} and WorldRect {top, left, bottom, right}, so {10, 0, 0,
 * 20} spans x 0..20 and y 0..10.
 */
#include "WorldGeometry.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <limits>

namespace
{
// Quiet NaN, used to show that an unordered value never counts as nearly equal.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Builds corner records from a braced rectangle through Set, so each test can write the rectangle
// inline.
WorldRectVerts Verts(const WorldRect& r)
{
    WorldRectVerts v;
    v.Set(r);
    return v;
}

// Takes x before y, unlike WorldPt's own brace order. The 1e-12 tolerance absorbs rounding from
// normalising and rotating.
void ExpectPt(const WorldPt& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
}

// WorldPt stores y before x at 8-byte steps, and WorldRect's bottom is its third double.
// WorldRectVerts puts two 16-byte points before bottomLeft.
TEST(WorldGeometryLayout, FieldsSitWhereTheHostReadsThem)
{
    EXPECT_EQ(offsetof(WorldPt, y), 0u);
    EXPECT_EQ(offsetof(WorldPt, x), 8u);
    EXPECT_EQ(offsetof(WorldRect, bottom), 16u);
    EXPECT_EQ(offsetof(_WorldCube, minX), 24u);
    EXPECT_EQ(offsetof(Axis, k), 24u);
    EXPECT_EQ(offsetof(Axis, j), 72u);
    EXPECT_EQ(offsetof(WorldRectVerts, bottomLeft), 32u);
    EXPECT_DOUBLE_EQ(kWorldCoordBumpEpsilon, 1e-11);
    // EXPECT_EQ rather than a tolerance: the epsilon must be exactly this literal.
    EXPECT_EQ(kNearlyEqualEpsilonForWorldCoords, 1e-13);
    EXPECT_TRUE(kEmptyWorldRect.IsEmpty());
}

// Worked cases: 1e-14 against 0 passes on the absolute test. 1e6 against 1e6·(1+1e-14) differs by
// 1e-8, far above 1e-13, yet passes because the relative difference is 1e-14. At 1e-12 relative it
// fails. NaN never equals anything, even itself.
TEST(NearlyEqualRule, AbsoluteNearZeroRelativeElsewhere)
{
    struct Case
    {
        double a, b, eps;
        bool equal;
    } cases[] = {
        {1e-14, 0, 1e-13, true},
        {2e-13, 0, 1e-13, false},
        {1e6, 1e6 * (1 + 1e-14), 1e-13, true},
        {1e6, 1e6 * (1 + 1e-12), 1e-13, false},
        {1e-14, -5e-14, 1e-13, true},
        {1.0, 1.0 + 5e-7, 1e-6, true},
        {kNaN, kNaN, 1e-13, false},
        {-3, 3, 1e-13, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DoublesAreNearlyEqual(c.a, c.b, c.eps), c.equal) << c.a << " vs " << c.b;

    // WorldPt equality follows the same rule per coordinate, so a y of 1e-14 matches 0.
    EXPECT_EQ((WorldPt{1e-14, 0}), (WorldPt{0, 0}));
    EXPECT_EQ((WorldPt{1e6, 0}), (WorldPt{1e6 * (1 + 1e-14), 0}));
    EXPECT_NE((WorldPt{1, 0}), (WorldPt{0, 1}));
}

TEST(RadiansAreNearlyEqual, ComparesOnTheCircleAndStaysQuickForHugeValues)
{
    EXPECT_TRUE(RadiansAreNearlyEqual(0, kTwoPi));
    EXPECT_TRUE(RadiansAreNearlyEqual(-1e-9, 0));
    EXPECT_TRUE(RadiansAreNearlyEqual(-PI, PI));
    EXPECT_TRUE(RadiansAreNearlyEqual(kTwoPi * 1e6 + 0.5, 0.5));
    EXPECT_FALSE(RadiansAreNearlyEqual(0.5, 0.6));
    EXPECT_FALSE(RadiansAreNearlyEqual(kNaN, 0));
    // An infinite angle has no place on the circle and matches nothing.
    EXPECT_FALSE(RadiansAreNearlyEqual(0, std::numeric_limits<double>::infinity()));
    // Normalising by repeated 2π steps would never finish here.
    EXPECT_TRUE(RadiansAreNearlyEqual(1e300, 1e300));
    // Holds for negative magnitudes as well.
    EXPECT_TRUE(RadiansAreNearlyEqual(-1e300, -1e300));
}

// With the braces read as {y, x}, the point has x 3 and y 4, and length 5 gives (0.6, 0.8). A
// length within the near-zero epsilon is left as it is rather than divided.
TEST(WorldPoints, NormaliseOnlyWhatHasALength)
{
    WorldPt p = {4, 3};
    p.Normalize();
    ExpectPt(p, 0.6, 0.8);
    WorldPt tiny = {1e-14, 0};
    tiny.Normalize();
    EXPECT_EQ(tiny.y, 1e-14);

    // WorldPt3 braces are {x, y, z}, as the Abs case below shows. The z of 1e-14 counts as zero,
    // so Normal returns it unchanged.
    WorldPt3 v = {0, 0, 1e-14};
    EXPECT_TRUE(v.IsZero());
    EXPECT_EQ(v.Normal().z, 1e-14);
    EXPECT_TRUE((WorldPt3{0, 3, 4}.Normal().IsNormalized()));
    // IsNormalized tolerates a length error of 4e-7 but not 0.01.
    EXPECT_TRUE((WorldPt3{0, 0, 1 + 4e-7}.IsNormalized()));
    EXPECT_FALSE((WorldPt3{0, 0, 1.01}.IsNormalized()));
    const WorldPt3 a = WorldPt3{-1, 2, -3}.Abs();
    EXPECT_EQ(a.x, 1);
    EXPECT_EQ(a.z, 3);
}

// Compares raw bytes, so the check covers bit patterns and not values. A second swap must restore
// the record exactly.
TEST(WorldPoints, ByteSwapReversesEachDouble)
{
    WorldPt3 p = {1.5, -2, 1e100};
    WorldPt3 swapped = p;
    swapped.ByteSwap();
    unsigned char before[8], after[8];
    std::memcpy(before, &p.y, 8);
    std::memcpy(after, &swapped.y, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(before[i], after[7 - i]);
    swapped.ByteSwap();
    EXPECT_EQ(std::memcmp(&p, &swapped, sizeof p), 0);

    TransformMatrix m = kIdentityTransform;
    m.ByteSwap();
    m.ByteSwap();
    EXPECT_TRUE(m.IsIdentity());
}

// The two-corner constructor sorts each axis into min and max: x 1 and 3 give minX 1, maxX 3; y 5
// and 0 give minY 0.
TEST(WorldCube, UnionSkipsAnEmptyCube)
{
    const WorldCube valid({1, 5, 2}, {3, 0, -2});
    EXPECT_EQ(valid.maxX, 3);
    EXPECT_EQ(valid.minY, 0);
    WorldCube empty = valid;
    // minX above maxX (10 > 3) marks the cube empty.
    empty.minX = 10;
    ASSERT_TRUE(empty.IsEmpty());
    // Union ignores an empty operand in either order, so the result is the valid cube.
    EXPECT_EQ(empty.Union(valid).minX, 1);
    EXPECT_EQ(valid.Union(empty).minX, 1);
    const WorldCube both = valid.Union(WorldCube({-1, 9, 0}, {0, 9, 0}));
    EXPECT_EQ(both.minX, -1);
    EXPECT_EQ(both.maxY, 9);
}

// IsIdentity is exact: even 1e-300 off the diagonal fails it.
TEST(TransformMatrixRecord, IdentityIsExactAndCompareFindsTheFirstDifference)
{
    TransformMatrix m;
    m.SetToIdentity();
    EXPECT_TRUE(m.IsIdentity());
    m.mat[1][0] = 1e-300;
    EXPECT_FALSE(m.IsIdentity());
    // Compare walks the elements in order and returns the sign of the first difference: 1e-300
    // above 0 gives 1, and the reverse gives -1.
    EXPECT_EQ(m.Compare(kIdentityTransform), 1);
    EXPECT_EQ(kIdentityTransform.Compare(m), -1);
    m.mat[0][0] = kNaN; // unordered counts as equal, so the later difference decides
    EXPECT_EQ(m.Compare(kIdentityTransform), 1);
    EXPECT_EQ(kIdentityTransform.Compare(kIdentityTransform), 0);

    // The wider matrix's identity also sets the fourth column, giving 1 in [3][3] and 0 elsewhere
    // on row 3.
    TransformXMatrix x;
    x.SetToIdentity();
    EXPECT_EQ(x.mat[3][3], 1);
    EXPECT_EQ(x.mat[3][0], 0);
}

// Rows i, j and k must be unit length with determinant ±1. Row 3 holds the offset.
TEST(TransformMatrixRecord, OrthogonalNeedsUnitRowsAndUnitDeterminant)
{
    TransformMatrix m = kIdentityTransform;
    m.mat[3][0] = 50; // the offset plays no part
    EXPECT_TRUE(m.IsOrthogonal());
    m.mat[0][0] = -1; // a mirror is orthogonal too
    EXPECT_TRUE(m.IsOrthogonal());
    m.mat[0][0] = 2;
    EXPECT_FALSE(m.IsOrthogonal());
    TransformMatrix sheared = kIdentityTransform;
    // A unit row j at 45° to row i keeps unit length but is not perpendicular to it.
    sheared.SetRow(TransformMatrix::kRowJ, WorldPt3{1, 1, 0}.Normal());
    EXPECT_FALSE(sheared.IsOrthogonal());
}

// Rows i (0,1,0), j (-1,0,0), offset (10,20,30). The origin (1,0,0) becomes 1·row i plus offset =
// (10,21,30). The direction becomes row i, (0,1,0), with no offset.
TEST(RayRecord, MovesItsOriginAsAPointAndItsDirectionAsAVector)
{
    TransformMatrix m = kIdentityTransform;
    m.SetRow(TransformMatrix::kRowI, {0, 1, 0});
    m.SetRow(TransformMatrix::kRowJ, {-1, 0, 0});
    m.SetRow(TransformMatrix::kRowOffset, {10, 20, 30});
    Ray ray = {{1, 0, 0}, {1, 0, 0}};
    ray.Transform(m);
    EXPECT_DOUBLE_EQ(ray.origin.x, 10);
    EXPECT_DOUBLE_EQ(ray.origin.y, 21);
    EXPECT_DOUBLE_EQ(ray.origin.z, 30);
    EXPECT_DOUBLE_EQ(ray.direction.y, 1);
    EXPECT_DOUBLE_EQ(ray.direction.x, 0);
    // The inverse undoes both parts and returns the ray to its start.
    ray.InverseTransform(m);
    EXPECT_DOUBLE_EQ(ray.origin.x, 1);
    EXPECT_DOUBLE_EQ(ray.origin.y, 0);
    EXPECT_DOUBLE_EQ(ray.direction.x, 1);
}

// Each operation below must keep an empty record empty rather than make corners out of it.
TEST(WorldRectVerts, AnEmptyRectangleStaysEmpty)
{
    WorldRectVerts v = Verts({0, 0, 5, 10}); // bottom above top
    EXPECT_TRUE(v.IsEmpty());
    WorldRect box = {1, 2, 3, 4};
    v.GetBoundingBox(box);
    // The bounding box of an empty record is byte for byte kEmptyWorldRect, whatever the output
    // held before.
    EXPECT_EQ(std::memcmp(&box, &kEmptyWorldRect, sizeof box), 0);
    TransformMatrix m = kIdentityTransform;
    m.mat[3][0] = 5;
    v.Transform(m);
    v.InverseTransform(m);
    v.Offset({1, 1});
    v *= 2;
    v.Outset(1, 1);
    EXPECT_TRUE(v.IsEmpty());
    EXPECT_FALSE(v.IsAPoint());
    EXPECT_FALSE(v.IsFlipped());

    // Rotating an empty source leaves the output record untouched, so its earlier corner x of 10
    // survives.
    WorldRectVerts kept = Verts({10, 0, 0, 10});
    RotateWorldRect(m, {0, 0, 5, 10}, kept);
    EXPECT_EQ(kept.topRight.x, 10);
}

// Corners follow from top 10, left 0, bottom 0, right 20.
TEST(WorldRectVerts, SetsCornersAndBoundsFromARectangle)
{
    const WorldRectVerts v = Verts({10, 0, 0, 20});
    ExpectPt(v.topLeft, 0, 10);
    ExpectPt(v.topRight, 20, 10);
    ExpectPt(v.bottomLeft, 0, 0);
    ExpectPt(v.bottomRight, 20, 0);
    EXPECT_FALSE(v.IsFlipped());
    WorldRect box;
    v.GetBoundingBox(box);
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.right, 20);
    // A zero-size rectangle gives four equal corners, which IsAPoint reports.
    EXPECT_TRUE(Verts({3, 4, 3, 4}).IsAPoint());

    // Swapping the left and right corners reverses the winding, which IsFlipped detects.
    WorldRectVerts mirrored = v;
    std::swap(mirrored.topLeft, mirrored.topRight);
    std::swap(mirrored.bottomLeft, mirrored.bottomRight);
    EXPECT_TRUE(mirrored.IsFlipped());
}

// Row i (0,1), row j (-1,0), offset (100,0). The corner (20,10) maps to 20·(0,1) + 10·(-1,0) +
// (100,0) = (90,20), and (0,0) maps to the offset.
TEST(WorldRectVerts, TransformsByTheTwoDimensionalPart)
{
    TransformMatrix quarter = kIdentityTransform; // a quarter turn counter-clockwise, moved by (100, 0)
    quarter.mat[0][0] = 0;
    quarter.mat[0][1] = 1;
    quarter.mat[1][0] = -1;
    quarter.mat[1][1] = 0;
    quarter.mat[3][0] = 100;
    WorldRectVerts v = Verts({10, 0, 0, 20});
    v.Transform(quarter);
    ExpectPt(v.topRight, 90, 20);
    ExpectPt(v.bottomLeft, 100, 0);
    WorldRectVerts rotated;
    RotateWorldRect(quarter, {10, 0, 0, 20}, rotated);
    ExpectPt(rotated.topRight, 90, 20);
    // InverseTransform takes the corner back to (20,10).
    v.InverseTransform(quarter);
    ExpectPt(v.topRight, 20, 10);

    WorldRectVerts r;
    r.SetRotatedRect({0, 0}, {10, 10}, quarter); // the bottom side runs along row i, not the offset
    // The offset is ignored, so bottomLeft stays at the first point. bottomRight lies along row
    // i's direction (0,1), and topLeft completes the rectangle across the diagonal to (10,10).
    ExpectPt(r.bottomLeft, 0, 0);
    ExpectPt(r.topRight, 10, 10);
    ExpectPt(r.bottomRight, 0, 10);
    ExpectPt(r.topLeft, 10, 0);
}

// Union with an empty operand returns the other record byte for byte, in either order.
TEST(WorldRectVerts, UnionKeepsTheOrientationOfTheFirst)
{
    const WorldRectVerts v = Verts({10, 0, 0, 10});
    WorldRectVerts empty;
    empty.MakeEmpty();
    const WorldRectVerts fromEmpty = empty.Union(v);
    const WorldRectVerts toEmpty = v.Union(empty);
    EXPECT_EQ(std::memcmp(&v, &fromEmpty, sizeof v), 0);
    EXPECT_EQ(std::memcmp(&v, &toEmpty, sizeof v), 0);

    // Adding the point (5,20) raises the top to 20 and keeps the corners axis-aligned like the
    // first operand.
    WorldRectVerts above = v.Union(Verts({20, 5, 20, 5}));
    ExpectPt(above.topLeft, 0, 20);
    ExpectPt(above.topRight, 10, 20);
    ExpectPt(above.bottomLeft, 0, 0);
    ExpectPt(above.bottomRight, 10, 0);

    WorldRectVerts united = v;
    // Unite changes the record in place. The rectangle -5..5 on both axes widens the box to
    // -5..10.
    united.Unite(Verts({5, -5, -5, 5}));
    WorldRect box;
    united.GetBoundingBox(box);
    EXPECT_EQ(box.left, -5);
    EXPECT_EQ(box.bottom, -5);
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.right, 10);
}

// Outset(1, 2) moves top and bottom out by 1 and left and right by 2: top 10→11, bottom 0→-1, left
// 0→-2, right 20→22.
TEST(WorldRectVerts, OutsetGrowsOnTheRectanglesOwnAxes)
{
    WorldRectVerts v = Verts({10, 0, 0, 20});
    v.Outset(1, 2);
    ExpectPt(v.topLeft, -2, 11);
    ExpectPt(v.topRight, 22, 11);
    ExpectPt(v.bottomLeft, -2, -1);
    ExpectPt(v.bottomRight, 22, -1);

    struct Case
    {
        const char* name;
        WorldRect rect;
    } degenerate[] = {{"point", {5, 5, 5, 5}}, {"flat", {5, 0, 5, 10}}, {"thin", {10, 5, 0, 5}}};
    // A point, a zero-height and a zero-width rectangle must also grow by 2 in height and 4 in
    // width, without flipping.
    for (const Case& c : degenerate)
    {
        WorldRectVerts d = Verts(c.rect);
        d.Outset(1, 2);
        WorldRect box;
        d.GetBoundingBox(box);
        EXPECT_FALSE(d.IsFlipped()) << c.name;
        EXPECT_DOUBLE_EQ(box.top - box.bottom, c.rect.top - c.rect.bottom + 2) << c.name;
        EXPECT_DOUBLE_EQ(box.right - box.left, c.rect.right - c.rect.left + 4) << c.name;
    }
}
} // namespace
