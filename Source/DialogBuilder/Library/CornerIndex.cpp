#include "CornerIndex.h"

#include <algorithm>
#include <cmath>

namespace DialogBuilder::Library
{
using QXFC::Math::QXPoint2D;
using QXFC::Math::QXRectangle2D;

namespace
{
// Few enough corners that going through them beats splitting further.
constexpr std::size_t kLeafCorners = 8;
} // namespace

struct CCornerIndex::SBest
{
    std::size_t position = kNone;
    double distance = 0.0;
};

CCornerIndex::CCornerIndex(const std::vector<QXPoint2D>& corners)
{
    fCorners.reserve(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i)
        // A corner with no number for a coordinate lies inside no box.
        if (!std::isnan(corners[i].x) && !std::isnan(corners[i].y)) fCorners.push_back({corners[i], i});
    if (!fCorners.empty()) Build(0, fCorners.size(), true);
}

std::size_t CCornerIndex::Build(std::size_t first, std::size_t last, bool byX)
{
    const std::size_t at = fBoxes.size();
    fBoxes.emplace_back();
    SBox box;
    box.first = first;
    box.last = last;
    box.left = box.right = fCorners[first].point.x;
    box.bottom = box.top = fCorners[first].point.y;
    for (std::size_t i = first + 1; i < last; ++i)
    {
        const QXPoint2D& p = fCorners[i].point;
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.top = std::max(box.top, p.y);
    }
    if (last - first > kLeafCorners)
    {
        const std::size_t middle = first + (last - first) / 2;
        std::nth_element(fCorners.begin() + static_cast<std::ptrdiff_t>(first),
                         fCorners.begin() + static_cast<std::ptrdiff_t>(middle),
                         fCorners.begin() + static_cast<std::ptrdiff_t>(last),
                         [byX](const SCorner& a, const SCorner& b)
                         { return byX ? a.point.x < b.point.x : a.point.y < b.point.y; });
        box.lower = Build(first, middle, !byX);
        box.upper = Build(middle, last, !byX);
    }
    fBoxes[at] = box;
    return at;
}

std::size_t CCornerIndex::Nearest(const QXPoint2D& reference, const QXRectangle2D& within, double apart) const
{
    SBest best;
    if (!fBoxes.empty()) Search(0, reference, within, apart, best);
    return best.position;
}

// Measured as DistanceTo measures, to the box's point nearest the reference: each
// step of that measure keeps the order of its operands, so no corner in the box
// comes out nearer than this.
double CCornerIndex::DistanceTo(const SBox& box, const QXPoint2D& reference) const
{
    const double x = std::clamp(reference.x, box.left, box.right);
    const double y = std::clamp(reference.y, box.bottom, box.top);
    return reference.DistanceTo(x, y);
}

void CCornerIndex::Search(std::size_t at, const QXPoint2D& reference, const QXRectangle2D& within,
                          double apart, SBest& best) const
{
    const SBox& box = fBoxes[at];
    if (box.right < within.GetLeft() || box.left > within.GetRight() || box.top < within.GetBottom() ||
        box.bottom > within.GetTop())
        return;
    // Equally near is not passed over: an earlier corner may lie there.
    if (best.position != kNone && DistanceTo(box, reference) > best.distance) return;
    if (box.lower == kNone)
    {
        for (std::size_t i = box.first; i < box.last; ++i)
        {
            const SCorner& corner = fCorners[i];
            if (!within.IsPtInside(corner.point)) continue;
            const double d = reference.DistanceTo(corner.point);
            if (!(d > apart)) continue;
            if (best.position == kNone || d < best.distance ||
                (d == best.distance && corner.position < best.position))
                best = {corner.position, d};
        }
        return;
    }
    // The nearer half first, so that the farther one is more often passed over.
    std::size_t nearer = box.lower;
    std::size_t farther = box.upper;
    if (DistanceTo(fBoxes[farther], reference) < DistanceTo(fBoxes[nearer], reference))
        std::swap(nearer, farther);
    Search(nearer, reference, within, apart, best);
    Search(farther, reference, within, apart, best);
}
} // namespace DialogBuilder::Library
