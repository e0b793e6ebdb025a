// Polygonizing the curve vertices of the 2-D polygon.
#include "Framework/Math/CurvePolygonizer.h"
#include "Framework/Math/MathUtils.h"
#include "Framework/Math/QXArc2D.h"
#include "Framework/Math/QXPolygon2D.h"

#include <algorithm>

namespace QXFC::Math
{
namespace
{
// Appends every point of the outline to a polygon.
class CPolygonOutput final : public ICurveOutput
{
public:
    // Receives the drawing calls of CurvePolygonizer::Render and appends each point to the target
    // polygon; arcs are broken into pieces at arcTolerance.
    CPolygonOutput(QXPolygon2D& polygon, bool markSpline, double arcTolerance)
        : mPolygon(polygon), mMarkSpline(markSpline), mArcTolerance(arcTolerance)
    {
    }

    void MoveTo(const QXPoint2D& p) override { mPolygon.AddVertex(p, Quadrix::Math::eCornerVertex, 0.0); }
    void LineTo(const QXPoint2D& p, bool onSpline) override
    {
        // A spline point becomes a cubic vertex only when markSpline is set; otherwise every point
        // is a corner.
        mPolygon.AddVertex(
            p, onSpline && mMarkSpline ? Quadrix::Math::eCubicVertex : Quadrix::Math::eCornerVertex, 0.0);
    }
    void ThreePointArc(const QXPoint2D& a, const QXPoint2D& m, const QXPoint2D& b) override
    {
        QXPolygon2D pieces;
        // An arc that needs more pieces than one arc may take is not drawn as its chord.
        if (!QXArc2D(a, m, b).GetPolygon(pieces, mArcTolerance)) mFailed = true;
        // The pieces are appended even when GetPolygon fails; the failure reaches the caller only
        // through Failed().
        mPolygon.AddVertex(pieces);
    }

    bool Failed() const { return mFailed; }

private:
    QXPolygon2D& mPolygon;
    bool mMarkSpline;
    double mArcTolerance;
    // Set by any failed arc and never reset, so it is read once Render has finished.
    bool mFailed = false;
};
} // namespace

// Copies the vertices, then returns true with an empty result for fewer than two vertices, or
// false with an empty result when three-point arcs are present but arcTolerance is not usable.
// Otherwise it renders the curves through CurvePolygonizer into result, re-closes it and cleans it
// up.
bool QXPolygon2D::GetPolygonized(QXPolygon2D& result, bool markSpline, int16_t level, double arcTolerance,
                                 uint32_t passes) const
{
    // A copy first: result may be this polygon.
    std::vector<SExtVertex> work(mVertices.begin(), mVertices.end());
    bool closed = mClosed;
    result.ClearVertices();
    if (work.size() < 2) return true;
    const bool hasThreePointArc =
        std::any_of(work.begin(), work.end(),
                    [](const SExtVertex& v) { return v.type == Quadrix::Math::eSecondArcVertex; });
    // The negated test rejects zero, negative and NaN tolerances alike.
    if (hasThreePointArc && !(arcTolerance > 0.0)) return false;

    // A repeated first point closes the outline, whatever the vertex types.
    if (work.size() > 2 && MathUtils::Equalish(work.front().point, work.back().point, QXPoint2D::sEpsilon))
    {
        // The first copy is dropped and the last is kept, so A B C A becomes B C A with closed
        // set.
        work.erase(work.begin());
        closed = true;
    }
    result.SetClosed(closed);

    bool failed = false;
    // Fields not set here keep their SCurveRules defaults.
    SCurveRules rules;
    rules.passes = passes;
    rules.splineLevel = level;
    rules.startAtMidpoint = false;
    rules.skipRepeatedClosingPoint = false;
    rules.threePointArcs = true;
    {
        CLockForEdit lock(result);
        CPolygonOutput out(result, markSpline, arcTolerance);
        CurvePolygonizer::Render(work, closed, rules, out);
        // Repeats the first output vertex so a closed result ends where it starts; a single vertex
        // is left alone.
        if (closed && result.GetVertexCount() >= 2) result.AddVertex(result.GetVertexAt(0));
        failed = out.Failed();
    }
    if (failed)
    {
        // On failure the partly built outline is discarded rather than returned.
        result.ClearVertices();
        return false;
    }
    result.CleanUpPolygon(QXPoint2D::sEpsilon);
    return true;
}

void QXPolygon2D::CalculatePolyline(std::vector<SExtVertex>& vertices, uint32_t passes) const
{
    // Forwards unchanged to the shared polygonizer, as does SwapControlPts.
    CurvePolygonizer::CalculatePolyline(vertices, passes);
}

void QXPolygon2D::SwapControlPts(std::vector<SExtVertex>& vertices) const
{
    CurvePolygonizer::SwapControlPts(vertices);
}
} // namespace QXFC::Math
