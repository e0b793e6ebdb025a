/*
 * Checks 16-bit ViewRect and ViewPt geometry, conversions from 32-bit HXRect32 and HXPoint32,
 * scaling, variable-size polygon blocks and four-corner rectangles. The cases show ViewRect braces
 * in the order top, left, bottom, right, and ViewPt in the order v, h. HXPoint32 is x, y, so
 * conversion swaps the pair. Results are checked at the 16-bit and 32-bit limits, where some
 * operations wrap, some pin and some report pinning.
 */
#include "Framework/Base/ViewRectFunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace
{
TEST(ViewRect, EdgesAreExclusiveAndWidthsWrapIn16Bits)
{
    const ViewRect r = {0, 0, 10, 10};
    struct Case
    {
        ViewPt pt;
        bool inside;
    } cases[] = {{{0, 0}, false},  {{5, 5}, true},   {{5, 0}, false},
                 {{5, 10}, false}, {{10, 5}, false}, {{1, 9}, true}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(r.PtInRect(c.pt), c.inside) << c.pt.v << "," << c.pt.h;
        EXPECT_EQ(HXPtInViewRect(c.pt, r), c.inside);
    }
    const ViewRect wide = {0, -32768, 5, 32767};
    // 32767 - (-32768) = 65535 wraps to -1 in 16 bits, while Center sums without overflow: (32000
    // + 32767) / 2 = 32383.
    EXPECT_EQ(wide.Width(), -1);
    EXPECT_EQ(wide.Height(), 5);
    EXPECT_EQ((ViewRect{-3, -5, 0, 0}.Center()), (ViewPt{-1, -2})); // truncated towards zero
    EXPECT_EQ((ViewRect{32000, 32000, 32767, 32767}.Center()), (ViewPt{32383, 32383}));

    ViewRect set;
    set.SetRect({8, 2}, {3, 9});
    EXPECT_EQ(set, (ViewRect{3, 2, 8, 9}));
    HXPt2ViewRect({3, 9}, {8, 2}, set);
    EXPECT_EQ(set, (ViewRect{3, 2, 8, 9}));
    SetViewRect(set, 1, 2, 3, 4);
    // SetViewRect takes left, top, right, bottom, so 1, 2, 3, 4 becomes {2, 1, 4, 3}.
    EXPECT_EQ(set, (ViewRect{2, 1, 4, 3}));
    EXPECT_EQ((ViewPt{3, 4}.Magnitude()), 5);
    // 32768 times the square root of 2 is 46340.95, truncated to 46340.
    EXPECT_EQ((ViewPt{-32768, -32768}.Magnitude()), 46340);
}

TEST(ViewRect, IntersectionAndTheOtherFreeFunctions)
{
    ViewRect result = {9, 9, 9, 9};
    // The overlap is the larger top and left and the smaller bottom and right: {5, 0, 10, 7}.
    EXPECT_TRUE(SectViewRect({0, 0, 10, 10}, {5, -5, 20, 7}, result));
    EXPECT_EQ(result, (ViewRect{5, 0, 10, 7}));
    // Touching edges give no overlap, so the result is zeroed and false is returned.
    EXPECT_FALSE(SectViewRect({0, 0, 10, 10}, {10, 0, 20, 10}, result)); // touching only
    EXPECT_EQ(result, (ViewRect{0, 0, 0, 0}));

    UnionViewRect({0, 0, 0, 0}, {5, 5, 8, 8}, result); // an empty rectangle still counts
    EXPECT_EQ(result, (ViewRect{0, 0, 8, 8}));
    EXPECT_TRUE(IsEmptyViewRect({5, 0, 5, 10}));
    EXPECT_FALSE(IsEmptyViewRect({0, 0, 1, 1}));
    EXPECT_TRUE(EqualViewRect({1, 2, 3, 4}, {1, 2, 3, 4}));

    ViewRect inset = {0, -32760, 10, 32760};
    // The third argument insets left and right, the fourth top and bottom: -32760 - 10 pins at
    // -32768 and 32760 + 10 at 32767, while OffsetViewRect below wraps 32767 + 1 to -32768.
    InsetViewRect(inset, -10, 2);
    EXPECT_EQ(inset, (ViewRect{2, -32768, 8, 32767}));
    ViewRect moved = {0, 32767, 1, 32767};
    OffsetViewRect(moved, 1, 1);
    EXPECT_EQ(moved, (ViewRect{1, -32768, 2, -32768})); // not pinned

    int16_t angle = 7;
    EXPECT_EQ(HXPtToAngle({0, 0, 10, 10}, {3, 3}, angle), 0);
    EXPECT_EQ(angle, 0);

    ViewRect swapped = {0x0102, 0, 0, 0};
    // Each field's bytes are swapped: 0x0102 becomes 0x0201.
    swapped.ByteSwap();
    EXPECT_EQ(swapped.top, 0x0201);
}

TEST(ViewConversions, PinInto16Bits)
{
    EXPECT_EQ(HXRect32ToViewRect({-40000, 0, 40000, 70000}), (ViewRect{-32768, 0, 32767, 32767}));
    // Each coordinate is clamped to the 16-bit range: 32768 becomes 32767 and -32769 becomes
    // -32768.
    EXPECT_EQ(HXRect32ToViewRect({-32768, 32767, 32768, -32769}), (ViewRect{-32768, 32767, 32767, -32768}));
    EXPECT_EQ(HXPoint32ToViewPt({7, 3}), (ViewPt{3, 7}));
    EXPECT_EQ(HXPoint32ToViewPt({100000, -100000}), (ViewPt{-32768, 32767}));
}

TEST(ViewConversions, RectVertsKeepTheirCornersAndTheSizeOfFourPoints)
{
    const HXRect32Verts verts(HXRect32{0, 0, 50000, 20});
    const ViewRectVerts v = HXRect32VertsToViewRectVerts(verts);
    // 26 is the HXPoly size for four points, 10 header bytes plus 4 per point, so the corners can
    // be read as a polygon.
    EXPECT_EQ(v.polySize, 26);
    HXPoly asPoly;
    std::memcpy(&asPoly, &v, sizeof asPoly);
    EXPECT_EQ(asPoly.GetNumPts(), 4);
    EXPECT_EQ(v.topRight, (ViewPt{0, 20}));
    EXPECT_EQ(v.bottomRight, (ViewPt{32767, 20}));
    EXPECT_EQ(v.bottomLeft, (ViewPt{32767, 0}));
    // Conversion leaves bounds zeroed; GetBoundingBox works the box out from the corners.
    EXPECT_EQ(v.bounds, (ViewRect{0, 0, 0, 0}));
    ViewRect box;
    v.GetBoundingBox(box);
    EXPECT_EQ(box, (ViewRect{0, 0, 32767, 20}));
    EXPECT_TRUE(v.IsNotRotatedMuch());

    const HXRect32Verts back(v);
    EXPECT_EQ(back.bottomRight, (HXPoint32{20, 32767}));
    EXPECT_TRUE(back.IsNotRotatedMuch());
    HXRect32 bounds;
    back.GetBoundingBox(bounds);
    EXPECT_EQ(bounds, (HXRect32{0, 0, 32767, 20}));
}

TEST(Scaling, RoundsOrTruncatesAndReportsPinning)
{
    struct Case
    {
        HXPoint32 pt;
        double scale;
        bool withOrigin;
        HXPoint32 rounded, truncated;
        bool fits;
    } cases[] = {
        {{3, -3}, 0.5, false, {2, -1}, {1, -1}, true},
        {{3, -3}, 0.5, true, {7, 4}, {6, 3}, true}, // about (10, 10)
        {{2000000000, -2000000000}, 2, false, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MIN}, false},
        {{5, 5}, std::numeric_limits<double>::quiet_NaN(), false, {0, 0}, {0, 0}, false},
    };
    const HXPoint32 origin = {10, 10};
    for (const Case& c : cases)
    {
        HXPoint32 r = c.pt, t = c.pt;
        EXPECT_EQ(r.ScaleRound(c.scale, c.withOrigin ? &origin : nullptr), c.fits);
        EXPECT_EQ(t.ScaleTrunc(c.scale, c.withOrigin ? &origin : nullptr), c.fits);
        EXPECT_EQ(r, c.rounded) << c.pt.x;
        EXPECT_EQ(t, c.truncated) << c.pt.x;
    }

    HXRect32 rect = {-3, 3, 5, 7};
    EXPECT_TRUE(rect.ScaleRound(0.5));
    EXPECT_EQ(rect, (HXRect32{-1, 2, 3, 4}));
    rect = {0, 0, 10, 2000000000};
    EXPECT_FALSE(rect.ScaleTrunc(2));
    EXPECT_EQ(rect, (HXRect32{0, 0, 20, INT32_MAX}));

    HXRect32Verts verts(HXRect32{0, 0, 10, 10});
    EXPECT_TRUE(verts.ScaleTrunc(0.25));
    EXPECT_EQ(verts.bottomRight, (HXPoint32{2, 2}));
    EXPECT_FALSE(verts.ScaleRound(1e10));
}

TEST(HXRect32, IntersectsOnlyWithOverlap)
{
    HXRect32 r = {0, 0, 10, 10};
    EXPECT_TRUE(r.Intersects({5, 5, 15, 15}));
    EXPECT_EQ(r.Intersection({5, -5, 15, 8}), (HXRect32{5, 0, 10, 8}));
    // Intersects needs a positive-area overlap, so a shared edge or an empty rectangle doesn't
    // count, and Intersect with a touching rectangle zeroes the result.
    EXPECT_FALSE(r.Intersects({10, 0, 20, 10}));
    EXPECT_FALSE(r.Intersects({2, 2, 2, 8})); // an empty rectangle
    r.Intersect({10, 0, 20, 10});
    EXPECT_EQ(r, (HXRect32{0, 0, 0, 0}));
}

TEST(ViewRectVerts, OutSetGrowsAlongItsOwnSides)
{
    ViewRectVerts v{};
    v.topLeft = {0, 0};
    v.topRight = {0, 10};
    v.bottomRight = {10, 10};
    v.bottomLeft = {10, 0};
    // Each corner moves outward by 2 along both sides that meet at it.
    v.OutSet(2);
    EXPECT_EQ(v.topLeft, (ViewPt{-2, -2}));
    EXPECT_EQ(v.topRight, (ViewPt{-2, 12}));
    EXPECT_EQ(v.bottomRight, (ViewPt{12, 12}));
    EXPECT_EQ(v.bottomLeft, (ViewPt{12, -2}));

    ViewRectVerts diamond{}; // a square turned 45 degrees
    diamond.topLeft = {0, 10};
    diamond.topRight = {10, 20};
    diamond.bottomRight = {20, 10};
    diamond.bottomLeft = {10, 0};
    EXPECT_FALSE(diamond.IsNotRotatedMuch());
    diamond.OutSet(10);
    ViewRect box;
    diamond.GetBoundingBox(box);
    // Only the growth past the original 0..20 box is checked, not exact corner values.
    EXPECT_LT(box.top, -3);
    EXPECT_GT(box.right, 23);
}

TEST(Polygons, SizesPointsAndBounds)
{
    // HXPoly::CalcSize(n) is 10 + 4n, and the first point's v value sits at byte 10.
    EXPECT_EQ(HXPoly::CalcSize(5), 30);
    std::vector<unsigned char> block(HXPoly::CalcSize(5));
    auto* poly = reinterpret_cast<HXPoly*>(block.data());
    poly->polySize = 30;
    EXPECT_EQ(poly->GetNumPts(), 5);
    const ViewPt points[5] = {{3, 4}, {-2, 8}, {7, 1}, {0, 0}, {5, -6}};
    for (int16_t i = 0; i < 5; ++i)
        poly->SetPoint(i, points[i]);
    poly->CalcBBox();
    EXPECT_EQ(poly->bounds, (ViewRect{-2, -6, 7, 8}));
    int16_t firstV;
    std::memcpy(&firstV, block.data() + 10, 2);
    EXPECT_EQ(firstV, 3);
    // A size of only the 10-byte header counts no points, and CalcBBox then zeroes bounds.
    poly->polySize = 10;
    poly->CalcBBox();
    EXPECT_EQ(poly->bounds, (ViewRect{0, 0, 0, 0}));
    poly->polySize = 0; // a broken size counts no points
    EXPECT_EQ(poly->GetNumPts(), 0);

    // XPoly::CalcSize(n) is 36 + 16n, and point i starts at byte 36 + 16i with x as its first
    // double. A polySize smaller than the header counts no points.
    EXPECT_EQ(XPoly::CalcSize(2), 68u);
    std::vector<unsigned char> xblock(XPoly::CalcSize(2));
    auto* xpoly = reinterpret_cast<XPoly*>(xblock.data());
    xpoly->polySize = XPoly::CalcSize(2);
    EXPECT_EQ(xpoly->GetNumPts(), 2u);
    xpoly->SetPoint(1, {3, 4});
    double x;
    std::memcpy(&x, xblock.data() + 36 + 16, 8);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(xpoly->GetPoint(1).Magnitude(), 5);
    xpoly->polySize = 20;
    EXPECT_EQ(xpoly->GetNumPts(), 0u);
}
} // namespace
