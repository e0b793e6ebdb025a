// An axis-aligned 2-D box in world coordinates, y growing upward: the top
// edge has the larger y. Only a default-constructed box is empty; it behaves
// as the box at (0, 0) everywhere except in Unite.
#pragma once

#include "Framework/Math/QXPoint2D.h"

namespace QXFC::Math
{
class QXPolygon2D;

class QXRectangle2D
{
public:
    QXRectangle2D() = default;
    // The corners as given, not reordered.
    QXRectangle2D(const QXPoint2D& topLeft, const QXPoint2D& bottomRight);
    // The second corner is topLeft + (width, height): a box hanging down from
    // its top-left corner takes a negative height.
    QXRectangle2D(const QXPoint2D& topLeft, double width, double height);
    // Two x values, then two y values, in any order.
    QXRectangle2D(double x1, double x2, double y1, double y2);
    QXRectangle2D(const QXRectangle2D&) = default;
    QXRectangle2D& operator=(const QXRectangle2D&) = default;
    ~QXRectangle2D() = default;

    void SetRect(const QXPoint2D& topLeft, const QXPoint2D& bottomRight);
    void SetRect(const QXPoint2D& topLeft, double width, double height);
    void SetRect(double x1, double x2, double y1, double y2);

    bool IsEmpty() const { return mEmpty; }
    QXPoint2D GetTopLeft() const { return mTopLeft; }
    QXPoint2D GetBottomRight() const { return mBottomRight; }
    double GetLeft() const { return mTopLeft.x; }
    double GetRight() const { return mBottomRight.x; }
    double GetTop() const { return mTopLeft.y; }
    double GetBottom() const { return mBottomRight.y; }
    double GetWidth() const { return GetRight() - GetLeft(); }
    double GetHeight() const { return GetTop() - GetBottom(); }
    QXPoint2D GetCenter() const { return (mTopLeft + mBottomRight) / 2.0; }

    // Edges and corners count as inside.
    bool IsPtInside(double x, double y) const;
    bool IsPtInside(const QXPoint2D& p) const { return IsPtInside(p.x, p.y); }
    // r lies within this box, edges included.
    bool IsInside(const QXRectangle2D& r) const;
    // Strictly apart: touching boxes are not outside each other.
    bool IsOutside(const QXRectangle2D& r) const;
    // The boxes overlap with a positive area; touching boxes do not.
    bool Intersect(const QXRectangle2D& r) const;

    // Grow to include; an empty box takes the first point it is given.
    void Unite(double x, double y);
    void Unite(const QXPoint2D& p) { Unite(p.x, p.y); }
    // An empty r changes nothing.
    void Unite(const QXRectangle2D& r);
    // Every vertex point of the polygon; arc radii and control points play no part.
    void Unite(const QXPolygon2D& polygon);

private:
    bool mEmpty = true;
    QXPoint2D mTopLeft;
    QXPoint2D mBottomRight;
};
} // namespace QXFC::Math
