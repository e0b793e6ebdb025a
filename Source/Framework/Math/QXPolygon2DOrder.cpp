// Vertex order, clean-up and self-intersection of the 2-D polygon.
#include "Framework/Math/MathUtils.h"
#include "Framework/Math/PointListSearch.h"
#include "Framework/Math/QXPolygon2D.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace QXFC::Math
{
namespace
{
// The ring that the self-intersection test walks: `count` points, joined
// back to the first when `wraps`.
struct SRing
{
    uint32_t count;
    bool wraps;
};

// A vertex's coordinates alone: edges sorted along x are sorted over a compact
// copy of the points, a quarter of the vertex records' size.
struct SXY
{
    double x, y;
};

// An edge keyed by its left side.
struct SEdgeKey
{
    double minX;
    uint32_t edge;
};

// A stretch of edges [first, last) along which x and y each run one way
// (or stay): their boxes follow one another along both axes, and the
// chain's box is that of its two ends.
struct SChain
{
    uint32_t first, last;
    bool xFalls, yFalls;
    double minX, maxX, minY, maxY;
};

// What the boxes pass needs from call to call on one thread: a large ring
// would otherwise fault in fresh pages for its buffers each time.
struct SBoxScratch
{
    std::vector<SXY> points; // the ring's points, the first again at the end
    std::vector<SEdgeKey> order;
    std::vector<SEdgeKey> spare;
    std::vector<std::size_t> runs;
    std::vector<SChain> chains;
};

SBoxScratch& BoxScratch()
{
    static thread_local SBoxScratch scratch;
    return scratch;
}

// Orders the edges by their left sides into scratch.order. The edges of an
// outline mostly run in a few stretches along x (a circle's in two), so the
// stretches already in order, either way, are laid out and merged pass by
// pass between two buffers; many short stretches are sorted as a whole.
void OrderByMinX(SBoxScratch& scratch, uint32_t edges)
{
    const std::vector<SXY>& pts = scratch.points;
    std::vector<SEdgeKey>& order = scratch.order;
    std::vector<std::size_t>& runs = scratch.runs; // the start of each stretch in order, then the end
    order.resize(edges);
    for (uint32_t e = 0; e < edges; ++e)
        order[e] = {std::min(pts[e].x, pts[e + 1].x), e};
    runs.clear();
    constexpr std::size_t kMaxRuns = 64;
    for (std::size_t start = 0; start < edges && runs.size() <= kMaxRuns;)
    {
        runs.push_back(start);
        std::size_t end = start + 1;
        if (end < edges && order[end].minX < order[start].minX)
        {
            while (end < edges && order[end].minX < order[end - 1].minX)
                ++end;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(start),
                         order.begin() + static_cast<std::ptrdiff_t>(end));
        }
        else
            while (end < edges && !(order[end].minX < order[end - 1].minX))
                ++end;
        start = end;
    }
    const auto less = [](const SEdgeKey& a, const SEdgeKey& b) { return a.minX < b.minX; };
    if (runs.size() > kMaxRuns)
    {
        std::sort(order.begin(), order.end(), less);
        return;
    }
    runs.push_back(edges);
    std::vector<SEdgeKey>& spare = scratch.spare;
    if (runs.size() > 2) spare.resize(edges);
    while (runs.size() > 2)
    {
        std::size_t kept = 0;
        std::size_t r = 0;
        for (; r + 2 < runs.size(); r += 2)
        {
            std::merge(order.begin() + static_cast<std::ptrdiff_t>(runs[r]),
                       order.begin() + static_cast<std::ptrdiff_t>(runs[r + 1]),
                       order.begin() + static_cast<std::ptrdiff_t>(runs[r + 1]),
                       order.begin() + static_cast<std::ptrdiff_t>(runs[r + 2]),
                       spare.begin() + static_cast<std::ptrdiff_t>(runs[r]), less);
            runs[kept++] = runs[r];
        }
        if (r + 1 < runs.size()) // an odd run out waits
        {
            std::copy(order.begin() + static_cast<std::ptrdiff_t>(runs[r]),
                      order.begin() + static_cast<std::ptrdiff_t>(runs[r + 1]),
                      spare.begin() + static_cast<std::ptrdiff_t>(runs[r]));
            runs[kept++] = runs[r];
        }
        runs[kept++] = edges;
        runs.resize(kept);
        order.swap(spare);
    }
}

// What the boxes pass concludes: a pair counts, none does, or the boxes pile
// up and the sweep is to answer.
enum class EBoxAnswer
{
    eClear,
    eCrossing,
    eUndecided
};

// Whether the y spans of two edges, each widened by half the reach, overlap.
template <class Point>
bool SpansMeetAlongY(const Point& a, const Point& b, const Point& c, const Point& d, double reach)
{
    return !(std::min(c.y, d.y) > std::max(a.y, b.y) + reach ||
             std::max(c.y, d.y) < std::min(a.y, b.y) - reach);
}

// What one walk over the vertices finds.
struct SSurvey
{
    // The largest coordinate.
    double extent = 0.0;
    // The longest edge, squared.
    double longest = 0.0;
    // Of the shortest edge, the larger of its spans along x and y.
    double shortest = std::numeric_limits<double>::infinity();
    // Whether the chains are all there.
    bool chained = true;
};

// Walks the edges [0, edges) once, cutting them into chains unless there are
// more than a few: vertex(k) gives the k-th point, vertex(edges) the end of
// the last edge.
template <class Vertex> SSurvey Survey(const Vertex& vertex, uint32_t edges, std::vector<SChain>& chains)
{
    constexpr std::size_t kMaxChains = 64;
    SSurvey survey;
    chains.clear();
    double extent = 0.0;
    double longest = 0.0;
    double shortest = survey.shortest;
    bool chained = true;
    uint32_t first = 0;
    int sx = 0;
    int sy = 0;
    SXY start{vertex(0).x, vertex(0).y};
    SXY prev = start;
    extent = std::max(std::fabs(prev.x), std::fabs(prev.y));
    const auto close = [&](uint32_t last, const SXY& end)
    {
        chains.push_back({first, last, sx < 0, sy < 0, std::min(start.x, end.x), std::max(start.x, end.x),
                          std::min(start.y, end.y), std::max(start.y, end.y)});
    };
    for (uint32_t i = 1; i <= edges; ++i)
    {
        const auto& p = vertex(i);
        const SXY cur{p.x, p.y};
        extent = std::max(extent, std::max(std::fabs(cur.x), std::fabs(cur.y)));
        const double dx = cur.x - prev.x;
        const double dy = cur.y - prev.y;
        longest = std::max(longest, dx * dx + dy * dy);
        shortest = std::min(shortest, std::max(std::fabs(dx), std::fabs(dy)));
        if (chained)
        {
            const int ix = (dx > 0.0) - (dx < 0.0);
            const int iy = (dy > 0.0) - (dy < 0.0);
            if ((ix != 0 && ix == -sx) || (iy != 0 && iy == -sy))
            {
                chained = chains.size() + 1 < kMaxChains;
                if (chained)
                {
                    close(i - 1, prev);
                    first = i - 1;
                    start = prev;
                    sx = ix;
                    sy = iy;
                }
            }
            else
            {
                if (sx == 0) sx = ix;
                if (sy == 0) sy = iy;
            }
        }
        prev = cur;
    }
    if (chained) close(edges, prev);
    survey.extent = extent;
    survey.longest = longest;
    survey.shortest = shortest;
    survey.chained = chained;
    return survey;
}

// The edges [0, edges) between the points vertex(k), pairs of them judged by
// `counts` when their boxes, each widened by half the reach, overlap; after a
// linear number of pairs the pass gives up.
template <class Counts, class Vertex> class CBoxPass
{
public:
    CBoxPass(SBoxScratch& scratch, const Vertex& vertex, uint32_t edges, double reach, Counts& counts)
        : mScratch(scratch), mVertex(vertex), mEdges(edges), mReach(reach), mCounts(counts),
          mBudget(16 * std::size_t{edges} + 256)
    {
    }

    // By the chains of the survey when it has them and their pairs are fewer
    // than the edges, else by all edges sorted along x.
    EBoxAnswer Run(const SSurvey& survey)
    {
        const std::size_t chains = mScratch.chains.size();
        if (!survey.chained || chains * chains > 2 * std::size_t{mEdges}) return ByEdges();
        // Within a chain only edges either side of steps shorter than the reach meet.
        if (survey.shortest <= mReach)
            for (const SChain& chain : mScratch.chains)
                if (const EBoxAnswer answer = WithinChain(chain); answer != EBoxAnswer::eClear) return answer;
        return BetweenChains();
    }

private:
    // The edges of a chain, or of part of it, in the order of rising x.
    struct SSpan
    {
        uint32_t lo, hi;
        bool falls;
        uint32_t Size() const { return hi - lo; }
        uint32_t At(uint32_t t) const { return falls ? hi - 1 - t : lo + t; }
    };

    double Coordinate(uint32_t k, bool alongX) const { return alongX ? mVertex(k).x : mVertex(k).y; }

    // The part of a chain whose edges' spans along one axis meet [a, b].
    SSpan Meeting(const SChain& chain, SSpan span, double a, double b, bool alongX) const
    {
        const bool falls = alongX ? chain.xFalls : chain.yFalls;
        const auto firstNot = [](uint32_t lo, uint32_t hi, auto holds)
        {
            while (lo < hi)
            {
                const uint32_t mid = lo + (hi - lo) / 2;
                if (holds(mid))
                    lo = mid + 1;
                else
                    hi = mid;
            }
            return lo;
        };
        const auto v = [&](uint32_t k) { return Coordinate(k, alongX); };
        uint32_t lo = 0;
        uint32_t hi = 0;
        if (!falls)
        {
            lo = firstNot(span.lo, span.hi, [&](uint32_t j) { return v(j + 1) < a; });
            hi = firstNot(lo, span.hi, [&](uint32_t j) { return v(j) <= b; });
        }
        else
        {
            lo = firstNot(span.lo, span.hi, [&](uint32_t j) { return v(j + 1) > b; });
            hi = firstNot(lo, span.hi, [&](uint32_t j) { return v(j) >= a; });
        }
        return {lo, hi, chain.xFalls};
    }

    // The part of a chain whose widened boxes meet the other chain's widened
    // box; a short chain is walked whole.
    SSpan Facing(const SChain& chain, const SChain& other) const
    {
        constexpr uint32_t kShort = 32;
        const SSpan whole{chain.first, chain.last, chain.xFalls};
        if (whole.Size() <= kShort) return whole;
        const SSpan alongX = Meeting(chain, whole, other.minX - mReach, other.maxX + mReach, true);
        return Meeting(chain, alongX, other.minY - mReach, other.maxY + mReach, false);
    }

    bool Spend() { return --mBudget != 0; }

    // Pairs of edges within one chain: only where the edges between them are shorter than the reach.
    EBoxAnswer WithinChain(const SChain& chain)
    {
        for (uint32_t j = chain.first; j < chain.last; ++j)
        {
            const auto& joint = mVertex(j + 1);
            for (uint32_t k = j + 2; k < chain.last; ++k)
            {
                const auto& next = mVertex(k);
                if (std::fabs(next.x - joint.x) > mReach || std::fabs(next.y - joint.y) > mReach) break;
                if (!Spend()) return EBoxAnswer::eUndecided;
                if (mCounts(j, k)) return EBoxAnswer::eCrossing;
            }
        }
        return EBoxAnswer::eClear;
    }

    // Pairs of edges from two chains, both walked in the order of rising x.
    EBoxAnswer Between(const SSpan& one, const SSpan& two)
    {
        const auto maxX = [this](uint32_t e) { return std::max(mVertex(e).x, mVertex(e + 1).x); };
        const auto minX = [this](uint32_t e) { return std::min(mVertex(e).x, mVertex(e + 1).x); };
        uint32_t from = 0;
        for (uint32_t t = 0; t < one.Size(); ++t)
        {
            const uint32_t e = one.At(t);
            const double left = minX(e) - mReach;
            const double right = maxX(e) + mReach;
            while (from < two.Size() && maxX(two.At(from)) < left)
                ++from;
            for (uint32_t u = from; u < two.Size(); ++u)
            {
                const uint32_t f = two.At(u);
                if (minX(f) > right) break;
                if (!Spend()) return EBoxAnswer::eUndecided;
                if (!SpansMeetAlongY(mVertex(e), mVertex(e + 1), mVertex(f), mVertex(f + 1), mReach))
                    continue;
                if (mCounts(e, f)) return EBoxAnswer::eCrossing;
            }
        }
        return EBoxAnswer::eClear;
    }

    EBoxAnswer BetweenChains()
    {
        const std::vector<SChain>& chains = mScratch.chains;
        for (std::size_t i = 0; i < chains.size(); ++i)
            for (std::size_t k = i + 1; k < chains.size(); ++k)
            {
                const SChain& one = chains[i];
                const SChain& two = chains[k];
                if (two.minX > one.maxX + mReach || two.maxX < one.minX - mReach ||
                    two.minY > one.maxY + mReach || two.maxY < one.minY - mReach)
                    continue;
                const SSpan a = Facing(one, two);
                if (a.Size() == 0) continue;
                const SSpan b = Facing(two, one);
                if (b.Size() == 0) continue;
                if (const EBoxAnswer answer = Between(a, b); answer != EBoxAnswer::eClear) return answer;
            }
        return EBoxAnswer::eClear;
    }

    // Every edge in the order of their left sides, over a compact copy of the points.
    EBoxAnswer ByEdges()
    {
        std::vector<SXY>& pts = mScratch.points;
        pts.resize(std::size_t{mEdges} + 1);
        for (uint32_t k = 0; k <= mEdges; ++k)
            pts[k] = {mVertex(k).x, mVertex(k).y};
        OrderByMinX(mScratch, mEdges);
        const std::vector<SEdgeKey>& order = mScratch.order;
        for (std::size_t p = 0; p < mEdges; ++p)
        {
            const uint32_t e = order[p].edge;
            const SXY& a = pts[e];
            const SXY& b = pts[e + 1];
            const double right = std::max(a.x, b.x) + mReach;
            for (std::size_t q = p + 1; q < mEdges && order[q].minX <= right; ++q)
            {
                if (!Spend()) return EBoxAnswer::eUndecided;
                const uint32_t f = order[q].edge;
                if (!SpansMeetAlongY(a, b, pts[f], pts[f + 1], mReach)) continue;
                if (mCounts(e, f)) return EBoxAnswer::eCrossing;
            }
        }
        return EBoxAnswer::eClear;
    }

    SBoxScratch& mScratch;
    const Vertex& mVertex;
    uint32_t mEdges;
    double mReach; // two margins: the distance within which two boxes count as overlapping
    Counts& mCounts;
    std::size_t mBudget;
};

// An edge with its ends ordered along x, then y.
struct SSweepEdge
{
    QXPoint2D left;
    QXPoint2D right;
    uint32_t index; // the polygon's edge
};

// Where an edge starts or ends along the sweep.
struct SSweepEvent
{
    QXPoint2D point;
    uint32_t edge;
    bool starts;
};

// The sweep's edges and events, kept from call to call on one thread as the boxes pass keeps its buffers.
struct SSweepScratch
{
    std::vector<SSweepEdge> edges;
    std::vector<SSweepEvent> events;
};

SSweepScratch& SweepScratch()
{
    static thread_local SSweepScratch scratch;
    return scratch;
}

bool LexLess(const QXPoint2D& a, const QXPoint2D& b)
{
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

// Whether any two edges cross as `counts` judges a pair, by a sweep along x
// with the edges that meet the sweep line kept in order from below: only
// edges next to each other in that order, or meeting at one event point, are
// judged. At each event point the edges through it are taken out and put back
// in their order just beyond it, so shared ends, vertices on edges, collinear
// runs and vertical edges keep the order consistent. O(n log n) but for many
// collinear edges running through many of the same vertices.
template <class Counts> class CEdgeSweep
{
public:
    CEdgeSweep(const std::vector<SSweepEdge>& edges, std::vector<SSweepEvent>& events, double tolerance,
               bool touchCounts, Counts counts)
        : mEdges(edges), mEvents(events), mTolerance(tolerance), mTouchCounts(touchCounts), mCounts(counts),
          mActive(SOrder{this}), mWhere(mEdges.size()), mAtPoint(mEdges.size(), 0), mEnds(mEdges.size(), 0)
    {
    }

    bool AnyCrossing()
    {
        std::vector<SSweepEvent>& events = mEvents;
        events.clear();
        events.reserve(2 * mEdges.size());
        for (uint32_t e = 0; e < mEdges.size(); ++e)
        {
            events.push_back({mEdges[e].left, e, true});
            events.push_back({mEdges[e].right, e, false});
        }
        std::sort(events.begin(), events.end(),
                  [](const SSweepEvent& a, const SSweepEvent& b) { return LexLess(a.point, b.point); });
        std::vector<uint32_t> starting;
        std::vector<uint32_t> ending;
        for (std::size_t g = 0; g < events.size();)
        {
            mPoint = events[g].point;
            starting.clear();
            ending.clear();
            for (; g < events.size() && events[g].point == mPoint; ++g)
                (events[g].starts ? starting : ending).push_back(events[g].edge);
            if (AtPoint(starting, ending)) return true;
        }
        return false;
    }

private:
    struct SOrder
    {
        using is_transparent = void;
        const CEdgeSweep* sweep;
        bool operator()(uint32_t a, uint32_t b) const { return sweep->Below(a, b); }
        // An edge wholly below the point, or the point wholly below an edge.
        bool operator()(uint32_t a, const QXPoint2D& p) const { return sweep->Side(a, p) > 0; }
        bool operator()(const QXPoint2D& p, uint32_t a) const { return sweep->Side(a, p) < 0; }
    };
    using ActiveSet = std::set<uint32_t, SOrder>;

    QXPoint2D Direction(uint32_t e) const { return mEdges[e].right - mEdges[e].left; }

    // +1 when p lies above the edge's line (left of it going along the edge), -1 below, 0 on it.
    int Side(uint32_t e, const QXPoint2D& p) const
    {
        const QXPoint2D d = Direction(e);
        const double o = d.CrossProductMagnitude(p - mEdges[e].left);
        if (std::fabs(o) <= mTolerance * d.Magnitude()) return 0;
        return o > 0.0 ? 1 : -1;
    }

    // Order just beyond the current point of two edges through it: by direction, a vertical one highest.
    bool DirectionBelow(uint32_t a, uint32_t b) const
    {
        const double c = Direction(a).CrossProductMagnitude(Direction(b));
        return c != 0.0 ? c > 0.0 : a < b;
    }

    // Only an edge being put in at the current point is compared with the others.
    bool Below(uint32_t a, uint32_t b) const
    {
        if (a == b) return false;
        const bool aHere = mAtPoint[a] != 0;
        const bool bHere = mAtPoint[b] != 0;
        if (aHere && !bHere)
            if (const int side = Side(b, mPoint); side != 0) return side < 0;
        if (bHere && !aHere)
            if (const int side = Side(a, mPoint); side != 0) return side > 0;
        return DirectionBelow(a, b);
    }

    bool Check(uint32_t a, uint32_t b) const { return a != b && mCounts(mEdges[a].index, mEdges[b].index); }

    // Whether two of the edges meeting at one point count. Few are judged in
    // pairs; of many, each only against the first edges of the next two
    // directions, enough to pass the at most two neighbours an edge has.
    bool AnyPairCounts(std::vector<uint32_t>& meeting) const
    {
        constexpr std::size_t kAllPairs = 24;
        const std::size_t k = meeting.size();
        if (k <= kAllPairs)
        {
            for (std::size_t i = 0; i < k; ++i)
                for (std::size_t j = i + 1; j < k; ++j)
                    if (Check(meeting[i], meeting[j])) return true;
            return false;
        }
        auto angle = [this](uint32_t e) { return std::atan2(Direction(e).y, Direction(e).x); };
        std::sort(meeting.begin(), meeting.end(),
                  [&](uint32_t a, uint32_t b) { return angle(a) < angle(b); });
        std::vector<std::size_t> blocks{0};
        for (std::size_t i = 1; i < k; ++i)
            if (angle(meeting[i]) != angle(meeting[i - 1])) blocks.push_back(i);
        const std::size_t m = blocks.size();
        for (std::size_t b = 0; b < m; ++b)
            for (std::size_t step = 1; step <= 2 && step < m; ++step)
            {
                const std::size_t c = (b + step) % m;
                const std::size_t cEnd = c + 1 < m ? blocks[c + 1] : k;
                const std::size_t bEnd = b + 1 < m ? blocks[b + 1] : k;
                for (std::size_t i = blocks[b]; i < bEnd; ++i)
                    for (std::size_t j = blocks[c]; j < std::min(cEnd, blocks[c] + 3); ++j)
                        if (Check(meeting[i], meeting[j])) return true;
            }
        return false;
    }

    bool AtPoint(const std::vector<uint32_t>& starting, const std::vector<uint32_t>& ending)
    {
        // The edges through the point: ending there, or running on past it.
        std::vector<uint32_t> through;
        for (uint32_t e : ending)
            mEnds[e] = 1;
        const auto [lo, hi] = mActive.equal_range(mPoint);
        for (auto it = lo; it != hi; ++it)
            if (mEnds[*it] == 0) through.push_back(*it);
        std::vector<uint32_t> meeting = through;
        if (mTouchCounts)
        {
            meeting.insert(meeting.end(), ending.begin(), ending.end());
            meeting.insert(meeting.end(), starting.begin(), starting.end());
        }
        for (uint32_t e : ending)
            mEnds[e] = 0;
        if (AnyPairCounts(meeting)) return true;

        for (uint32_t e : ending)
            mActive.erase(mWhere[e]);
        for (uint32_t e : through)
            mActive.erase(mWhere[e]);
        std::vector<uint32_t> placed = through;
        placed.insert(placed.end(), starting.begin(), starting.end());
        if (placed.empty())
        {
            // The edges on either side of the point now meet.
            const auto above = mActive.lower_bound(mPoint);
            return above != mActive.end() && above != mActive.begin() && Check(*std::prev(above), *above);
        }
        for (uint32_t e : placed)
            mAtPoint[e] = 1;
        for (uint32_t e : placed)
            mWhere[e] = mActive.insert(e).first;
        bool crossing = false;
        for (uint32_t e : placed)
        {
            const auto it = mWhere[e];
            if (it != mActive.begin() && mAtPoint[*std::prev(it)] == 0)
                crossing = crossing || Check(*std::prev(it), e);
            const auto next = std::next(it);
            if (next != mActive.end() && mAtPoint[*next] == 0) crossing = crossing || Check(e, *next);
        }
        for (uint32_t e : placed)
            mAtPoint[e] = 0;
        return crossing;
    }

    const std::vector<SSweepEdge>& mEdges;
    std::vector<SSweepEvent>& mEvents;
    double mTolerance; // distance within which a point lies on an edge
    bool mTouchCounts;
    Counts mCounts;
    ActiveSet mActive;
    std::vector<typename ActiveSet::iterator> mWhere;
    std::vector<char> mAtPoint; // being put in at the current point
    std::vector<char> mEnds;    // ending at the current point
    QXPoint2D mPoint;
};

bool SquaredLengthHolds(double length, double d1, double d2, bool touchCounts)
{
    return touchCounts ? (length >= d1 && length >= d2) : (length > d1 && length > d2);
}
} // namespace

uint32_t QXPolygon2D::EdgeCount() const
{
    const std::size_t n = mVertices.size();
    if (n == 0) return 0;
    return static_cast<uint32_t>(n - 1) + (mClosed ? 1u : 0u);
}

void QXPolygon2D::ReversePoints(const bool& moveAttributes)
{
    const std::size_t n = mVertices.size();
    for (std::size_t i = 0; i < n / 2; ++i)
    {
        SVertex& a = mVertices[i];
        SVertex& b = mVertices[n - 1 - i];
        if (moveAttributes)
            std::swap(a, b);
        else
            std::swap(a.point, b.point);
    }
    VerticesChanged();
}

bool QXPolygon2D::IsValidPolygon(double tol) const
{
    return PointListSearch::HasTwoLongSteps(
        mVertices.size(), tol,
        [this](std::size_t i) { return mVertices[i].point.DistanceTo(mVertices[i - 1].point); });
}

void QXPolygon2D::CleanUpPolygon(double tol)
{
    PointListSearch::KeepApart(
        mVertices, tol, [](const SVertex& a, const SVertex& b) { return a.point.DistanceTo(b.point); });
    VerticesChanged();
}

void QXPolygon2D::CleanUp_FeaturePreserving(bool preserveLong, double epsilon, double minLength)
{
    // The vertices before the one examined are settled and those after it
    // untouched, so the kept ones are gathered in front as the walk goes:
    // linear, yet each vertex sees the neighbours the one-by-one removal
    // would give it.
    const std::size_t n = mVertices.size();
    if (n == 0) return;
    const std::size_t first = mClosed ? 0 : 1;
    const std::size_t end = mClosed ? n : n - 1; // the vertices examined
    if (first >= end) return;
    std::vector<SVertex> kept;
    kept.reserve(n);
    if (!mClosed) kept.push_back(mVertices[0]);
    for (std::size_t i = first; i < end; ++i)
    {
        const SVertex& cur = mVertices[i];
        // The previous vertex: the last one kept, or for vertex 0 of a closed
        // ring the last vertex. The next: the following one, or the first kept.
        const SVertex& prev = kept.empty() ? mVertices[end - 1] : kept.back();
        const SVertex& next = i + 1 < n ? mVertices[i + 1] : (kept.empty() ? cur : kept.front());
        QXPoint2D d1 = prev.point - cur.point;
        QXPoint2D d2 = next.point - cur.point;
        d1.Normalize();
        d2.Normalize();
        const bool collinear = MathUtils::Equalish(d1.CrossProductMagnitude(d2), 0.0, epsilon) ||
                               MathUtils::Equalish(d1.CrossProductMagnitude(-d2), 0.0, epsilon);
        const bool longLegs =
            cur.point.DistanceTo(prev.point) >= minLength && cur.point.DistanceTo(next.point) >= minLength;
        if (!collinear || (preserveLong && longLegs)) kept.push_back(cur);
    }
    if (!mClosed) kept.push_back(mVertices[n - 1]);
    mVertices = std::move(kept);
    VerticesChanged();
}

bool QXPolygon2D::IsSelfIntersecting(bool touchCounts) const
{
    return SelfIntersecting(touchCounts, true);
}

bool QXPolygon2D::IsSelfIntersectingBySweep(bool touchCounts) const
{
    return SelfIntersecting(touchCounts, false);
}

bool QXPolygon2D::SelfIntersecting(bool touchCounts, bool boxesFirst) const
{
    const uint32_t n = GetVertexCount();
    if (n < 2) return false;
    // A repeated closing point is dropped and the ring closed; an open
    // polyline has no closing edge.
    SRing ring{n, mClosed};
    if (MathUtils::Equalish(mVertices.front().point, mVertices.back().point, QXPoint2D::sEpsilon))
        ring = SRing{n - 1, true};
    const uint32_t m = ring.count;
    const uint32_t edges = ring.wraps ? m : m - 1;
    if (edges < 2) return false;
    auto start = [this](uint32_t i) -> const QXPoint2D& { return mVertices[i].point; };
    auto end = [this, m](uint32_t i) -> const QXPoint2D& { return mVertices[(i + 1) % m].point; };
    auto neighbours = [&ring, m](uint32_t i, uint32_t k)
    {
        if (i == k || i + 1 == k || k + 1 == i) return true;
        return ring.wraps && ((i + 1) % m == k || (k + 1) % m == i);
    };
    auto crosses = [&](uint32_t i, uint32_t k)
    {
        QXPoint2D x;
        if (!QXLine2D(start(i), end(i)).IntersectLineSegments(start(k), end(k), x)) return false;
        const double li = QXPoint2D::DistanceSqare(start(i).x, start(i).y, end(i).x, end(i).y);
        const double lk = QXPoint2D::DistanceSqare(start(k).x, start(k).y, end(k).x, end(k).y);
        return SquaredLengthHolds(li, QXPoint2D::DistanceSqare(x.x, x.y, start(i).x, start(i).y),
                                  QXPoint2D::DistanceSqare(x.x, x.y, end(i).x, end(i).y), touchCounts) &&
               SquaredLengthHolds(lk, QXPoint2D::DistanceSqare(x.x, x.y, start(k).x, start(k).y),
                                  QXPoint2D::DistanceSqare(x.x, x.y, end(k).x, end(k).y), touchCounts);
    };

    // The largest coordinate; vertices are large, so it is gathered on the
    // same walk as the edges' boxes where there is one.
    double extent = 0.0;
    const auto widen = [&extent](const QXPoint2D& p)
    {
        const double x = std::fabs(p.x);
        const double y = std::fabs(p.y);
        if (extent < x) extent = x;
        if (extent < y) extent = y;
    };
    auto counts = [&](uint32_t i, uint32_t k)
    { return !neighbours(i, k) && (crosses(i, k) || crosses(k, i)); };

    // Most outlines: the edges whose boxes overlap along x, a few for each
    // edge. When they pile up (edges spanning the same x range), the pass
    // gives up after a linear number of pairs and the sweep answers. The
    // margin covers the segment test's own tolerance and rounding; one margin,
    // from the longest edge, widens every box.
    if (boxesFirst)
    {
        SBoxScratch& scratch = BoxScratch();
        const auto vertex = [this, m](uint32_t k) -> const QXPoint2D&
        { return mVertices[k == m ? 0 : k].point; };
        const SSurvey survey = Survey(vertex, edges, scratch.chains);
        extent = survey.extent;
        const double reach = 2.0 * (1e-6 * extent + 1e-6 * std::sqrt(survey.longest) + 1e-12);
        CBoxPass<decltype(counts), decltype(vertex)> pass(scratch, vertex, edges, reach, counts);
        const EBoxAnswer answer = pass.Run(survey);
        if (answer != EBoxAnswer::eUndecided) return answer == EBoxAnswer::eCrossing;
    }
    else
        for (uint32_t i = 0; i < m; ++i)
            widen(start(i));

    SSweepScratch& sweepScratch = SweepScratch();
    std::vector<SSweepEdge>& sweepEdges = sweepScratch.edges;
    sweepEdges.clear();
    sweepEdges.reserve(edges);
    for (uint32_t i = 0; i < edges; ++i)
    {
        const QXPoint2D& a = start(i);
        const QXPoint2D& b = end(i);
        if (a == b) continue; // parallel to every edge: it never crosses one
        sweepEdges.push_back(LexLess(a, b) ? SSweepEdge{a, b, i} : SSweepEdge{b, a, i});
    }
    // A point within this distance of an edge's line lies on it: rounding, not geometry.
    CEdgeSweep<decltype(counts)> sweep(sweepEdges, sweepScratch.events, 1e-12 * extent, touchCounts, counts);
    return sweep.AnyCrossing();
}

bool QXPolygon2D::AddAdjoiningPolygon(const QXPolygon2D& other, double tol, bool matchTypes)
{
    if (mClosed || other.mClosed) return false;
    if (mVertices.size() < 2)
    {
        *this = other; // keeps this polygon's locks
        VerticesChanged();
        return true;
    }
    if (other.mVertices.size() < 2)
    {
        VerticesChanged();
        return true;
    }

    auto meets = [tol, matchTypes](const SVertex& a, const SVertex& b)
    { return MathUtils::Equalish(a.point, b.point, tol) && (!matchTypes || a.type == b.type); };
    // Four joins, tried in order: the first polyline ends where the second starts.
    QXPolygon2D first = *this;
    QXPolygon2D second = other;
    const bool lastToFirst = meets(mVertices.back(), other.mVertices.front());
    if (!lastToFirst && meets(mVertices.back(), other.mVertices.back()))
        second.ReversePoints(matchTypes);
    else if (!lastToFirst && meets(mVertices.front(), other.mVertices.back()))
        std::swap(first, second);
    else if (!lastToFirst && meets(mVertices.front(), other.mVertices.front()))
        first.ReversePoints(matchTypes);
    else if (!lastToFirst)
        return false;

    // The second polyline's first vertex is the joint: the first keeps its record there.
    std::vector<SVertex> joined = std::move(first.mVertices);
    joined.insert(joined.end(), second.mVertices.begin() + 1, second.mVertices.end());
    mVertices = std::move(joined);
    VerticesChanged();
    return true;
}

bool QXPolygon2D::GetNextAppositePtIndex(uint32_t index, uint32_t& found, double tol) const
{
    if (mVertices.size() < 3) return false;
    const QXPoint2D& from = At(index).point;
    return PointListSearch::NextApposite(GetVertexCount(), mClosed, index, found,
                                         [&](uint32_t j)
                                         { return !MathUtils::Equalish(mVertices[j].point, from, tol); });
}

bool QXPolygon2D::GetNextAppositePt(uint32_t index, QXPoint2D& found, double tol) const
{
    uint32_t j = 0;
    if (!GetNextAppositePtIndex(index, j, tol)) return false;
    found = mVertices[j].point;
    return true;
}

bool QXPolygon2D::GetPrevAppositePtIndex(uint32_t index, uint32_t& found, double tol) const
{
    if (mVertices.size() < 3) return false;
    const QXPoint2D& from = At(index).point;
    return PointListSearch::PrevApposite(GetVertexCount(), mClosed, index, found,
                                         [&](uint32_t j)
                                         { return !MathUtils::Equalish(mVertices[j].point, from, tol); });
}

bool QXPolygon2D::GetPrevAppositePt(uint32_t index, QXPoint2D& found, double tol) const
{
    uint32_t j = 0;
    if (!GetPrevAppositePtIndex(index, j, tol)) return false;
    found = mVertices[j].point;
    return true;
}

bool QXPolygon2D::GetAppositePtIndices(uint32_t& a, uint32_t& b, uint32_t& c) const
{
    auto point = [this](uint32_t i) -> const QXPoint2D& { return mVertices[i].point; };
    return PointListSearch::ThreeApposite(
        GetVertexCount(), a, b, c,
        [&](uint32_t j) { return !MathUtils::Equalish(point(j), point(0), QXPoint2D::sEpsilon); },
        [&](uint32_t j, uint32_t k) {
            return !QXPoint2D::ArePointsCollinear(point(0), point(j), point(k), QXPoint2D::sEpsilonCollinear);
        });
}

bool QXPolygon2D::GetThreeAppositePoints(QXPoint2D& a, QXPoint2D& b, QXPoint2D& c) const
{
    uint32_t i = 0;
    uint32_t j = 0;
    uint32_t k = 0;
    if (!GetAppositePtIndices(i, j, k)) return false;
    a = mVertices[i].point;
    b = mVertices[j].point;
    c = mVertices[k].point;
    return true;
}
} // namespace QXFC::Math
