/*
 * Checks how controls on a layer are walked: by array in ascending ID, and by relation from each
 * control to its first child and its right and bottom neighbours. It also covers a cycle of
 * neighbour links, an empty or null layer, name padding, and how CNameTools splits labels. Finally
 * it checks CCornerIndex::Nearest against a plain scan over many corner layouts. The listeners
 * below write each callback into a string, and the tests compare that string with the expected
 * walk.
 */
#include "../BuilderFixture.h"

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Library/CornerIndex.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "DialogBuilder/Controls/NameTools.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

using namespace DialogBuilder::Library;
using DialogBuilder::Controls::CNameTools;
using QXFC::Math::QXPoint2D;
using QXFC::Math::QXRectangle2D;

namespace
{
// Each visited control's fID is written with a trailing space between "<" and ">", so visiting IDs
// 6, 9 and 15 gives "<6 9 15 >".
class CIds : public IElementsListener
{
public:
    void StartTraversing() override { log += "<"; }
    void EndTraversing() override { log += ">"; }
    void Element(CDBControl* c) override { log += std::to_string(c->GetCommonData()->fID) + " "; }
    std::string log;
};

class CRelations : public IElementRelationsListener
{
public:
    // A null control prints as "-", which is how a top-level control's missing parent shows up in
    // the log.
    static std::string Id(CDBControl* c)
    {
        return c == nullptr ? "-" : std::to_string(c->GetCommonData()->fID);
    }
    void ElementFirstChild(CDBControl* p, CDBControl* c, CDBControl* k) override { Add("child", p, c, k); }
    void ElementRight(CDBControl* p, CDBControl* c, CDBControl* r) override { Add("right", p, c, r); }
    void ElementBottom(CDBControl* p, CDBControl* c, CDBControl* b) override { Add("bottom", p, c, b); }
    // Each callback is logged as kind(parent,current,other); for example, group 4 with first child
    // 5 logs "child(-,4,5) ".
    void Add(const char* what, CDBControl* p, CDBControl* c, CDBControl* o)
    {
        log += std::string(what) + "(" + Id(p) + "," + Id(c) + "," + Id(o) + ") ";
    }
    std::string log;
};
} // namespace

class LayerTraverserTest : public BuilderTest
{
protected:
    // The id is written as a parameter and the object is then reset; the tests later read this id
    // back as fID.
    Handle WithId(const char* kind, double x, double y, int32_t id)
    {
        const Handle h = Control(kind, x, y);
        P(h).SetParamLong("id", id);
        P(h).ResetObject();
        return h;
    }
    // Copies the target's __UUID text into the source's __RightUUID or __BottomUUID parameter; the
    // relation walks follow these links.
    void Neighbour(Handle from, const char* which, Handle to)
    {
        Set(from, which, Text(to, "__UUID").c_str());
    }
};

TEST_F(LayerTraverserTest, TheArrayWalkGoesByAscendingIdAndOutOfRangeAnswersNull)
{
    // The IDs are given out of step with the positions (15 at the top), so the expected "<6 9 15
    // >" shows that the walk is ordered by ID.
    WithId("kStaticText", 0, 0, 15);
    WithId("kStaticText", 0, -20, 6);
    WithId("kStaticText", 0, -40, 9);
    CLayerTraverser traverser(layer);
    CIds ids;
    traverser.RunElementsByArray(&ids);
    EXPECT_EQ(ids.log, "<6 9 15 >");
    EXPECT_EQ(traverser.GetMaxID(), 15u);
    EXPECT_EQ(traverser.GetControlsCount(), 3u);
    EXPECT_NE(traverser.GetControlAt(2), nullptr);
    EXPECT_EQ(traverser.GetControlAt(3), nullptr);
    // Casting -1 to size_t wraps it to the largest index, which must also answer null; the last
    // call checks that a null listener is accepted.
    EXPECT_EQ(traverser.GetControlAt(static_cast<std::size_t>(-1)), nullptr);
    traverser.RunElementsByArray(nullptr);
}

TEST_F(LayerTraverserTest, RelationsAreWalkedParentFirstThenChildrenThenRightThenBottom)
{
    const Handle group = WithId("kStaticTextGroup", 0, 0, 4);
    // The group's second control point is put at (200,-100), so the controls at (20,-20) and
    // (80,-20) lie inside it, while those at y -200 and x 300 lie outside.
    P(group).SetParamReal("ControlPoint02X", 200);
    P(group).SetParamReal("ControlPoint02Y", -100);
    P(group).ResetObject();
    const Handle inner = WithId("kStaticText", 20, -20, 5);
    const Handle innerRight = WithId("kStaticText", 80, -20, 6);
    const Handle below = WithId("kStaticText", 0, -200, 7);
    const Handle right = WithId("kStaticText", 300, 0, 8);
    Neighbour(inner, "__RightUUID", innerRight);
    Neighbour(group, "__BottomUUID", below);
    Neighbour(group, "__RightUUID", right);
    CLayerTraverser traverser(layer);
    ASSERT_NE(traverser.GetFirstItem(), nullptr);
    EXPECT_EQ(traverser.GetFirstItem()->GetCommonData()->fID, 4);
    EXPECT_EQ(traverser.GetControlByID(traverser.GetFirstChildControlID(traverser.GetFirstControlID()))
                  ->GetCommonData()
                  ->fID,
              5);
    CIds ids;
    traverser.RunElementsByRelation(&ids);
    // The walk goes depth first: group 4, then its child 5 and that child's right neighbour 6,
    // then 4's right neighbour 8, and last its bottom neighbour 7.
    EXPECT_EQ(ids.log, "<4 5 6 8 7 >");
    CRelations relations;
    traverser.RunRelationsByRelation(&relations);
    // A control's own relations (child, then right, then bottom) are reported before those of its
    // child.
    EXPECT_EQ(relations.log, "child(-,4,5) right(-,4,8) bottom(-,4,7) right(4,5,6) ");
}

TEST_F(LayerTraverserTest, ACycleOfNeighbourUUIDsEndsTheWalks)
{
    const Handle a = WithId("kStaticText", 0, 0, 4);
    const Handle b = WithId("kStaticText", 100, 0, 5);
    Neighbour(a, "__RightUUID", b);
    // a and b point right at each other, and b's bottom points to b itself.
    Neighbour(b, "__RightUUID", a);
    Neighbour(b, "__BottomUUID", b);
    CLayerTraverser traverser(layer);
    CIds ids;
    traverser.RunElementsByRelation(&ids);
    // Each control is visited once, even though the links lead back.
    EXPECT_EQ(ids.log, "<4 5 >");
    CRelations relations;
    traverser.RunRelationsByRelation(&relations);
    // The link from b back to a is still reported once, but it is not followed again; b's bottom
    // link to itself is not reported at all.
    EXPECT_EQ(relations.log, "right(-,4,5) right(-,5,4) ");
}

TEST_F(LayerTraverserTest, AnEmptyLayerOnlyStartsAndEnds)
{
    // With no controls, both walks still call StartTraversing and EndTraversing, and an ID of 0
    // stands for no control.
    CLayerTraverser traverser(layer);
    CIds ids;
    traverser.RunElementsByRelation(&ids);
    traverser.RunElementsByArray(&ids);
    EXPECT_EQ(ids.log, "<><>");
    EXPECT_EQ(traverser.GetFirstItem(), nullptr);
    EXPECT_EQ(traverser.GetFirstControlID(), 0u);
    EXPECT_EQ(traverser.GetRightControlID(0), 0u);
    CLayerTraverser notALayer(nullptr);
    EXPECT_EQ(notALayer.GetControlsCount(), 0u);
}

TEST(NameMaxLenListenerTest, TabbedNamesArePaddedToTheLongest)
{
    // Names are padded with spaces up to the given length; a length shorter than the name leaves
    // the name unchanged.
    CNameMaxLenListener five(5), one(1);
    EXPECT_EQ(five.GetTabbedName("ab"), "ab   ");
    EXPECT_EQ(one.GetTabbedName("ab"), "ab");
}

TEST(NameToolsTest, LabelsWidthsAndLiterals)
{
    struct Case
    {
        const char* text;
        bool variable, group;
        const char *name, *varText, *kx, *value;
    };
    // A leading "$" marks a variable, and its name is the text before "(" with spaces removed. Its
    // text runs to the first ")", so "a(b)c" gives "a(b". Apostrophes are doubled in the KX
    // string. A leading "#" marks a width group, valued "_grpWidth_" plus the name. A lone "$" or
    // "#" is neither.
    const Case cases[] = {
        {"$Units(mm)", true, false, "Units", "mm", "mm", "Units(mm)"},
        {"$My Var(Hello)", true, false, "MyVar", "Hello", "Hello", "My Var(Hello)"},
        {"$Name(a(b)c)", true, false, "Name", "a(b", "a(b", "Name(a(b)c)"},
        {"$Name", true, false, "Name", "", "", "Name"},
        {"It's", false, false, "Its", "", "It''s", "It's"},
        {"$Q(it's)", true, false, "Q", "it's", "it''s", "Q(it's)"},
        {"#left", false, true, "left", "", "#left", "_grpWidth_left"},
        {"120", false, false, "120", "", "120", "120"},
        {"$", false, false, "", "", "$", "$"},
        {"#", false, false, "", "", "#", "#"},
        {"", false, false, "", "", "", ""},
    };
    for (const Case& c : cases)
    {
        const TXString text(c.text);
        const CNameTools tools(text);
        EXPECT_EQ(tools.IsVariable(), c.variable) << c.text;
        EXPECT_EQ(tools.IsControlWidthGroup(), c.group) << c.text;
        EXPECT_EQ(tools.GetVariableName(), c.name) << c.text;
        EXPECT_EQ(tools.GetVariableText(), c.varText) << c.text;
        EXPECT_EQ(tools.GetKXString(), c.kx) << c.text;
        // In every case the R string is expected to equal the KX string.
        EXPECT_EQ(tools.GetRString(), c.kx) << c.text;
        EXPECT_EQ(tools.GetValue(), c.value) << c.text;
    }
}

namespace
{
// What the layer's walk asked before the index: every corner in turn, the first of
// the nearest ones kept.
std::size_t NearestByEveryCorner(const std::vector<QXPoint2D>& corners, const QXPoint2D& reference,
                                 const QXRectangle2D& within, double apart)
{
    // kNone stays the answer until some corner inside the box lies farther than `apart` from the
    // reference.
    std::size_t best = CCornerIndex::kNone;
    double bestDistance = 0.0;
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        if (!within.IsPtInside(corners[i])) continue;
        const double d = reference.DistanceTo(corners[i]);
        // Written as !(d > apart) so that a NaN distance is skipped too, along with any corner at
        // or within `apart`.
        if (!(d > apart)) continue;
        // The strict comparison keeps the lowest index among equally near corners.
        if (best == CCornerIndex::kNone || bestDistance > d)
        {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

struct CornerLayout
{
    const char* name;
    std::vector<QXPoint2D> corners;
};

std::vector<CornerLayout> CornerLayouts()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<CornerLayout> layouts;
    // A column and a row of controls, 20 apart, as a long dialog lies.
    CornerLayout column{"column", {}}, row{"row", {}}, grid{"grid", {}}, stacked{"stacked", {}},
        scattered{"scattered", {}};
    for (int i = 0; i < 300; ++i)
    {
        column.corners.emplace_back(0.0, -20.0 * i);
        row.corners.emplace_back(20.0 * i, 0.0);
        // A grid whose corners lie at equal distances from many others: ties everywhere.
        grid.corners.emplace_back(10.0 * (i % 17), -10.0 * (i / 17));
        // Many controls on one place, and some within one unit of it.
        stacked.corners.emplace_back(i % 3 == 0 ? 0.5 * (i % 2) : 5.0, i % 5 == 0 ? -0.25 : 0.0);
    }
    // The fixed seed makes the scattered layout the same on every run; its coordinates are quarter
    // steps between -100 and 100.
    std::mt19937 random(74);
    std::uniform_int_distribution<int> coordinate(-400, 400);
    for (int i = 0; i < 600; ++i)
        scattered.corners.emplace_back(coordinate(random) / 4.0, coordinate(random) / 4.0);
    // Coordinates that are no number or infinite lie in the scattered layout too.
    scattered.corners.emplace_back(nan, 0.0);
    scattered.corners.emplace_back(0.0, nan);
    scattered.corners.emplace_back(inf, 0.0);
    scattered.corners.emplace_back(-20.0, -inf);
    layouts = {column, row, grid, stacked, scattered};
    // A single corner and an empty list test the smallest inputs.
    layouts.push_back({"one", {QXPoint2D(3.0, 3.0)}});
    layouts.push_back({"none", {}});
    return layouts;
}
} // namespace

// The index answers every box exactly as going through every corner does: the same
// corner of equally near ones, boxes whose edges hold corners, corners within `apart`
// of the reference left out, corners with no number, and boxes turned inside out.
TEST(CornerIndex, AnswersAsGoingThroughEveryCornerDoes)
{
    for (const CornerLayout& layout : CornerLayouts())
    {
        const CCornerIndex index(layout.corners);
        std::vector<QXRectangle2D> boxes;
        // Each corner's own box as a group's, of a few sizes, hanging down as controls do.
        for (const QXPoint2D& corner : layout.corners)
            for (const double size : {0.0, 1.0, 20.0, 45.0, 500.0})
                boxes.emplace_back(corner, size, -size);
        // A box about two billion units wide takes in every finite corner.
        boxes.emplace_back(QXPoint2D(-1e9, 1e9), 2e9, -2e9);
        // A negative width and a positive height give this box's sides in the opposite order from
        // the others.
        boxes.emplace_back(QXPoint2D(50.0, -50.0), -100.0, 100.0); // corners given the other way round
        boxes.emplace_back(QXPoint2D(1e6, 1e6), 10.0, -10.0);      // far from every corner
        for (const QXRectangle2D& box : boxes)
            for (const double apart : {1.0, 0.0, 25.0})
            {
                // The reference is the box's top-left corner, which for a corner's own box is that
                // corner, so an `apart` of 0 already leaves it out.
                const QXPoint2D reference = box.GetTopLeft();
                // ASSERT stops at the first mismatch, and the message names the layout, the box
                // and `apart`, so the failing case can be rebuilt.
                ASSERT_EQ(index.Nearest(reference, box, apart),
                          NearestByEveryCorner(layout.corners, reference, box, apart))
                    << layout.name << ": box at (" << box.GetLeft() << ", " << box.GetTop() << ") to ("
                    << box.GetRight() << ", " << box.GetBottom() << "), apart " << apart;
            }
    }
}
