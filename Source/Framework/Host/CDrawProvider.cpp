/*
 * Sends each simple shape to one host call on gCBP and turns a polygon with curve vertices into
 * segments. Vertices collect in mVertices between DrawPolyBegin and DrawPolyEnd. Render works on a
 * copy with corner ends, and RenderPolyline settles a closed outline's ends before handing the
 * list to the polygonizer. The polygonizer drives MoveTo and LineTo, which share mPen and
 * mOutlineStart, and each LineTo becomes one segment through PolyRenderDrawLine.
 */
#include "CDrawProvider.h"

#include "Framework/Math/QXArc2D.h"
#include "Framework/Math/QXLine2D.h"
#include "Framework/Math/QXLine3D.h"
#include "Framework/Math/QXRectangle2D.h"
#include "Framework/HostAccess/HostCalls.h"

namespace QXFC::PluginSupport
{
using Math::CurvePolygonizer;
using Math::QXLine2D;
using Math::QXLine3D;
using Math::QXPoint2D;
using Math::QXPoint3D;

namespace
{
// Numbers of the host program variables that SetPenPattern and SetPenSize write.
constexpr short kPenPatternVariable = 250;
constexpr short kPenSizeVariable = 251;

// The host's box order is top, left, bottom, right.
WorldRect BoxOf(const Math::QXRectangle2D& rect)
{
    return WorldRect{rect.GetTop(), rect.GetLeft(), rect.GetBottom(), rect.GetRight()};
}
} // namespace

void CDrawProvider::DrawDefaultRect()
{
    HX_BoxToolDraw(gCBP);
}

void CDrawProvider::DrawDefault2D()
{
    HX_Default2DToolDraw(gCBP);
}

void CDrawProvider::DrawDefault3D()
{
    HX_Default3DToolDraw(gCBP);
}

void CDrawProvider::DrawLine2D(const QXLine2D& line)
{
    const WorldPt& start = line.GetStart();
    const WorldPt& end = line.GetEnd();
    HX_DrawCoordLine(gCBP, &start, &end);
}

void CDrawProvider::DrawLine3D(const QXLine3D& line)
{
    const WorldPt3& start = line.GetStart();
    const WorldPt3& end = line.GetEnd();
    HX_DrawCoordLine3D(gCBP, &start, &end);
}

void CDrawProvider::DrawRect(const Math::QXRectangle2D& rect)
{
    const WorldRect box = BoxOf(rect);
    HX_DrawCoordRect(gCBP, &box);
}

void CDrawProvider::DrawArc(const Math::QXArc2D& arc)
{
    const QXPoint2D c = arc.GetCenterPt();
    const double r = arc.GetRadius();
    // Example: centre (5, 2) and radius 3 give top -1, left 2, bottom 5, right 8.
    const WorldRect box{c.y - r, c.x - r, c.y + r, c.x + r};
    HX_DrawCoordArcN(gCBP, &box, arc.GetStartAngle(), arc.GetSweepAngle());
}

void CDrawProvider::DrawEllipse(const Math::QXRectangle2D& rect)
{
    const WorldRect box = BoxOf(rect);
    HX_DrawCoordEllipse(gCBP, &box);
}

void CDrawProvider::DrawPolyBegin()
{
    mVertices.clear();
}

void CDrawProvider::AddVertex(const QXPoint2D& pt, int32_t type, double radius)
{
    // Both type fields start as the added type, and the control point starts on the vertex itself
    // until the polygonizer sets it.
    mVertices.push_back(SPolyVertex{type, type, pt, pt, radius});
}

void CDrawProvider::DrawPoly_AddCornerVertex(const QXPoint2D& pt)
{
    AddVertex(pt, 0, 0.0);
}

void CDrawProvider::DrawPoly_AddBezierVertex(const QXPoint2D& pt)
{
    AddVertex(pt, 1, 0.0);
}

void CDrawProvider::DrawPoly_AddCubicVertex(const QXPoint2D& pt)
{
    AddVertex(pt, 2, 0.0);
}

void CDrawProvider::DrawPoly_AddArcVertex(const QXPoint2D& pt, double radius)
{
    AddVertex(pt, 3, radius);
}

void CDrawProvider::DrawPolyEnd()
{
    // Read by PolyRenderDrawLine for every segment; the matrix kept from an earlier call is
    // ignored while this is false.
    mTransform = false;
    Render();
}

void CDrawProvider::DrawPolyEnd(const Math::QXTransformMatrix& matrix)
{
    mTransform = true;
    mMatrix = matrix;
    Render();
}

void CDrawProvider::Render()
{
    // With one vertex or none there is no segment, so nothing is drawn and the pen is left where
    // it was.
    if (mVertices.size() < 2) return;
    // A copy: rendering settles the ends and may drop a vertex, and the list
    // must draw the same when it is ended again.
    std::vector<SPolyVertex> work = mVertices;
    // Open ends draw as corners whatever was added; RenderPolyline puts back the added types from
    // typeAsAdded only when it finds the list closed.
    work.back().type = 0;
    work.front().type = 0;
    RenderPolyline(work);
}

void CDrawProvider::RenderPolyline(std::vector<SPolyVertex>& vertices)
{
    const std::size_t n = vertices.size();
    if (n < 2) return;
    // Closing needs at least three vertices and an exact match of the first and last points.
    // Example: (0,0), (4,0), (4,3), (0,0) is closed, while two vertices on one point stay an open
    // line.
    const bool closed = n >= 3 && vertices.front().point == vertices.back().point;
    if (closed)
    {
        SPolyVertex& first = vertices.front();
        SPolyVertex& last = vertices.back();
        last.type = last.typeAsAdded;
        first.type = first.typeAsAdded;
        // A closing Bezier or cubic vertex takes the place of the first, which is removed. A
        // closing arc either replaces a first arc or turns the first into an arc. Any other
        // closing type makes the first a corner.
        switch (last.type)
        {
        case 1:
        case 2: // the closing curve vertex stands in for the first
            vertices.erase(vertices.begin());
            break;
        case 3:
            if (first.type == 3)
                vertices.erase(vertices.begin());
            else
                first.type = 3;
            break;
        default:
            first.type = 0;
            break;
        }
    }
    // Default rules, with this provider as the polygonizer's pen.
    CurvePolygonizer::Render(vertices, closed, Math::SCurveRules{}, *this);
    // A closed outline ends where it started. A fillet at the closing vertex
    // leaves its last piece to the next vertex, and there is none: draw it here.
    if (closed) LineTo(mOutlineStart, false);
}

void CDrawProvider::CalculatePolyline(std::vector<SPolyVertex>& vertices)
{
    // The same pass count the default rules give Render.
    CurvePolygonizer::CalculatePolyline(vertices, Math::SCurveRules{}.passes);
}

void CDrawProvider::SwapControlPts(std::vector<SPolyVertex>& vertices)
{
    CurvePolygonizer::SwapControlPts(vertices);
}

void CDrawProvider::PolyRenderDrawLine(const QXLine2D& line)
{
    if (!mTransform)
    {
        DrawLine2D(line);
        return;
    }
    // Both ends are put at z = 0 and mapped through the matrix, and the segment goes out through
    // DrawLine3D.
    DrawLine3D(QXLine3D(mMatrix.PointTransform(QXPoint3D(line.GetStart(), 0.0)),
                        mMatrix.PointTransform(QXPoint3D(line.GetEnd(), 0.0))));
}

void CDrawProvider::MoveTo(const QXPoint2D& p)
{
    mPen = p;
    // The outline start is reset on every MoveTo, so the closing line returns to the last move's
    // point.
    mOutlineStart = p;
}

void CDrawProvider::LineTo(const QXPoint2D& p, bool)
{
    // A piece that starts where it ends (a leg end on the pen, a curve ending
    // on the next corner) draws nothing and costs a host call: skipped.
    if (p.x == mPen.x && p.y == mPen.y) return;
    PolyRenderDrawLine(QXLine2D(mPen, p));
    mPen = p;
}

void CDrawProvider::DrawObject(char** object, bool flag)
{
    // The host takes flags as signed chars.
    HX_DrawObject(gCBP, object, static_cast<signed char>(flag));
}

void CDrawProvider::DrawNurbsObject(char** object)
{
    HX_DrawNurbsObject(gCBP, object);
}

void CDrawProvider::DrawDataDisplayBar(bool flag)
{
    HX_DrawDataDisplayBar(gCBP, static_cast<signed char>(flag));
}

void CDrawProvider::SetPenSize(short size)
{
    const intptr_t defaultClass = HX_GetDefaultClass(gCBP);
    // Example: size 0 with the class's graphics in use takes the class's weight. Any size below 2,
    // given or looked up, leaves the host's pen size as it was.
    if (size == 0)
        size = HX_GetClUseGraphic(gCBP, defaultClass) != 0 ? HX_GetClLineWeight(gCBP, defaultClass)
                                                           : HX_GetDefaultLineWeight(gCBP);
    if (size >= 2) HX_SetProgramVariable(gCBP, kPenSizeVariable, &size);
}

void CDrawProvider::SetPenPattern(short pattern)
{
    HX_SetProgramVariable(gCBP, kPenPatternVariable, &pattern);
}
} // namespace QXFC::PluginSupport
