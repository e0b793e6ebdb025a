/*
 * Tests the providers a tool sink uses to reach the host. The mode bar providers shift group and
 * value numbers between the tool's count from 0 and the host's count from 1. The draw provider
 * turns drawing calls into host calls, and between DrawPolyBegin and DrawPolyEnd it collects
 * vertices that it turns into straight segments. The status and properties providers are tested
 * too. The fake host's tool feedback logs each host call as a line of text for the tests to
 * compare, and the last test runs a DemoSink through LegacyMain so its set-up, drawing and status
 * calls reach the host in order.
 */
#include "ExtensionTestSupport.h"

#include "Framework/Base/TXStringArray.h"
#include "Framework/Host/CDrawProvider.h"
#include "Framework/Host/CModeBarProviders.h"
#include "Framework/Host/CStatusProvider.h"
#include "Framework/Host/CToolPropertiesProvider.h"
#include "Framework/Host/QXExtensionTool.h"
#include "Framework/Math/QXArc2D.h"
#include "Framework/Math/QXLine2D.h"
#include "Framework/Math/QXLine3D.h"
#include "Framework/Math/QXRectangle2D.h"
#include "Quadrix/ExtensionEvents.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace QXFC::PluginSupport;
using QXFC::Math::QXArc2D;
using QXFC::Math::QXLine2D;
using QXFC::Math::QXLine3D;
using QXFC::Math::QXPoint2D;
using QXFC::Math::QXPoint3D;
using QXFC::Math::QXRectangle2D;
using QXFC::Math::QXTransformMatrix;
using Lines = std::vector<std::string>;

class ToolProvidersTest : public ExtensionTest
{
protected:
    StandIn::ToolFeedback& tools() { return host.Tools(); }
};

// Builds a TXStringArray in the order given.
TXStringArray Texts(std::initializer_list<const char*> texts)
{
    TXStringArray array;
    for (const char* t : texts)
        array.Append(t);
    return array;
}

// Mode groups and values count from 0 on the tool's side and from 1 on the host's.
TEST_F(ToolProvidersTest, ModeBarNumbering)
{
    // The provider is const, so each of its mode bar calls below is a const method.
    const CModeBarInitProvider modeBar;
    // Each row pairs one provider call with the one host line it must log. Groups and values gain
    // 1, a pull-down item index passes as it is, a check group passes its flag before its icon,
    // and a radio group's first argument gains 1, as 0 becomes 1 and 1 becomes 2.
    struct
    {
        std::function<void()> call;
        const char* line;
    } const cases[] = {
        {[&] { modeBar.SetModeGroupValue(2, 0); }, "SetModeValue(3, 1)"},
        {[&] { modeBar.EnableModeGroup(1, false); }, "EnableMode(2, 0)"},
        {[&] { modeBar.SetPullDownMenuSelection(0, 4); },
         "SetPullDownMenuSelection(1, 4)"}, // the item as it is
        {[&] { modeBar.InsertPullDownMenuItem(0, "Box"); }, "AddPullDownMenuItem(1, \"Box\")"},
        {[&] { modeBar.SetHelpString("Click twice"); }, "SetHelpString(\"Click twice\")"},
        {[&] { modeBar.SetHighlightedHelpString("Pick"); }, "SetHighlightedHelpString(\"Pick\")"},
        {[&] { modeBar.AddButtonModeGroup(300); }, "AddIconButtonModeGroup(300)"},
        {[&] { modeBar.AddCheckModeGroup(301, true); }, "AddIconCheckModeGroup(1, 301)"}, // the flag first
        {[&] { modeBar.AddRadioModeGroup(0, 2, 10, 11, 12, 13, 14, 15); },
         "AddIconRadioModeGroup(1, 2, 10, 11, 12, 13, 14, 15)"},
        {[&] { modeBar.AddPullDownMenuModeGroup("Kind"); }, "AddPullDownMenuMode(\"Kind\")"},
        {[&] { modeBar.AddTextButtonModeGroup("Go"); }, "AddTxtBtnMode(\"Go\")"},
        {[&] { modeBar.AddButtonModeGroup2("Images/A"); }, "AddButtonModeGroup(\"Images/A\")"},
        {[&] { modeBar.AddCheckModeGroup2("Images/B", false); }, "AddCheckModeGroup(0, \"Images/B\")"},
        {[&] {
             modeBar.AddRadioModeGroup2(1, Texts({"a", "b"}));
         },
         "AddRadioModeGroup(2, 2, \"a\", \"b\")"},
    };
    for (const auto& c : cases)
    {
        // Cleared before each call, so the comparison checks that this call logged exactly one
        // line.
        tools().ClearCalls();
        c.call();
        EXPECT_EQ(tools().Lines(), (Lines{c.line})) << c.line;
    }

    // Reading: the host's group 1 and its value less 1.
    tools().ClearCalls();
    // Host group 1 exists because the groups added above created it.
    ASSERT_NE(tools().Group(1), nullptr);
    tools().Group(1)->value = 5;
    // The host holds 5, so the tool reads 4.
    EXPECT_EQ(modeBar.GetModeGroupValue(0), 4);
    EXPECT_EQ(tools().Lines(), (Lines{"GetModeValue(1)"}));
    tools().Group(1)->value = -3; // sign-extended
    // -3 less 1 is -4. A separate CModeBarProvider reads the same host group, so it needs no
    // set-up of its own.
    EXPECT_EQ(CModeBarProvider().GetModeGroupValue(0), -4);
    // Answers true while the SDK is there; the texts reach the host in order.
    EXPECT_TRUE(modeBar.SetButtonsHelpText(Texts({"one", "two"})));
    EXPECT_EQ(tools().buttonsHelpTexts, (Lines{"one", "two"}));
}

TEST_F(ToolProvidersTest, WithoutTheHostsSDKTheSDKOperationsAreSkipped)
{
    gSDK = nullptr;
    const CModeBarInitProvider modeBar;
    modeBar.SetHighlightedHelpString("Pick");
    modeBar.AddCheckModeGroup(301, true);
    modeBar.AddRadioModeGroup2(0, Texts({"a"}));
    EXPECT_FALSE(modeBar.SetButtonsHelpText(Texts({"one"})));
    modeBar.AddTextButtonModeGroup("Go"); // a host call all the same
    // Of the calls above only AddTextButtonModeGroup goes through the host's own routines, so it
    // is the only line logged.
    EXPECT_EQ(tools().Lines(), (Lines{"AddTxtBtnMode(\"Go\")"}));
}

TEST_F(ToolProvidersTest, DrawingCalls)
{
    CDrawProvider draw;
    draw.DrawLine2D(QXLine2D(1, 2, 3, 4));
    draw.DrawLine3D(QXLine3D(QXPoint3D(1, 2, 3), QXPoint3D(4, 5, 6)));
    // The rectangle and the ellipse reach the host with their sides in a different order from the
    // QXRectangle2D arguments; the expected lines give the host's order.
    draw.DrawRect(QXRectangle2D(0, 4, 0, 2));
    draw.DrawEllipse(QXRectangle2D(0, 4, 0, 2));
    // Centre (10, 20) and radius 5 give the box top 15, left 5, bottom 25, right 15; the angles 30
    // and 90 pass through unchanged.
    draw.DrawArc(QXArc2D(QXPoint2D(10, 20), 5, 30, 90));
    draw.DrawDefaultRect();
    draw.DrawDefault2D();
    draw.DrawDefault3D();
    // The handles are only numbers here, logged as they are; they are never dereferenced.
    draw.DrawObject(reinterpret_cast<char**>(4096), true);
    draw.DrawNurbsObject(reinterpret_cast<char**>(8192));
    draw.DrawDataDisplayBar(false);
    // The pattern goes to program variable 250 as it is.
    draw.SetPenPattern(3);
    EXPECT_EQ(tools().Lines(),
              (Lines{"DrawCoordLine(1, 2, 3, 4)", "DrawCoordLine3D(1, 2, 3, 4, 5, 6)",
                     "DrawCoordRect(2, 0, 0, 4)", "DrawCoordEllipse(2, 0, 0, 4)",
                     // the box from the centre and radius, top the smaller y
                     "DrawCoordArcN(15, 5, 25, 15, 30, 90)", "BoxToolDraw()", "Default2DToolDraw()",
                     "Default3DToolDraw()", "DrawObject(4096, 1)", "DrawNurbsObject(8192)",
                     "DrawDataDisplayBar(0)", "SetProgramVariable(250, 3)"}));
    // Besides the log line, the fake keeps the arc's centre and radii for the checks below.
    ASSERT_EQ(tools().Arcs().size(), 1u);
    EXPECT_EQ(tools().Arcs()[0].centreX, 10.0);
    EXPECT_EQ(tools().Arcs()[0].centreY, 20.0);
    EXPECT_EQ(tools().Arcs()[0].radiusY, 5.0);
}

TEST_F(ToolProvidersTest, PenSizeFallsBackOnTheDefaults)
{
    // Size 0 asks for the default weight: the default class's weight when that class uses its
    // graphic attributes, otherwise the document's. A weight of 1, whether resolved or given, sets
    // nothing; any other weight goes to variable 251, for example 7 from the class or 9 from the
    // document.
    struct
    {
        short size;
        bool classUsesGraphic;
        int16_t classWeight;
        int16_t documentWeight;
        Lines set;
    } const cases[] = {
        {0, true, 1, 9, {}},
        {0, true, 7, 9, {"SetProgramVariable(251, 7)"}},
        {0, false, 7, 9, {"SetProgramVariable(251, 9)"}},
        {0, false, 7, 1, {}},
        {1, true, 7, 9, {}},
        {2, true, 7, 9, {"SetProgramVariable(251, 2)"}},
    };
    // The defaults come from the drawing: its default class and its default attributes.
    StandIn::Drawing& drawing = host.Drawing();
    // The pen class becomes the drawing's default class, so the defaults are read from it.
    const int32_t penClass = drawing.Classes().Add("Pen");
    drawing.Classes().SetDefaultClass(penClass);
    for (const auto& c : cases)
    {
        tools().ClearCalls();
        drawing.Classes().At(penClass)->useGraphic = c.classUsesGraphic;
        drawing.Classes().At(penClass)->lineWeight = c.classWeight;
        drawing.DefaultAttributes().lineWeight = c.documentWeight;
        // A fresh provider each time; the weights come from the drawing, not from the provider.
        CDrawProvider().SetPenSize(c.size);
        EXPECT_EQ(tools().Lines(), c.set) << c.size << " " << c.classUsesGraphic << " " << c.classWeight;
    }
    // The variable keeps the last value set, the 2 from the final case.
    EXPECT_EQ(host.Drawing().Variables().Value<int16_t>(StandIn::ToolFeedback::kPenSizeVariable), 2);
}

TEST_F(ToolProvidersTest, StatusAndProperties)
{
    tools().statusAnswers = {{"OnePointToolStatus", 1},
                             {"TwoPointToolStatus", 2},
                             {"ThreePointToolStatus", 3},
                             {"PolyToolStatus", 4},
                             {"ClickDragToolStatus", 5}};
    const CStatusProvider status;
    EXPECT_EQ(status.GetOnePointToolStatus(), 1);
    EXPECT_EQ(status.GetTwoPointToolStatus(), 2);
    EXPECT_EQ(status.GetThreePointToolStatus(), 3);
    EXPECT_EQ(status.GetPolyToolStatus(), 4);
    EXPECT_EQ(status.GetClickDragToolStatus(), 5);

    tools().ClearCalls();
    // 77 is the reference passed as the first argument of each property call.
    CToolPropertiesProvider properties(77);
    // Answers true while the fake's propertyAnswer keeps its starting value, and false once it is
    // set to 0.
    EXPECT_TRUE(properties.SetProperty(5, true));
    tools().propertyAnswer = 0;
    // The character reaches the host as its code: 'x' is 120.
    EXPECT_FALSE(properties.SetPropertyChar(6, 'x'));
    EXPECT_EQ(tools().Lines(), (Lines{"SetToolProperty(77, 5, 1)", "SetToolPropertyChar(77, 6, 120)"}));

    host.Routines().Remove<HXRow_PolyToolStatus>();
    EXPECT_EQ(status.GetPolyToolStatus(), -1); // the call's default
}

// A provider that keeps every segment of its polygons.
class SegmentCollector : public CDrawProvider
{
public:
    // Both overrides only store segments, so nothing reaches the host and the tests inspect the
    // collected lines.
    void DrawLine2D(const QXLine2D& line) override { lines.push_back(line); }
    void DrawLine3D(const QXLine3D& line) override { lines3D.push_back(line); }

    std::vector<QXLine2D> lines;
    std::vector<QXLine3D> lines3D;
};

enum class EKind
{
    kCorner,
    kBezier,
    kCubic,
    kArc
};

struct SVertexSpec
{
    QXPoint2D point;
    EKind kind = EKind::kCorner;
};

// Feeds the vertices in order to a fresh collector, ends the polygon and returns the 2-D segments
// it emitted; every arc vertex uses radius 3.
std::vector<QXLine2D> Segments(std::initializer_list<SVertexSpec> vertices)
{
    SegmentCollector draw;
    draw.DrawPolyBegin();
    for (const SVertexSpec& v : vertices)
        switch (v.kind)
        {
        case EKind::kCorner:
            draw.DrawPoly_AddCornerVertex(v.point);
            break;
        case EKind::kBezier:
            draw.DrawPoly_AddBezierVertex(v.point);
            break;
        case EKind::kCubic:
            draw.DrawPoly_AddCubicVertex(v.point);
            break;
        case EKind::kArc:
            draw.DrawPoly_AddArcVertex(v.point, 3.0);
            break;
        }
    draw.DrawPolyEnd();
    return draw.lines;
}

void ExpectPoint(const QXPoint2D& p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// A curved span is split into 256 segments, and a fillet adds 255 inner points plus its joins. The
// first and last vertices of an open list are drawn as corners whatever their kind, and a vertex
// equal to the first closes the list.
TEST(ToolPolygonizerTest, SegmentCounts)
{
    using K = EKind;
    struct
    {
        const char* name;
        std::vector<QXLine2D> segments;
        std::size_t count;
    } const cases[] = {
        {"one corner", Segments({{{0, 0}}}), 0},
        {"two corners", Segments({{{0, 0}}, {{5, 0}}}), 1},
        {"an open list", Segments({{{0, 0}}, {{5, 0}}, {{5, 5}}, {{0, 5}}}), 3},
        {"a closed list", Segments({{{0, 0}}, {{5, 0}}, {{5, 5}}, {{0, 5}}, {{0, 0}}}), 4},
        {"open ends render as corners", Segments({{{0, 0}, K::kBezier}, {{5, 0}}, {{5, 5}, K::kArc}}), 2},
        {"one Bezier vertex", Segments({{{0, 0}}, {{4, 4}, K::kBezier}, {{8, 0}}}), 256},
        {"one cubic vertex", Segments({{{0, 0}}, {{4, 4}, K::kCubic}, {{8, 0}}}), 256},
        // 255 inner points of the fillet, then on to the next vertex; the leg to
        // the first leg end has no length here.
        {"a fillet with equal legs", Segments({{{0, 0}}, {{10, 0}, K::kArc}, {{10, 10}}}), 255 + 1},
        {"a fillet with unequal legs", Segments({{{0, 0}}, {{10, 0}, K::kArc}, {{10, 4}}}), 1 + 255 + 1},
        {"a fillet with parallel legs", Segments({{{0, 0}}, {{10, 0}, K::kArc}, {{20, 0}}}), 1},
        {"a closed list whose closing vertex is a Bezier vertex",
         Segments({{{0, 0}}, {{4, 0}}, {{4, 4}}, {{0, 0}, K::kBezier}}), 1 + 256},
        {"a closed curve of two cubic vertices",
         Segments({{{0, 0}, K::kCubic}, {{4, 0}, K::kCubic}, {{0, 0}, K::kCubic}}), 2 * 256},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.segments.size(), c.count) << c.name;
}

TEST(ToolPolygonizerTest, ABezierVertexFollowsItsCurve)
{
    // Corner ends (0, 0) and (8, 0) with control point (4, 4): the quadratic curve gives x 8t and
    // y 8t(1 - t), so t = 0.5 gives (4, 2).
    const std::vector<QXLine2D> lines = Segments({{{0, 0}}, {{4, 4}, EKind::kBezier}, {{8, 0}}});
    ASSERT_EQ(lines.size(), 256u);
    ExpectPoint(lines.front().GetStart(), 0, 0);
    // j takes the values 1, 52, 103, 154, 205 and 256, so the checks include the last segment's
    // end.
    for (std::size_t j = 1; j <= 256; j += 51)
    {
        const double t = j / 256.0;
        ExpectPoint(lines[j - 1].GetEnd(), 8 * t, 8 * t * (1 - t));
        if (j < 256) ExpectPoint(lines[j].GetStart(), 8 * t, 8 * t * (1 - t)); // a chain from the pen
    }
    ExpectPoint(lines.back().GetEnd(), 8, 0);
}

TEST(ToolPolygonizerTest, FilletsOfEqualAndUnequalLegs)
{
    // Equal legs: the quarter circle about (0, 10) from (0, 0) to (10, 10).
    const std::vector<QXLine2D> equal = Segments({{{0, 0}}, {{10, 0}, EKind::kArc}, {{10, 10}}});
    for (const QXLine2D& line : equal)
        EXPECT_NEAR(line.GetStart().DistanceTo(QXPoint2D(0, 10)), 10.0, 1e-9);
    ExpectPoint(equal.back().GetEnd(), 10, 10);

    // A shorter second leg: the first keeps its straight part to (6, 0).
    const std::vector<QXLine2D> unequal = Segments({{{0, 0}}, {{10, 0}, EKind::kArc}, {{10, 4}}});
    // Legs of 10 and 4: the arc starts at (6, 0), 4 back from the vertex, after a straight part
    // from (0, 0).
    ExpectPoint(unequal[0].GetEnd(), 6, 0);
    ExpectPoint(unequal.back().GetEnd(), 10, 4);

    // A shorter first leg: the second keeps its straight part, drawn by the next vertex.
    const std::vector<QXLine2D> first = Segments({{{6, 0}}, {{10, 0}, EKind::kArc}, {{10, 10}}});
    // 255 inner arc points plus the join to (10, 4), then the straight segment that the next
    // vertex draws up to (10, 10).
    ASSERT_EQ(first.size(), 255u + 1u + 1u);
    ExpectPoint(first[first.size() - 2].GetEnd(), 10, 4);
    ExpectPoint(first.back().GetEnd(), 10, 10);

    // Parallel legs: only the segment to the first leg end; the next vertex goes on from there.
    const std::vector<QXLine2D> straight = Segments({{{0, 0}}, {{10, 0}, EKind::kArc}, {{20, 0}}});
    // One segment from (0, 0) to (20, 0): with no turn there is no fillet.
    ExpectPoint(straight.back().GetStart(), 0, 0);
    ExpectPoint(straight.back().GetEnd(), 20, 0);
}

TEST(ToolPolygonizerTest, ClosedOutlines)
{
    // The closing Bezier vertex stands in for the first, so the new vertex 0 is
    // (4, 0), a corner: the outline starts there.
    std::vector<QXLine2D> lines = Segments({{{0, 0}}, {{4, 0}}, {{4, 4}}, {{0, 0}, EKind::kBezier}});
    ExpectPoint(lines.front().GetStart(), 4, 0);
    // Cubic vertices throughout: the start is the midpoint of vertex 0 and its predecessor.
    lines = Segments(
        {{{0, 0}, EKind::kCubic}, {{4, 0}, EKind::kCubic}, {{4, 4}, EKind::kCubic}, {{0, 0}, EKind::kCubic}});
    // Every vertex is cubic, so the outline starts at a midpoint, not at a vertex; the check is
    // only that the ends meet.
    ASSERT_FALSE(lines.empty());
    EXPECT_NEAR(lines.front().GetStart().DistanceTo(lines.back().GetEnd()), 0.0, 1e-9); // it closes
}

// Whatever the kinds of its vertices, a closed outline is one chain that ends
// where it began; a fillet at the closing vertex gets its last piece too.
TEST(ToolPolygonizerTest, ClosedOutlinesEndWhereTheyBegin)
{
    using K = EKind;
    // The first and last kinds in each row match, since vertex 4 repeats vertex 0 and closes the
    // outline.
    const K kinds[][5] = {
        {K::kArc, K::kArc, K::kArc, K::kArc, K::kArc},
        {K::kArc, K::kCorner, K::kCorner, K::kCorner, K::kArc},
        {K::kArc, K::kCubic, K::kBezier, K::kCorner, K::kArc},
        {K::kCorner, K::kArc, K::kArc, K::kArc, K::kCorner},
        {K::kBezier, K::kCorner, K::kBezier, K::kCorner, K::kBezier},
        {K::kCubic, K::kArc, K::kBezier, K::kArc, K::kCubic},
    };
    const QXPoint2D square[5] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    for (std::size_t c = 0; c < std::size(kinds); ++c)
    {
        const auto& k = kinds[c];
        SegmentCollector draw;
        draw.DrawPolyBegin();
        for (int i = 0; i < 5; ++i)
            switch (k[i])
            {
            case K::kCorner:
                draw.DrawPoly_AddCornerVertex(square[i]);
                break;
            case K::kBezier:
                draw.DrawPoly_AddBezierVertex(square[i]);
                break;
            case K::kCubic:
                draw.DrawPoly_AddCubicVertex(square[i]);
                break;
            case K::kArc:
                draw.DrawPoly_AddArcVertex(square[i], 2.0);
                break;
            }
        draw.DrawPolyEnd();
        const std::vector<QXLine2D>& lines = draw.lines;
        ASSERT_FALSE(lines.empty()) << c;
        // Each segment must start exactly where the last one ended, so the outline is a single
        // chain.
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].GetStart(), lines[i - 1].GetEnd()) << c << ": " << i;
        EXPECT_EQ(lines.back().GetEnd(), lines.front().GetStart()) << c;
    }

    // A closing fillet: two corners' segments, 255 inner points of the arc and its join to the start.
    EXPECT_EQ(Segments({{{0, 0}, K::kArc}, {{10, 0}}, {{10, 10}}, {{0, 10}}, {{0, 0}, K::kArc}}).size(),
              2u + 255u + 1u);
}

TEST(ToolPolygonizerTest, ASecondEndDrawsTheSameAndTheTransformMapsEverySegment)
{
    SegmentCollector draw;
    draw.DrawPolyBegin();
    draw.DrawPoly_AddCubicVertex(QXPoint2D(0, 0));
    draw.DrawPoly_AddCornerVertex(QXPoint2D(4, 0));
    draw.DrawPoly_AddCubicVertex(QXPoint2D(4, 4));
    draw.DrawPoly_AddArcVertex(QXPoint2D(0, 4), 1.0);
    draw.DrawPoly_AddCubicVertex(QXPoint2D(0, 0));
    draw.DrawPolyEnd();
    const std::vector<QXLine2D> first = draw.lines;
    ASSERT_FALSE(first.empty());
    // The list keeps the vertices as they were added.
    ASSERT_EQ(draw.Vertices().size(), 5u);
    // The first vertex, added as cubic, is kept with type 2 and its own point, not yet turned into
    // segments.
    EXPECT_EQ(draw.Vertices().front().type, 2);
    ExpectPoint(draw.Vertices()[2].point, 4, 4);

    // Ended again under a transform: the same segments, moved, in 3-D.
    const QXTransformMatrix shift(QXPoint3D(100, 200, 7));
    // Ending the polygon again with a matrix reuses the kept vertices and emits through
    // DrawLine3D; a pure shift adds 100 to x, 200 to y and puts z at 7.
    draw.DrawPolyEnd(shift);
    ASSERT_EQ(draw.lines3D.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_NEAR(draw.lines3D[i].GetStart().x, first[i].GetStart().x + 100, 1e-9) << i;
        EXPECT_NEAR(draw.lines3D[i].GetEnd().y, first[i].GetEnd().y + 200, 1e-9) << i;
        EXPECT_EQ(draw.lines3D[i].GetEnd().z, 7.0);
    }
    // And once more without: in 2-D again, the same as the first time.
    draw.DrawPolyEnd();
    // lines keeps growing, so the second 2-D end adds one more copy of the first run's segments.
    ASSERT_EQ(draw.lines.size(), 2 * first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        ExpectPoint(draw.lines[first.size() + i].GetEnd(), first[i].GetEnd().x, first[i].GetEnd().y);
}

// A tool sink that builds its mode bar, draws and answers its status through
// the framework's providers.
class DemoSink final : public QXTool_EventSink
{
public:
    // A null parent: the sink is used here without any tool.
    DemoSink() : QXTool_EventSink(nullptr) {}
    // Check group on icon 200 is logged as (1, 200). Pull-down item 1 of group 1 and value 0 of
    // group 1 reach the host as item 2 and SetModeValue(2, 1).
    bool DoSetUp(bool, const IToolModeBarInitProvider* modeBar) override
    {
        modeBar->AddCheckModeGroup(200, true);
        modeBar->AddPullDownMenuModeGroup("Kind");
        modeBar->InsertPullDownMenuItem(1, "Box");
        modeBar->SetModeGroupValue(1, 0);
        return true;
    }
    void Draw(IToolDrawProvider* draw) override
    {
        draw->SetPenSize(3);
        draw->DrawLine2D(QXLine2D(0, 0, 1, 1));
        draw->DrawPolyBegin();
        draw->DrawPoly_AddCornerVertex(QXPoint2D(0, 0));
        draw->DrawPoly_AddCornerVertex(QXPoint2D(2, 0));
        draw->DrawPoly_AddCornerVertex(QXPoint2D(2, 2));
        draw->DrawPolyEnd();
    }
    // The answer comes from the fake's TwoPointToolStatus entry, set to 2 in the test.
    int32_t GetStatus(const IToolStatusProvider* status) override { return status->GetTwoPointToolStatus(); }
    void DoModeEvent(uint32_t group, uint32_t, uint32_t) override
    {
        // The host names group 2, which reaches DoModeEvent as group 1; reading host group 2 with
        // value 3 gives 3 less 1, so kind is 2.
        kind = GetModeBarProvider()->GetModeGroupValue(group);
    }
    void HandleComplete() override {}

    // Starts at -9 so a test can see that DoModeEvent has run.
    int32_t kind = -9;
};

TEST_F(ToolProvidersTest, AToolsEventsReachTheHostInOrder)
{
    using namespace Quadrix::Extension;
    tools().statusAnswers["TwoPointToolStatus"] = 2;
    DemoSink sink;
    // Set-up and drawing are run first so their host lines come before the status query in the
    // log.
    sink.LegacyMain(kToolAction_SetUp, 0, 0);
    sink.LegacyMain(kToolAction_Draw, 0, 0);
    EXPECT_EQ(sink.LegacyMain(kToolAction_GetStatus, 0, 0), 2);
    EXPECT_EQ(tools().Lines(),
              (Lines{"AddIconCheckModeGroup(1, 200)", "AddPullDownMenuMode(\"Kind\")",
                     "AddPullDownMenuItem(2, \"Box\")", "SetModeValue(2, 1)", "SetProgramVariable(251, 3)",
                     "DrawCoordLine(0, 0, 1, 1)", "DrawCoordLine(0, 0, 2, 0)", "DrawCoordLine(2, 0, 2, 2)",
                     "TwoPointToolStatus()"}));
    // The host's mode bar: a check group that is on and a pull-down menu on its first item.
    ASSERT_EQ(tools().ModeBar().size(), 2u);
    // The check group added as on holds host value 1, and the pull-down menu holds value 1 for its
    // first item.
    EXPECT_EQ(tools().ModeBar()[0].value, 1);
    EXPECT_EQ(tools().ModeBar()[1].value, 1);
    EXPECT_EQ(tools().ModeBar()[1].items, (Lines{"Box"}));
    tools().Group(2)->value = 3;                  // the user picks the third item
    sink.LegacyMain(kToolAction_ModeEvent, 2, 0); // the host names group 2
    EXPECT_EQ(sink.kind, 2);
}
} // namespace
