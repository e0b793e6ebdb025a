// What the 2-D and 3-D line segments share: two end points, their setting,
// moving and scaling. Each line class derives from this with its own point type.
#pragma once

#include <utility>

namespace QXFC::Math
{
template <class Point, class Line> class QXLineSegment
{
public:
    QXLineSegment() = default;
    QXLineSegment(const Point& start, const Point& end) : mStart(start), mEnd(end) {}
    QXLineSegment(const QXLineSegment&) = default;
    QXLineSegment& operator=(const QXLineSegment&) = default;
    virtual ~QXLineSegment() = default;

    void SetLine(const Point& start, const Point& end)
    {
        mStart = start;
        mEnd = end;
    }
    void SetStart(const Point& p) { mStart = p; }
    void SetEnd(const Point& p) { mEnd = p; }
    const Point& GetStart() const { return mStart; }
    const Point& GetEnd() const { return mEnd; }
    Point& GetStart() { return mStart; }
    Point& GetEnd() { return mEnd; }
    void GetLine(Point& start, Point& end) const
    {
        start = mStart;
        end = mEnd;
    }
    void ReverseSides() { std::swap(mStart, mEnd); }

    // Both ends moved by p.
    Line operator+(const Point& p) const { return Line(mStart + p, mEnd + p); }
    Line operator-(const Point& p) const { return Line(mStart - p, mEnd - p); }
    Line& operator+=(const Point& p) { return Moved(mStart + p, mEnd + p); }
    Line& operator-=(const Point& p) { return Moved(mStart - p, mEnd - p); }
    // Both ends scaled about the origin.
    Line operator*(double k) const { return Line(mStart * k, mEnd * k); }
    Line operator/(double k) const { return Line(mStart / k, mEnd / k); }
    Line& operator*=(double k) { return Moved(mStart * k, mEnd * k); }
    Line& operator/=(double k) { return Moved(mStart / k, mEnd / k); }

    double GetLength() const { return mStart.DistanceTo(mEnd); }

    // p coincides with the start, the end, or either (start tested first).
    bool PtOnLineStart(const Point& p, double tol) const { return Line::Coincide(p, mStart, tol); }
    bool PtOnLineEnd(const Point& p, double tol) const { return Line::Coincide(p, mEnd, tol); }
    bool PtOnLinePoints(const Point& p, double tol) const
    {
        return PtOnLineStart(p, tol) || PtOnLineEnd(p, tol);
    }

protected:
    Point mStart;
    Point mEnd;

private:
    Line& Moved(const Point& start, const Point& end)
    {
        SetLine(start, end);
        return static_cast<Line&>(*this);
    }
};
} // namespace QXFC::Math
