// The drawing provider of a tool's Draw event: lines, rectangles, arcs,
// ellipses and objects go to the host one call each; a polygon with curve
// vertices is collected and handed to the host as straight segments, each
// through the provider's own DrawLine2D (or DrawLine3D under a transform), so
// that a derived provider can take every segment. Segments of no length are
// not drawn: a Bezier, cubic or arc vertex costs 256 segments.
#pragma once

#include "Framework/Math/CurvePolygonizer.h"
#include "Framework/Math/QXPoint2D.h"
#include "Framework/Math/QXTransformMatrix.h"
#include "ToolProviders.h"

#include <cstdint>
#include <vector>

namespace QXFC::PluginSupport
{
class CDrawProvider : public IToolDrawProvider, private Math::ICurveOutput
{
public:
    struct SPolyVertex
    {
        int32_t type;        // as rendered: 0 corner, 1 Bezier, 2 cubic, 3 arc; others draw nothing
        int32_t typeAsAdded; // restores the ends of a closed polygon
        Math::QXPoint2D point;
        Math::QXPoint2D controlPoint; // a cubic vertex's computed control point
        double radius;                // carried, not read: an arc vertex is the fillet of its shorter leg

        friend Math::QXPoint2D& ControlPointOf(SPolyVertex& v) { return v.controlPoint; }
        friend const Math::QXPoint2D& ControlPointOf(const SPolyVertex& v) { return v.controlPoint; }
    };

    CDrawProvider() = default;
    ~CDrawProvider() override = default;

    void DrawDefaultRect() override;
    void DrawDefault2D() override;
    void DrawDefault3D() override;
    void DrawLine2D(const Math::QXLine2D& line) override;
    void DrawLine3D(const Math::QXLine3D& line) override;
    void DrawRect(const Math::QXRectangle2D& rect) override;
    // The host's box from the centre and radius, top being the smaller y.
    void DrawArc(const Math::QXArc2D& arc) override;
    void DrawEllipse(const Math::QXRectangle2D& rect) override;

    void DrawPolyBegin() override;
    void DrawPoly_AddCornerVertex(const Math::QXPoint2D& pt) override;
    void DrawPoly_AddBezierVertex(const Math::QXPoint2D& pt) override;
    void DrawPoly_AddCubicVertex(const Math::QXPoint2D& pt) override;
    void DrawPoly_AddArcVertex(const Math::QXPoint2D& pt, double radius) override;
    // Renders the collected vertices; the list stays as it was added, so a
    // second call draws the same again.
    void DrawPolyEnd() override;
    // The same with every segment mapped through the matrix at z = 0.
    void DrawPolyEnd(const Math::QXTransformMatrix& matrix) override;

    void DrawObject(char** object, bool flag) override;
    void DrawNurbsObject(char** object) override;
    void DrawDataDisplayBar(bool flag) override;
    // 0 takes the default class's line weight when the class's graphic
    // attributes are in use, else the document's; sizes below 2 set nothing.
    void SetPenSize(short size) override;
    void SetPenPattern(short pattern) override;

    const std::vector<SPolyVertex>& Vertices() const { return mVertices; }
    const Math::QXPoint2D& PenPosition() const { return mPen; }

protected:
    // Settles the closure (a last point on the first closes the polygon) and
    // draws the list, which it changes.
    void RenderPolyline(std::vector<SPolyVertex>& vertices);
    void CalculatePolyline(std::vector<SPolyVertex>& vertices);
    void SwapControlPts(std::vector<SPolyVertex>& vertices);
    // One segment, in 2-D or through the transform in 3-D.
    void PolyRenderDrawLine(const Math::QXLine2D& line);

private:
    void AddVertex(const Math::QXPoint2D& pt, int32_t type, double radius);
    void Render();
    // The pen of the polygonizer.
    void MoveTo(const Math::QXPoint2D& p) override;
    void LineTo(const Math::QXPoint2D& p, bool onSpline) override;

    std::vector<SPolyVertex> mVertices;
    Math::QXPoint2D mPen;
    Math::QXPoint2D mOutlineStart; // where the outline being rendered began
    bool mTransform = false;
    Math::QXTransformMatrix mMatrix;
};
} // namespace QXFC::PluginSupport
