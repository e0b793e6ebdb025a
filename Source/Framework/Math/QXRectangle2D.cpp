/*
 * Builds, tests and grows the axis-aligned box. The setters mark it non-empty and store the two
 * corners; only the four-number form sorts them, so that left ≤ right and top ≥ bottom. Unite
 * moves the stored corners outward in place, and reads the empty flag to decide whether to take
 * the first point outright.
 */
#include "Framework/Math/QXRectangle2D.h"

#include "Framework/Math/QXPolygon2D.h"

#include <algorithm>

namespace QXFC::Math
{
QXRectangle2D::QXRectangle2D(const QXPoint2D& topLeft, const QXPoint2D& bottomRight)
{
    SetRect(topLeft, bottomRight);
}

QXRectangle2D::QXRectangle2D(const QXPoint2D& topLeft, double width, double height)
{
    SetRect(topLeft, width, height);
}

QXRectangle2D::QXRectangle2D(double x1, double x2, double y1, double y2)
{
    SetRect(x1, x2, y1, y2);
}

void QXRectangle2D::SetRect(const QXPoint2D& topLeft, const QXPoint2D& bottomRight)
{
    mEmpty = false;
    mTopLeft = topLeft;
    mBottomRight = bottomRight;
}

void QXRectangle2D::SetRect(const QXPoint2D& topLeft, double width, double height)
{
    SetRect(topLeft, QXPoint2D(topLeft.x + width, topLeft.y + height));
}

void QXRectangle2D::SetRect(double x1, double x2, double y1, double y2)
{
    // Example: SetRect(5, 1, 2, 8) stores top-left (1, 8) and bottom-right (5, 2).
    SetRect(QXPoint2D(std::min(x1, x2), std::max(y1, y2)), QXPoint2D(std::max(x1, x2), std::min(y1, y2)));
}

bool QXRectangle2D::IsPtInside(double x, double y) const
{
    return GetLeft() <= x && x <= GetRight() && GetBottom() <= y && y <= GetTop();
}

bool QXRectangle2D::IsInside(const QXRectangle2D& r) const
{
    return GetTop() >= r.GetTop() && r.GetBottom() >= GetBottom() && r.GetLeft() >= GetLeft() &&
           GetRight() >= r.GetRight();
}

bool QXRectangle2D::IsOutside(const QXRectangle2D& r) const
{
    return GetLeft() > r.GetRight() || r.GetLeft() > GetRight() || r.GetBottom() > GetTop() ||
           GetBottom() > r.GetTop();
}

bool QXRectangle2D::Intersect(const QXRectangle2D& r) const
{
    // The comparisons are strict, so boxes sharing only an edge or a corner give false here, and
    // also give false from IsOutside.
    return GetLeft() < r.GetRight() && r.GetLeft() < GetRight() && GetBottom() < r.GetTop() &&
           r.GetBottom() < GetTop();
}

void QXRectangle2D::Unite(double x, double y)
{
    if (mEmpty)
    {
        // An empty box becomes the zero-size box at the point, not a union with (0, 0).
        SetRect(QXPoint2D(x, y), QXPoint2D(x, y));
        return;
    }
    // Each side only moves outward, so a point already inside changes nothing.
    if (GetLeft() > x) mTopLeft.x = x;
    if (y > GetTop()) mTopLeft.y = y;
    if (x > GetRight()) mBottomRight.x = x;
    if (GetBottom() > y) mBottomRight.y = y;
}

void QXRectangle2D::Unite(const QXRectangle2D& r)
{
    if (r.mEmpty) return;
    // The two opposite corners of r are enough to cover all of it.
    Unite(r.GetLeft(), r.GetTop());
    Unite(r.GetRight(), r.GetBottom());
}

void QXRectangle2D::Unite(const QXPolygon2D& polygon)
{
    // Each vertex goes through the point form of Unite, so an empty box takes the first vertex.
    for (uint32_t i = 0; i < polygon.GetVertexCount(); ++i)
        Unite(polygon.GetVertexAt(i, false));
}
} // namespace QXFC::Math
