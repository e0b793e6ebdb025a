/*
 * Wraps ViewRect's own members for intersection, equality, emptiness, point tests and building
 * from two points. It does the arithmetic for inset, offset and union here, plus the conversions
 * from 32-bit records. Rectangles are built in top, left, bottom, right order, whatever order the
 * parameters come in.
 */
#include "Framework/Base/ViewRectFunctions.h"

bool SectViewRect(const ViewRect& a, const ViewRect& b, ViewRect& result)
{
    return a.Intersect(b, result);
}

bool EqualViewRect(const ViewRect& a, const ViewRect& b)
{
    return a == b;
}

void InsetViewRect(ViewRect& rect, int16_t dh, int16_t dv)
{
    // Each side is summed in 32 bits and only then pinned, so it cannot wrap. Example: top 10,
    // bottom 50, dv 3 gives top 13 and bottom 47; top 32760 with dv 20 pins to 32767. A negative
    // inset grows the rectangle.
    rect = {PinToInt16(int32_t{rect.top} + dv), PinToInt16(int32_t{rect.left} + dh),
            PinToInt16(int32_t{rect.bottom} - dv), PinToInt16(int32_t{rect.right} - dh)};
}

bool IsEmptyViewRect(const ViewRect& rect)
{
    return rect.IsEmpty();
}

void OffsetViewRect(ViewRect& rect, int16_t dh, int16_t dv)
{
    // Unlike the inset, the sums are cast straight back to 16 bits and not pinned.
    rect = {static_cast<int16_t>(rect.top + dv), static_cast<int16_t>(rect.left + dh),
            static_cast<int16_t>(rect.bottom + dv), static_cast<int16_t>(rect.right + dh)};
}

void UnionViewRect(const ViewRect& a, const ViewRect& b, ViewRect& result)
{
    result = {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
              std::max(a.right, b.right)};
}

void HXPt2ViewRect(const ViewPt& p1, const ViewPt& p2, ViewRect& result)
{
    result.SetRect(p1, p2);
}

bool HXPtInViewRect(const ViewPt& pt, const ViewRect& rect)
{
    return rect.PtInRect(pt);
}

int16_t HXPtToAngle(const ViewRect& /*rect*/, const ViewPt& /*pt*/, int16_t& angle)
{
    angle = 0;
    return 0;
}

void SetViewRect(ViewRect& rect, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    // The parameters come left first, but the rectangle stores top first.
    rect = {top, left, bottom, right};
}

ViewRect HXRect32ToViewRect(const HXRect32& r)
{
    return {PinToInt16(r.top), PinToInt16(r.left), PinToInt16(r.bottom), PinToInt16(r.right)};
}

ViewPt HXPoint32ToViewPt(const HXPoint32& p)
{
    // ViewPt takes the vertical coordinate first, so y goes before x.
    return {PinToInt16(p.y), PinToInt16(p.x)};
}

ViewRectVerts HXRect32VertsToViewRectVerts(const HXRect32Verts& verts)
{
    ViewRectVerts result{};
    result.polySize = HXPoly::CalcSize(4);
    result.topLeft = HXPoint32ToViewPt(verts.topLeft);
    result.topRight = HXPoint32ToViewPt(verts.topRight);
    result.bottomRight = HXPoint32ToViewPt(verts.bottomRight);
    result.bottomLeft = HXPoint32ToViewPt(verts.bottomLeft);
    return result;
}
