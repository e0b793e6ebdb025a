// Screen (pixel) geometry records of the host interface: 16-bit points and
// rectangles in the classic screen layout, 32-bit ones, rotated screen
// rectangles and polygons. y grows downwards. Field order and widths are the
// host's. Note the two point orders: ViewPt holds v first, HXPoint32 x first.
#pragma once

#include "ByteSwap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// A value clamped into the 16-bit range.
inline int16_t PinToInt16(int64_t value)
{
    // Any value outside the 16-bit range becomes the nearest end: 40000 gives 32767 and -40000
    // gives -32768.
    return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

// The points of a polygon follow its record in the same host block, at a fixed
// byte offset and possibly unaligned: they are copied in and out, never overlaid.
template <class Point> Point ReadTrailingPoint(const void* record, size_t offset, size_t index)
{
    // The point's bytes start at offset + index × sizeof(Point). For an HXPoly, point 2 starts at
    // 10 + 2 × 4 = 18. memcpy reads it whatever the alignment. The caller keeps index below the
    // point count.
    Point pt;
    std::memcpy(&pt, static_cast<const unsigned char*>(record) + offset + index * sizeof(Point), sizeof pt);
    return pt;
}

template <class Point> void WriteTrailingPoint(void* record, size_t offset, size_t index, const Point& pt)
{
    std::memcpy(static_cast<unsigned char*>(record) + offset + index * sizeof(Point), &pt, sizeof pt);
}

struct ViewPt
{
    int16_t v;
    int16_t h;

    friend bool operator==(const ViewPt&, const ViewPt&) = default;
    // Unsigned 32-bit squares: (-32768, -32768) reaches 2^31. The length of such
    // a point does not fit 16 bits either.
    int32_t Magnitude() const
    {
        const uint32_t squares = uint32_t(int32_t{v} * v) + uint32_t(int32_t{h} * h);
        // The cast truncates: (3, 4) gives 5, and (1, 1) gives 1, not 1.41.
        return static_cast<int32_t>(std::sqrt(static_cast<double>(squares)));
    }
    void ByteSwap() { ByteSwapEach(v, h); }
};
static_assert(sizeof(ViewPt) == 4);

// Empty when top >= bottom or left >= right.
struct ViewRect
{
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;

    friend bool operator==(const ViewRect&, const ViewRect&) = default;
    void SetRect(const ViewPt& p1, const ViewPt& p2)
    {
        // The corners can come in any order. p1 = (v 10, h 20) and p2 = (v 5, h 3) give top 5,
        // left 3, bottom 10, right 20.
        left = std::min(p1.h, p2.h);
        right = std::max(p1.h, p2.h);
        top = std::min(p1.v, p2.v);
        bottom = std::max(p1.v, p2.v);
    }
    // 16-bit results: a rectangle wider than 32767 wraps.
    int16_t Width() const { return static_cast<int16_t>(right - left); }
    int16_t Height() const { return static_cast<int16_t>(bottom - top); }
    ViewPt Center() const
    {
        // The sums are taken in 32 bits, so 30000 + 30000 does not wrap. The division truncates
        // towards zero: top -3 and bottom 0 give -1.
        return {static_cast<int16_t>((int32_t{top} + bottom) / 2),
                static_cast<int16_t>((int32_t{left} + right) / 2)};
    }
    bool IsEmpty() const { return top >= bottom || left >= right; }
    bool Intersect(const ViewRect& other, ViewRect& result) const
    {
        // The overlap test is strict, so rectangles that only share an edge do not intersect.
        if (top < other.bottom && bottom > other.top && left < other.right && right > other.left)
        {
            result = {std::max(top, other.top), std::max(left, other.left), std::min(bottom, other.bottom),
                      std::min(right, other.right)};
            if (result.top <= result.bottom && result.left <= result.right) return true;
        }
        // Without an overlap, result becomes the zero rectangle, which IsEmpty reports as empty.
        result = {0, 0, 0, 0};
        return false;
    }
    // Every edge is exclusive.
    bool PtInRect(const ViewPt& pt) const
    {
        // In {0, 0, 10, 10}, the point (v 0, h 5) lies on the top edge and so is outside.
        return left < pt.h && pt.h < right && top < pt.v && pt.v < bottom;
    }
    void ByteSwap() { ByteSwapEach(top, left, bottom, right); }
};
static_assert(sizeof(ViewRect) == 8);

struct PagePt
{
    double x;
    double y;

    void ByteSwap() { ByteSwapEach(x, y); }
};
static_assert(sizeof(PagePt) == 16);

struct XViewPt
{
    double x;
    double y;

    double Magnitude() const { return std::sqrt(x * x + y * y); }
};
static_assert(sizeof(XViewPt) == 16);

struct HXPoint32
{
    int32_t x;
    int32_t y;

    friend bool operator==(const HXPoint32&, const HXPoint32&) = default;

    // Scaled about origin (or about 0 without one), rounded half up. True when
    // neither coordinate had to be pinned into 32 bits.
    bool ScaleRound(double scale, const HXPoint32* origin = nullptr)
    {
        // floor(d + 0.5) rounds halves upwards: 2.5 gives 3 and -2.5 gives -2.
        return Scale(scale, origin, [](double d) { return std::floor(d + 0.5); });
    }
    // The same, truncated towards zero.
    bool ScaleTrunc(double scale, const HXPoint32* origin = nullptr)
    {
        // -2.7 gives -2 and 2.7 gives 2.
        return Scale(scale, origin, [](double d) { return std::trunc(d); });
    }

private:
    template <class Round> bool Scale(double scale, const HXPoint32* origin, Round round)
    {
        const auto scaled = [&](int32_t& c, int32_t o)
        {
            // With an origin, the distance from it is scaled. For c = 10, o = 4 and scale 2 the
            // result is 4 + 6 × 2 = 16. Without one, c × scale.
            const double value =
                round(origin != nullptr ? o + (static_cast<double>(c) - o) * scale : c * scale);
            // A NaN fails both range comparisons, reaches the isnan branch and becomes 0.
            if (value > 2147483647.0)
                c = INT32_MAX;
            else if (value < -2147483648.0)
                c = INT32_MIN;
            else if (std::isnan(value))
                c = 0;
            else
                c = static_cast<int32_t>(value);
            // This is true only when no pinning happened. A pinned or NaN value differs from c, so
            // the coordinate reports that it did not fit.
            return static_cast<double>(c) == value;
        };
        // Both results are stored before they are combined, so y is scaled even when x did not
        // fit.
        const bool xFits = scaled(x, origin != nullptr ? origin->x : 0);
        const bool yFits = scaled(y, origin != nullptr ? origin->y : 0);
        return xFits && yFits;
    }
};
static_assert(sizeof(HXPoint32) == 8);

struct HXRect32
{
    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;

    friend bool operator==(const HXRect32&, const HXRect32&) = default;
    bool Intersects(const HXRect32& other) const
    {
        // An empty rectangle on either side never intersects. As in ViewRect, a shared edge alone
        // does not count.
        return top < bottom && left < right && other.top < other.bottom && other.left < other.right &&
               top < other.bottom && left < other.right && bottom > other.top && right > other.left;
    }
    void Intersect(const HXRect32& other)
    {
        // Without an overlap, the rectangle becomes {0, 0, 0, 0}.
        if (Intersects(other))
            *this = {std::max(top, other.top), std::max(left, other.left), std::min(bottom, other.bottom),
                     std::min(right, other.right)};
        else
            *this = {0, 0, 0, 0};
    }
    HXRect32 Intersection(const HXRect32& other) const
    {
        HXRect32 copy = *this;
        copy.Intersect(other);
        return copy;
    }
    bool ScaleRound(double scale, const HXPoint32* origin = nullptr)
    {
        return ScaleCorners(scale, origin, &HXPoint32::ScaleRound);
    }
    bool ScaleTrunc(double scale, const HXPoint32* origin = nullptr)
    {
        return ScaleCorners(scale, origin, &HXPoint32::ScaleTrunc);
    }

private:
    bool ScaleCorners(double scale, const HXPoint32* origin, bool (HXPoint32::*how)(double, const HXPoint32*))
    {
        // HXPoint32 stores x first, so each corner is built as {left, top} or {right, bottom}. The
        // assignment below maps it back to the rectangle's order.
        HXPoint32 topLeft = {left, top}, bottomRight = {right, bottom};
        // Both corners are scaled before their results are combined, so the second corner is
        // scaled even when the first did not fit.
        const bool first = (topLeft.*how)(scale, origin);
        const bool second = (bottomRight.*how)(scale, origin);
        *this = {topLeft.y, topLeft.x, bottomRight.y, bottomRight.x};
        return first && second;
    }
};
static_assert(sizeof(HXRect32) == 16);

// A polygon of 16-bit points as the host lays it out: its size in bytes and its
// bounds, then the points.
struct HXPoly
{
    int16_t polySize;
    ViewRect bounds;

    // polySize takes 2 bytes and bounds 8, so the points start at byte 10. The static_assert after
    // the struct holds this.
    static constexpr size_t kPointsOffset = 10;

    // Three points give 3 × 4 + 10 = 22. Counts above 8189 give a size beyond the 16-bit range.
    static int16_t CalcSize(int16_t count) { return static_cast<int16_t>(count * 4 + kPointsOffset); }
    int16_t GetNumPts() const
    {
        // The count is (size − 10) / 4, and leftover bytes are dropped: 22 and 25 both give 3. A
        // size of 10 or less, negative included, gives 0.
        return polySize > int16_t{kPointsOffset} ? (polySize - kPointsOffset) / 4 : 0;
    }
    ViewPt GetPoint(int16_t index) const { return ReadTrailingPoint<ViewPt>(this, kPointsOffset, index); }
    void SetPoint(int16_t index, const ViewPt& pt) { WriteTrailingPoint(this, kPointsOffset, index, pt); }
    // The bounds hold the extreme coordinates themselves, so a single point gives top == bottom,
    // which ViewRect::IsEmpty calls empty.
    void CalcBBox()
    {
        const int16_t count = GetNumPts();
        if (count == 0)
        {
            bounds = {0, 0, 0, 0};
            return;
        }
        // The bounds start at the first point rather than at zero, so a polygon away from the
        // origin does not stretch its bounds to (0, 0).
        const ViewPt first = GetPoint(0);
        bounds = {first.v, first.h, first.v, first.h};
        for (int16_t i = 1; i < count; ++i)
        {
            const ViewPt pt = GetPoint(i);
            bounds.top = std::min(bounds.top, pt.v);
            bounds.left = std::min(bounds.left, pt.h);
            bounds.bottom = std::max(bounds.bottom, pt.v);
            bounds.right = std::max(bounds.right, pt.h);
        }
    }
};
static_assert(sizeof(HXPoly) == HXPoly::kPointsOffset);
static_assert(offsetof(HXPoly, bounds) == 2);

// A rotated screen rectangle, laid out as an HXPoly of its four corners.
struct ViewRectVerts
{
    int16_t polySize;
    ViewRect bounds;
    ViewPt topLeft;
    ViewPt topRight;
    ViewPt bottomRight;
    ViewPt bottomLeft;

    void GetBoundingBox(ViewRect& rect) const
    {
        rect.top = std::min({topLeft.v, topRight.v, bottomRight.v, bottomLeft.v});
        rect.left = std::min({topLeft.h, topRight.h, bottomRight.h, bottomLeft.h});
        rect.bottom = std::max({topLeft.v, topRight.v, bottomRight.v, bottomLeft.v});
        rect.right = std::max({topLeft.h, topRight.h, bottomRight.h, bottomLeft.h});
    }
    // This is true only for an exactly axis-aligned rectangle with a level top, an upright left
    // side and positive height and width. bottomRight is not consulted.
    bool IsNotRotatedMuch() const
    {
        return topLeft.v == topRight.v && topLeft.h == bottomLeft.h && topLeft.v < bottomLeft.v &&
               topLeft.h < topRight.h;
    }
    // Grows the rectangle by d on every side, along its own (possibly rotated)
    // sides: first across the top and bottom, then across the left and right.
    void OutSet(int16_t d)
    {
        // This returns a step of d along from→to. Each component is floored, so negative fractions
        // move away from zero. For d = 1, dv = -3 and dh = 4 (length 5), the step is (-1, 0). A
        // length below 1 counts as 1, so coinciding points give a zero step instead of a division
        // by zero.
        const auto offsetAlong = [d](const ViewPt& from, const ViewPt& to)
        {
            const double dv = int32_t{to.v} - from.v, dh = int32_t{to.h} - from.h;
            const double length = std::max(1.0, std::sqrt(dv * dv + dh * dh));
            return ViewPt{static_cast<int16_t>(std::floor(d * dv / length)),
                          static_cast<int16_t>(std::floor(d * dh / length))};
        };
        const auto move = [](ViewPt& p, const ViewPt& by, int sign)
        {
            // The sums are cast back to 16 bits and wrap beyond the int16 range.
            p.v = static_cast<int16_t>(p.v + sign * by.v);
            p.h = static_cast<int16_t>(p.h + sign * by.h);
        };
        // The up step is taken from the left side. Both top corners then move by the same step, so
        // the top side keeps the direction used for the leftward step.
        const ViewPt up = offsetAlong(bottomLeft, topLeft);
        move(topLeft, up, 1);
        move(topRight, up, 1);
        move(bottomRight, up, -1);
        move(bottomLeft, up, -1);
        const ViewPt leftwards = offsetAlong(topRight, topLeft);
        move(topLeft, leftwards, 1);
        move(bottomLeft, leftwards, 1);
        move(topRight, leftwards, -1);
        move(bottomRight, leftwards, -1);
    }
};
static_assert(sizeof(ViewRectVerts) == 26);
static_assert(offsetof(ViewRectVerts, topLeft) == HXPoly::kPointsOffset);

struct HXRect32Verts
{
    HXPoint32 topLeft;
    HXPoint32 topRight;
    HXPoint32 bottomRight;
    HXPoint32 bottomLeft;

    HXRect32Verts() = default;
    // Each corner takes its x from left or right and its y from top or bottom.
    explicit HXRect32Verts(const HXRect32& r)
        : topLeft{r.left, r.top}, topRight{r.right, r.top}, bottomRight{r.right, r.bottom}, bottomLeft{
                                                                                                r.left,
                                                                                                r.bottom}
    {
    }
    // ViewPt holds v before h, so each corner's h becomes x and v becomes y.
    explicit HXRect32Verts(const ViewRectVerts& v)
        : topLeft{v.topLeft.h, v.topLeft.v}, topRight{v.topRight.h, v.topRight.v},
          bottomRight{v.bottomRight.h, v.bottomRight.v}, bottomLeft{v.bottomLeft.h, v.bottomLeft.v}
    {
    }

    void GetBoundingBox(HXRect32& rect) const
    {
        // The extremes run over all four corners, so a rotated rectangle gets its full
        // axis-aligned bounds.
        rect.left = std::min({topLeft.x, topRight.x, bottomRight.x, bottomLeft.x});
        rect.top = std::min({topLeft.y, topRight.y, bottomRight.y, bottomLeft.y});
        rect.right = std::max({topLeft.x, topRight.x, bottomRight.x, bottomLeft.x});
        rect.bottom = std::max({topLeft.y, topRight.y, bottomRight.y, bottomLeft.y});
    }
    bool IsNotRotatedMuch() const
    {
        return topLeft.y == topRight.y && topLeft.x == bottomLeft.x && topLeft.y < bottomLeft.y &&
               topLeft.x < topRight.x;
    }
    bool ScaleRound(double scale, const HXPoint32* origin = nullptr)
    {
        return ScaleCorners(scale, origin, &HXPoint32::ScaleRound);
    }
    bool ScaleTrunc(double scale, const HXPoint32* origin = nullptr)
    {
        return ScaleCorners(scale, origin, &HXPoint32::ScaleTrunc);
    }

private:
    bool ScaleCorners(double scale, const HXPoint32* origin, bool (HXPoint32::*how)(double, const HXPoint32*))
    {
        bool fits = true;
        // The call comes before && fits, so every corner is scaled even after one has failed to
        // fit.
        for (HXPoint32* corner : {&topLeft, &topRight, &bottomRight, &bottomLeft})
            fits = (corner->*how)(scale, origin) && fits;
        return fits;
    }
};
static_assert(sizeof(HXRect32Verts) == 32);

// A polygon of double-precision view points: its size in bytes, a 32-byte block
// of the host's, then the points at byte 36, unaligned.
#pragma pack(push, 1)
struct XPoly
{
    uint32_t polySize;
    uint8_t block[32];

    // The 4-byte size and the 32-byte block come to 36. Packing keeps padding out. Points at byte
    // 36 are not 8-aligned for their doubles, hence the memcpy accessors.
    static constexpr size_t kPointsOffset = 36;

    // Two points give 2 × 16 + 36 = 68. The 32-bit product wraps for very large counts.
    static uint32_t CalcSize(uint32_t count) { return count * 16 + kPointsOffset; }
    // 68 gives 2. A size of 36 or less gives 0, and leftover bytes are dropped.
    uint32_t GetNumPts() const { return polySize > kPointsOffset ? (polySize - kPointsOffset) / 16 : 0; }
    XViewPt GetPoint(uint32_t index) const { return ReadTrailingPoint<XViewPt>(this, kPointsOffset, index); }
    void SetPoint(uint32_t index, const XViewPt& pt) { WriteTrailingPoint(this, kPointsOffset, index, pt); }
};
#pragma pack(pop)
// The struct size must equal the offset of the first point; otherwise GetPoint would read the
// host's points from the wrong byte.
static_assert(sizeof(XPoly) == XPoly::kPointsOffset);
static_assert(offsetof(XPoly, block) == 4);
