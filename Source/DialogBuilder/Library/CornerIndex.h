// The top-left corners of a layer's controls, kept for the one question the
// layer's walk asks of each group-like control: which corner within its box lies
// nearest its own top-left corner. A tree of boxes answers it without going
// through every corner, so a layer of many groups is linked in linear time.
#pragma once

#include "Framework/Math/QXPoint2D.h"
#include "Framework/Math/QXRectangle2D.h"

#include <cstddef>
#include <vector>

namespace DialogBuilder::Library
{
class CCornerIndex
{
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // The corners in the order whose first wins a tie.
    explicit CCornerIndex(const std::vector<QXFC::Math::QXPoint2D>& corners);

    // The position of the corner inside `within` (edges included) nearest to
    // `reference` and farther than `apart` from it, as QXPoint2D::DistanceTo
    // measures; of equally near ones, the first given. kNone when there is none.
    std::size_t Nearest(const QXFC::Math::QXPoint2D& reference, const QXFC::Math::QXRectangle2D& within,
                        double apart) const;

private:
    struct SCorner
    {
        QXFC::Math::QXPoint2D point;
        std::size_t position = 0;
    };
    // The corners fCorners[first, last) lie within the box; a leaf has no halves.
    struct SBox
    {
        std::size_t first = 0;
        std::size_t last = 0;
        double left = 0.0;
        double right = 0.0;
        double bottom = 0.0;
        double top = 0.0;
        std::size_t lower = kNone;
        std::size_t upper = kNone;
    };
    struct SBest;

    std::size_t Build(std::size_t first, std::size_t last, bool byX);
    void Search(std::size_t box, const QXFC::Math::QXPoint2D& reference,
                const QXFC::Math::QXRectangle2D& within, double apart, SBest& best) const;
    double DistanceTo(const SBox& box, const QXFC::Math::QXPoint2D& reference) const;

    std::vector<SCorner> fCorners;
    std::vector<SBox> fBoxes;
};
} // namespace DialogBuilder::Library
