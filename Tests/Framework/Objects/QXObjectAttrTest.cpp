/*
 * Tests how QXObjectAttr reads and writes an object's attribute record in the fixture's drawing,
 * or the document defaults when it holds no handle. Each setter is called through the wrapper and
 * checked against the raw record from EditAttributes or DefaultAttributes, so a bug shared by a
 * getter and its setter cannot hide. The group cases show which setters reach nested members and
 * which change only the group. ApplyToObject is checked for which values and by-class flags it
 * carries to another object or to the defaults.
 */
#include "ObjectsFixture.h"

#include "Framework/Objects/QXGroupObj.h"
#include "Framework/Objects/QXObjectAttr.h"

using namespace QXFC::QXObjects;
using QXFC::Math::QXPoint2D;
using QXFC::Tools::CRGBColor;

namespace
{
// Gives tests raw access to attribute records, so they can compare what the wrapper wrote with the
// stored fields instead of reading back through the same wrapper.
class AttrTest : public ObjectsTest
{
protected:
    // Built before any test body runs, so the layer exists before the tests create their groups
    // and lines.
    Handle layer = Layer("L");

    // Dereferences the editable record without a check, so h must name an object the drawing
    // holds.
    StandIn::AttributeRecord& Of(Handle h) { return *drawing.EditAttributes(h); }
    StandIn::AttributeRecord& Defaults() { return drawing.DefaultAttributes(); }
};

const CRGBColor kRed(255, 0, 0);
const CRGBColor kBlue(0, 0, 255);

TEST_F(AttrTest, PatternShortcutsWriteTheirIndexes)
{
    const Handle line = Line(0, 0, 1, 1);
    QXObjectAttr attr(line);
    // Expected raw indexes: pen none and fill none write 0, pen solid writes 2, fill solid writes
    // 1, so the two solid shortcuts do not share an index.
    attr.SetPenNone();
    EXPECT_EQ(Of(line).penPattern, 0);
    attr.SetPenSolid();
    EXPECT_EQ(Of(line).penPattern, 2);
    attr.SetFillNone();
    EXPECT_EQ(Of(line).fillPattern, 0);
    attr.SetFillSolid();
    EXPECT_EQ(Of(line).fillPattern, 1);
    // Reading back must recognise both stored solids as solid, even though their raw indexes
    // differ.
    EXPECT_TRUE(attr.GetFillPattern().IsSolidPattern());
    EXPECT_TRUE(attr.GetPenPattern().IsSolidPattern());
}

TEST_F(AttrTest, ShortcutsReachNestedMembersButColoursOnlyTheGroup)
{
    // Builds outer holding a and inner, with b inside inner, so b can only be reached by recursing
    // two levels down.
    const Handle outer = Group(layer);
    const Handle inner = In(outer, Group(layer));
    const Handle a = In(outer, Line(0, 0, 1, 1));
    const Handle b = In(inner, Line(0, 0, 2, 2));
    QXObjectAttr attr(outer);
    // Fill none is expected on the group, the nested group and both lines, b included.
    attr.SetFillNone();
    for (Handle h : {outer, inner, a, b})
        EXPECT_EQ(Of(h).fillPattern, 0);
    attr.SetPenNone();
    EXPECT_EQ(Of(b).penPattern, 0);

    // Snapshot of a's whole colour record, compared byte by byte after the group's colour changes
    // to prove no member colour moved.
    const HXColorRecord before = Of(a).colors;
    // Colour and line weight setters change only the group: outer reads red back, while member a
    // keeps its colours and its weight stays off 40.
    attr.SetFillForeColor(kRed);
    EXPECT_EQ(QXObjectAttr(outer).GetFillForeColor(), kRed);
    EXPECT_EQ(std::memcmp(&Of(a).colors, &before, sizeof before), 0);
    attr.SetLineWeightInMils(40);
    EXPECT_NE(Of(a).lineWeight, 40);
}

TEST_F(AttrTest, SettingOneColourKeepsTheOtherThree)
{
    const Handle line = Line(0, 0, 1, 1);
    // Seeds fillFore, fillBack, penFore and penBack as 11 to 14 in member order, so penFore is 13
    // before the write.
    Of(line).colors = {11, 12, 13, 14};
    QXObjectAttr attr(line);
    attr.SetPenForeColor(kBlue);
    // The expected index is whatever the wrapper reads back for blue, so the test does not depend
    // on how the palette maps blue to an index.
    const int16_t blue = QXObjectAttr(line).GetPenForeColor().GetColorIndex(false);
    EXPECT_EQ(Of(line).colors.penFore, blue);
    EXPECT_EQ(Of(line).colors.fillFore, 11);
    EXPECT_EQ(Of(line).colors.fillBack, 12);
    EXPECT_EQ(Of(line).colors.penBack, 14);
    attr.SetFillBackColor(kRed);
    EXPECT_EQ(attr.GetFillBackColor(), kRed);
    EXPECT_EQ(attr.GetPenForeColor(), kBlue);
}

TEST_F(AttrTest, WithoutAHandleTheDocumentDefaultsChange)
{
    // Constructed without a handle, so every setter below writes the document defaults instead of
    // an object.
    QXObjectAttr defaults;
    // Solid then none checks that the last pattern shortcut wins in the defaults too.
    defaults.SetFillSolid();
    defaults.SetFillNone();
    defaults.SetPenForeColor(kRed);
    defaults.SetOpacity(40);
    defaults.SetLineWeightByClass();
    EXPECT_EQ(Defaults().fillPattern, 0);
    EXPECT_EQ(Defaults().opacity, 40);
    EXPECT_TRUE(Defaults().lineWeightByClass);
    EXPECT_EQ(defaults.GetPenForeColor(), kRed);

    // New objects take them.
    const Handle line = Line(0, 0, 1, 1);
    // A line created after the defaults changed starts with opacity 40 and line weight by class.
    EXPECT_EQ(QXObjectAttr(line).GetOpacity(), 40);
    EXPECT_TRUE(QXObjectAttr(line).GetLineWeightByClass());

    // Object-only operations do nothing, and the fill points stay unanswered.
    const StandIn::AttributeRecord before = Defaults();
    // Markers and fill points apply to objects only, so with no handle these setters report false
    // and leave the default record as it was.
    EXPECT_FALSE(defaults.SetMarker(3, 1, 2, true, true));
    EXPECT_FALSE(defaults.SetFillOriginPoint(QXPoint2D(1, 1)));
    EXPECT_EQ(Defaults().markerStyle, before.markerStyle);
    // With no object, the fill point getters answer the sentinel (1e100, 1e100), and GetFillPoints
    // fills its outputs the same way.
    EXPECT_EQ(defaults.GetFillOriginPoint(), QXPoint2D(1e100, 1e100));
    EXPECT_EQ(defaults.GetFillJAxisEndPoint(), QXPoint2D(1e100, 1e100));
    QXPoint2D o, i, j;
    defaults.GetFillPoints(o, i, j);
    EXPECT_EQ(o, QXPoint2D(1e100, 1e100));
    EXPECT_EQ(j, QXPoint2D(1e100, 1e100));
}

TEST_F(AttrTest, MarkerOutputsStartAtZero)
{
    // Outputs start non-zero and true so the test proves GetMarker resets them instead of leaving
    // old values.
    short v1 = 9, v2 = 9;
    bool start = true, end = true;
    // With no handle the marker answer is 0 and every output is cleared.
    EXPECT_EQ(QXObjectAttr().GetMarker(v1, v2, start, end), 0);
    EXPECT_EQ(v1, 0);
    EXPECT_EQ(v2, 0);
    EXPECT_FALSE(start);
    EXPECT_FALSE(end);

    const Handle line = Line(0, 0, 1, 1);
    QXObjectAttr attr(line);
    // A negative and a positive value both round-trip unchanged, and the start and end flags are
    // kept apart.
    EXPECT_TRUE(attr.SetMarker(7, -3, 45, true, false));
    EXPECT_EQ(attr.GetMarker(v1, v2, start, end), 7);
    EXPECT_EQ(v1, -3);
    EXPECT_EQ(v2, 45);
    EXPECT_TRUE(start);
    EXPECT_FALSE(end);

    // Without the SDK nothing is asked and nothing is left unset.
    gSDK = nullptr;
    // With the host gone, GetMarker still zeroes its outputs, setters report false and numeric
    // getters answer 0.
    v1 = v2 = 9;
    EXPECT_EQ(attr.GetMarker(v1, v2, start, end), 0);
    EXPECT_EQ(v1, 0);
    EXPECT_FALSE(start);
    EXPECT_FALSE(attr.SetFillSolid());
    EXPECT_EQ(attr.GetLineWeightInMils(), 0);
}

TEST_F(AttrTest, ArrowHeadSizesCrossInInches)
{
    const Handle line = Line(0, 0, 1, 1);
    QXObjectAttr attr(line);
    // The double overload divides by 25.4 on the way in, so 25.4 is stored as 1.0, and a stored
    // 1.0 reads back as 25.4.
    EXPECT_TRUE(attr.SetArrowHeads(3, true, false, 25.4));
    EXPECT_DOUBLE_EQ(Of(line).arrowSize, 1.0);
    // Sets the stored size to exactly 1.0 so the read-back check does not depend on rounding in
    // the write.
    Of(line).arrowSize = 1.0;
    bool start = false, end = true;
    double size = 0;
    EXPECT_EQ(attr.GetArrowHeads(start, end, size), 3);
    EXPECT_DOUBLE_EQ(size, 25.4);
    EXPECT_TRUE(start);
    EXPECT_FALSE(end);
    // The short overload passes the size through unconverted: 12 goes in and 12 comes out.
    short hostSize = 0;
    attr.SetArrowHeads(5, false, true, short(12));
    EXPECT_EQ(attr.GetArrowHeads(start, end, hostSize), 5);
    EXPECT_EQ(hostSize, 12);
    EXPECT_TRUE(end);
    attr.SetArrowByClass();
    EXPECT_TRUE(attr.GetArrowByClass());
}

TEST_F(AttrTest, FillPointsOfAnObject)
{
    // Each of the three fill points is stored separately and comes back unchanged, both through
    // GetFillPoints and through the single-point getter.
    QXObjectAttr attr(Line(0, 0, 1, 1));
    attr.SetFillOriginPoint(QXPoint2D(1, 2));
    attr.SetFillIAxisEndPoint(QXPoint2D(3, 4));
    attr.SetFillJAxisEndPoint(QXPoint2D(5, 6));
    QXPoint2D o, i, j;
    attr.GetFillPoints(o, i, j);
    EXPECT_EQ(o, QXPoint2D(1, 2));
    EXPECT_EQ(i, QXPoint2D(3, 4));
    EXPECT_EQ(j, QXPoint2D(5, 6));
    EXPECT_EQ(attr.GetFillIAxisEndPoint(), QXPoint2D(3, 4));
}

TEST_F(AttrTest, ApplyToObjectCopiesSetByClassFlagsAndClearsNone)
{
    // The source gets colours, negative pattern indexes and plain values. The target starts with
    // pen pattern by class on, to show that a flag the source has off is not cleared.
    const Handle source = Line(0, 0, 1, 1);
    const Handle target = Line(0, 0, 2, 2);
    QXObjectAttr from(source);
    from.SetFillForeColor(kRed);
    from.SetPenBackColor(kBlue);
    // Negative patterns are expected to survive the copy through both the int32_t and the short
    // constructor.
    from.SetFillPattern(QXPattern(int32_t(-2)));
    from.SetPenPattern(QXPattern(short(-4)));
    from.SetLineWeightInMils(33);
    from.SetOpacity(60);
    from.SetFillColorByClass();
    Of(target).penPatternByClass = true;

    // ApplyToObject copies values and the by-class flags that are set. Because fill colour by
    // class arrives set, the target's fill foreground becomes its class colour instead of the
    // source's red.
    EXPECT_TRUE(from.ApplyToObject(target));
    const QXObjectAttr to(target);
    // The copied by-class flag makes the target's fill follow its class.
    EXPECT_EQ(Of(target).colors.fillFore,
              drawing.Classes().At(drawing.Find(target)->classIndex)->colors.fillFore);
    EXPECT_EQ(to.GetPenBackColor(), kBlue);
    EXPECT_EQ(int32_t(to.GetFillPattern()), -2);
    EXPECT_EQ(short(to.GetPenPattern()), -4);
    EXPECT_EQ(to.GetLineWeightInMils(), 33);
    EXPECT_EQ(to.GetOpacity(), 60);
    EXPECT_TRUE(to.GetFillColorByClass());
    EXPECT_TRUE(to.GetPenPatternByClass()); // not cleared by a source that has it off
    EXPECT_FALSE(to.GetLineWeightByClass());

    // A null target is the document's defaults.
    from.ApplyToObject(nullptr);
    // A null target writes the source's values and flags into the document defaults.
    EXPECT_EQ(Defaults().lineWeight, 33);
    EXPECT_TRUE(Defaults().fillColorByClass);
}
} // namespace

namespace
{
// Each case puts a fresh line in the Walls class and checks that the line does not already match
// the class values. It then calls one by-class setter through a member pointer and expects the
// record to take the class values.
TEST_F(AttrTest, SettingAnAttributeByClassMakesTheObjectFollowItsClass)
{
    // The class values 11 to 14, 5, 6 and 35 must differ from a new line's values, or the first
    // check in each case would fail.
    const int32_t index = drawing.Classes().Add("Walls");
    StandIn::ClassEntry& walls = *drawing.Classes().At(index);
    walls.colors = {11, 12, 13, 14};
    walls.penPattern = 5;
    walls.fillPattern = 6;
    walls.lineWeight = 35;

    struct Case
    {
        const char* name;
        // Points at one of the parameterless by-class setters, called with .* on each case's
        // wrapper.
        bool (QXObjectAttr::*set)();
        bool (*follows)(const StandIn::AttributeRecord&);
    };
    const Case cases[] = {
        {"pen colour", &QXObjectAttr::SetPenColorByClass,
         [](const StandIn::AttributeRecord& r) { return r.colors.penFore == 13 && r.colors.penBack == 14; }},
        {"fill colour", &QXObjectAttr::SetFillColorByClass,
         [](const StandIn::AttributeRecord& r)
         { return r.colors.fillFore == 11 && r.colors.fillBack == 12; }},
        {"pen pattern", &QXObjectAttr::SetPenPatternByClass,
         [](const StandIn::AttributeRecord& r) { return r.penPattern == 5; }},
        {"fill pattern", &QXObjectAttr::SetFillPatternByClass,
         [](const StandIn::AttributeRecord& r) { return r.fillPattern == 6; }},
        {"line weight", &QXObjectAttr::SetLineWeightByClass,
         [](const StandIn::AttributeRecord& r) { return r.lineWeight == 35; }},
    };
    for (const Case& c : cases)
    {
        const Handle line = Line(0, 0, 1, 1);
        // The class is set on the raw node, not through the wrapper, so only the by-class setter
        // can make the record follow it.
        drawing.Find(line)->classIndex = index;
        QXObjectAttr attr(line);
        EXPECT_FALSE(c.follows(Of(line))) << c.name;
        (attr.*c.set)();
        EXPECT_TRUE(c.follows(Of(line))) << c.name;
    }
}
} // namespace
