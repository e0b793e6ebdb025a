#include "MathService.h"

#include "Core/RoutineTable.h"
#include "Math/PolyDef.h"
#include "Registry/Registry.h"

#include <cmath>

namespace StandIn
{
namespace
{
// The crossing of the infinite lines a1-a2 and b1-b2. Parallel lines (or a
// line of no length) set the parallel flag and leave the result as it was;
// onLines tells whether the crossing lies on both segments.
void LineLineIntersect(intptr_t a1, intptr_t a2, intptr_t b1, intptr_t b2, intptr_t parallel,
                       intptr_t onLines, intptr_t result)
{
    const auto* p1 = reinterpret_cast<const WorldPt*>(a1);
    const auto* p2 = reinterpret_cast<const WorldPt*>(a2);
    const auto* q1 = reinterpret_cast<const WorldPt*>(b1);
    const auto* q2 = reinterpret_cast<const WorldPt*>(b2);
    auto* isParallel = reinterpret_cast<Boolean*>(parallel);
    auto* isOnLines = reinterpret_cast<Boolean*>(onLines);
    auto* where = reinterpret_cast<WorldPt*>(result);
    if (p1 == nullptr || p2 == nullptr || q1 == nullptr || q2 == nullptr) return;

    const double ax = p2->x - p1->x, ay = p2->y - p1->y;
    const double bx = q2->x - q1->x, by = q2->y - q1->y;
    const double d = ax * by - ay * bx;
    // Parallel when the sine of the angle between them is below the double tolerance.
    const bool flat = std::fabs(d) <= kNearlyEqualEpsilonForDoubles * std::hypot(ax, ay) * std::hypot(bx, by);
    if (isParallel != nullptr) *isParallel = flat ? 1 : 0;
    if (isOnLines != nullptr) *isOnLines = 0;
    if (flat) return;
    const double wx = q1->x - p1->x, wy = q1->y - p1->y;
    const double ua = (wx * by - wy * bx) / d;
    const double ub = (wx * ay - wy * ax) / d;
    if (where != nullptr)
    {
        where->x = p1->x + ua * ax;
        where->y = p1->y + ua * ay;
    }
    if (isOnLines != nullptr) *isOnLines = (ua >= 0.0 && ua <= 1.0 && ub >= 0.0 && ub <= 1.0) ? 1 : 0;
}
} // namespace

void MathService::Install(RoutineTable& routines, Registry& registry)
{
    routines.Install<HXRow_LineLineIntersect>(&LineLineIntersect);
    registry.OfferFactory(Quadrix::Math::IID_PolyDef, [this]() -> IQXUnknown* { return new PolyDef(*this); });
}
} // namespace StandIn
