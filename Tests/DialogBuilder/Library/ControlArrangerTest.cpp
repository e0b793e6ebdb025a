/*
 * Tests for CControlArranger on the fixture's layer. Each test builds controls with measured
 * sizes, links them by right and bottom neighbour UUIDs or places them inside a group, runs
 * DoArrange or DoRenumber, and checks the outcome. The checks cover positions, ids, the order of
 * the arranger's Traversed records, regenerated parameters, and that callback invalidation is on
 * again afterwards. A 10-unit gap recurs: between neighbours, inside a group's border, and between
 * stacked unreached controls.
 */
#include "../BuilderFixture.h"

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Library/ControlArranger.h"

#include <map>

using namespace DialogBuilder::Library;
using QXFC::Math::QXPoint2D;

// Helpers that make sized controls, link neighbours and find the arranger's record of a control.
class ControlArrangerTest : public BuilderTest
{
protected:
    // A control with a given id and measured size; the size is set after the
    // last regeneration, as the mock-up would have left it.
    Handle Sized(const char* kind, double x, double y, int32_t id, double w, double h)
    {
        const Handle c = Control(kind, x, y);
        P(c).SetParamLong("id", id);
        // The regeneration comes before the size is written, so it cannot replace the hand-set
        // width and height; a later arrange regenerates and re-measures each control.
        P(c).ResetObject();
        P(c).SetParamReal("__fVisControlWidth", w);
        P(c).SetParamReal("__fVisControlHeight", h);
        return c;
    }
    void Neighbour(Handle from, const char* which, Handle to)
    {
        // The link is the target's __UUID text stored in the source's relation parameter,
        // __RightUUID or __BottomUUID.
        Set(from, which, Text(to, "__UUID").c_str());
    }
    // The arranger's record of a control, by its id before the walk.
    static const DialogBuilder::Controls::CControlData* Record(const CControlArranger& a, Handle h)
    {
        // Linear search matching the drawing handle; nullptr when the walk never reached h, so
        // callers assert before reading it.
        for (const CDBControl* c : a.Traversed())
            if (c->GetThisObject() == h) return c->GetCommonData();
        return nullptr;
    }
    // Every arrange or renumber must leave callback invalidation switched on, whatever it turned
    // off while working.
    bool InvalidationOn() { return host.Parametrics().CallBackInval(); }
};

TEST_F(ControlArrangerTest, AnEmptyLayerIsNeitherArrangedNorRenumberedNorRedrawn)
{
    // Counted first so that any regeneration by the empty arrange or renumber shows as a size
    // change.
    const std::size_t before = host.Parametrics().Regenerations().size();
    CControlArranger arranger(layer);
    arranger.DoArrange();
    arranger.DoRenumber(4);
    EXPECT_TRUE(arranger.Traversed().empty());
    EXPECT_EQ(host.Parametrics().Regenerations().size(), before);
    EXPECT_TRUE(InvalidationOn());
}

TEST_F(ControlArrangerTest, NeighboursAndOffsetsPlaceTheControls)
{
    struct Case
    {
        const char* name;
        const char* relation; // null: a single control
        const char *horz, *vert;
        QXPoint2D first, second;
        QXPoint2D firstHandle; // control point 0 for a right, 1 for a bottom neighbour
    };
    // With a 40x20 at the origin and b 30x10, a right neighbour goes to x = 40 + 10 = 50 and a's
    // handle to (50, -10/2 = -5); a bottom one goes to y = -(20 + 10) = -30 with the handle at
    // (30/2 = 15, -30). The offsets move a right by horz and down by vert, parsed like atoi, so
    // "7px" gives 7 and "x" gives 0.
    const Case cases[] = {
        {"offsets", nullptr, "5", "3", {5, -3}, {0, 0}, {0, 0}},
        {"offsets read as atoi", nullptr, "7px", "x", {7, 0}, {0, 0}, {0, 0}},
        {"right", "__RightUUID", "0", "0", {0, 0}, {50, 0}, {50, -5}},
        {"bottom", "__BottomUUID", "0", "0", {0, 0}, {0, -30}, {15, -30}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts on an empty layer, so controls from the previous case cannot be
        // reached.
        for (Handle h : OnLayer("DialogBuilderControl"))
            drawing.Delete(h);
        const Handle a = Sized("kStaticText", 0, 0, 4, 40, 20);
        Set(a, "horzOffset", c.horz);
        Set(a, "vertOffset", c.vert);
        Handle b = nullptr;
        if (c.relation != nullptr)
        {
            // b starts far from its expected place, so only the arrange can bring it there.
            b = Sized("kStaticText", 300, -300, 5, 30, 10);
            Neighbour(a, c.relation, b);
        }
        CControlArranger arranger(layer);
        arranger.DoArrange();
        EXPECT_TRUE(InvalidationOn());
        EXPECT_EQ(Position(a).x, c.first.x);
        EXPECT_EQ(Position(a).y, c.first.y);
        // An offsets-only case has no neighbour, handle or saved handle to check.
        if (b == nullptr) continue;
        EXPECT_EQ(Position(b).x, c.second.x);
        EXPECT_EQ(Position(b).y, c.second.y);
        const bool right = std::string(c.relation) == "__RightUUID";
        const auto* record = Record(arranger, a);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->fControlPoints[right ? 0 : 1].x, c.firstHandle.x);
        EXPECT_EQ(record->fControlPoints[right ? 0 : 1].y, c.firstHandle.y);
        // The arrange resets the controls; regenerating b re-measures its mock-up
        // and regenerates the link into it, which moves a's handle to the middle
        // of b's left (or top) edge as b now measures. The saved handle follows.
        const QXPoint2D relative(Position(b).x - Position(a).x, Position(b).y - Position(a).y);
        // The middle of b's left edge (right case) or top edge (bottom case), relative to a, from
        // b's size as regenerated.
        const QXPoint2D handle = right
                                     ? QXPoint2D(relative.x, relative.y - Real(b, "__fVisControlHeight") / 2)
                                     : QXPoint2D(relative.x + Real(b, "__fVisControlWidth") / 2, relative.y);
        EXPECT_EQ(Real(a, right ? "__savedHandleRightX" : "__savedHandleBottomX"), handle.x);
        EXPECT_EQ(Real(a, right ? "__savedHandleRightY" : "__savedHandleBottomY"), handle.y);
        EXPECT_EQ(Real(a, right ? "ControlPoint00X" : "ControlPoint01X"), handle.x);
        EXPECT_EQ(Real(a, right ? "ControlPoint00Y" : "ControlPoint01Y"), handle.y);
    }
}

TEST_F(ControlArrangerTest, AGroupIsSizedByItsContent)
{
    // The group's corner point 2 spans (300, -200), and the child is placed inside that rectangle.
    const Handle group = Sized("kStaticTextGroup", 0, 0, 4, 300, 200);
    P(group).SetParamReal("ControlPoint02X", 300);
    P(group).SetParamReal("ControlPoint02Y", -200);
    const Handle child = Sized("kStaticText", 30, -30, 5, 60, 15);
    CControlArranger arranger(layer);
    arranger.DoArrange();
    EXPECT_EQ(Position(group).x, 0);
    EXPECT_EQ(Position(group).y, 0);
    // The child is pulled to 10 from the group's corner, and the group shrinks to 10 + 60 + 10 =
    // 80 by 10 + 15 + 10 = 35. Point 2 follows both in the record and in the parameters.
    EXPECT_EQ(Position(child).x, 10);
    EXPECT_EQ(Position(child).y, -10);
    const auto* g = Record(arranger, group);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->fVisControlWidth, 80);
    EXPECT_EQ(g->fVisControlHeight, 35);
    EXPECT_EQ(g->fControlPoints[2].x, 80);
    EXPECT_EQ(g->fControlPoints[2].y, -35);
    EXPECT_EQ(Real(group, "ControlPoint02X"), 80);
    EXPECT_EQ(Real(group, "ControlPoint02Y"), -35);
}

TEST_F(ControlArrangerTest, UnreachedControlsAreStackedBelowTheLayoutInIdOrder)
{
    // Only root is placed where it was; early (id 6) and late (id 9) are reached by no link.
    const Handle root = Sized("kStaticText", 0, 0, 4, 40, 20);
    const Handle late = Sized("kStaticText", 200, -100, 9, 30, 10);
    const Handle early = Sized("kStaticText", 300, -200, 6, 70, 12);
    CControlArranger arranger(layer);
    arranger.DoArrange();
    EXPECT_EQ(Position(root).x, 0);
    EXPECT_EQ(Position(early).x, 0);
    // Unreached controls go to x 0 in id order, early at -70 and late at -70 - 12 - 10 = -92,
    // which is 10 below early's bottom.
    EXPECT_EQ(Position(early).y, -70);
    EXPECT_EQ(Position(late).x, 0);
    EXPECT_EQ(Position(late).y, -92);
    ASSERT_EQ(arranger.Traversed().size(), 3u);
    EXPECT_EQ(arranger.Traversed()[1]->GetThisObject(), early);
}

TEST_F(ControlArrangerTest, ArrangeKeepsItsRootAndASecondArrangeChangesNothing)
{
    // Three related controls and one no relation reaches, which lies wide and low.
    const Handle a = Sized("kStaticText", 0, 0, 4, 40, 20);
    const Handle b = Sized("kStaticText", 100, 0, 5, 30, 10);
    const Handle c = Sized("kStaticText", 0, -100, 6, 30, 10);
    const Handle stray = Sized("kStaticText", 50, -300, 7, 300, 10);
    Neighbour(a, "__RightUUID", b);
    Neighbour(a, "__BottomUUID", c);
    // Positions after round 0. Round -1 only lets the first arrange replace the hand-set sizes,
    // and round 1 must then reproduce round 0 exactly.
    std::map<Handle, QXPoint2D> first;
    // The fixture's sizes are set by hand; the first arrange regenerates every
    // control to its own size, so its positions are compared from then on.
    for (int round = -1; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        {
            CControlArranger arranger(layer);
            arranger.DoArrange();
        }
        // A fresh traverser must still start at a, so the arrange does not change which control
        // roots the walk.
        CLayerTraverser after(layer);
        ASSERT_NE(after.GetFirstItem(), nullptr);
        EXPECT_EQ(after.GetFirstItem()->GetThisObject(), a) << "the next walk starts where this one did";
        for (Handle h : {a, b, c, stray})
        {
            if (round == 0)
            {
                first[h] = Position(h);
            }
            else if (round == 1)
            {
                EXPECT_TRUE(Position(h) == first[h]) << Long(h, "id");
            }
        }
    }
}

TEST_F(ControlArrangerTest, RenumberingGoesParentChildRightBottom)
{
    const Handle group = Sized("kStaticTextGroup", 0, 0, 10, 200, 100);
    P(group).SetParamReal("ControlPoint02X", 200);
    P(group).SetParamReal("ControlPoint02Y", -100);
    // Regenerated with the new corner point, so the child lies inside the group before
    // renumbering.
    P(group).ResetObject();
    const Handle child = Sized("kStaticText", 20, -20, 11, 40, 20);
    const Handle childRight = Sized("kStaticText", 80, -20, 12, 40, 20);
    const Handle right = Sized("kStaticText", 300, 0, 13, 40, 20);
    const Handle below = Sized("kStaticText", 0, -200, 14, 40, 20);
    const Handle unlinked = Sized("kStaticText", 500, -500, 20, 40, 20);
    Neighbour(child, "__RightUUID", childRight);
    Neighbour(group, "__RightUUID", right);
    Neighbour(group, "__BottomUUID", below);
    CControlArranger arranger(layer);
    arranger.DoRenumber(4);
    EXPECT_TRUE(InvalidationOn());
    // Order is the group, then its content (child and the child's right neighbour), then the
    // group's right and bottom neighbours, and last the unlinked control. The unlinked control's
    // id 20 drops to 9.
    const std::pair<Handle, int32_t> expected[] = {{group, 4}, {child, 5}, {childRight, 6},
                                                   {right, 7}, {below, 8}, {unlinked, 9}};
    for (const auto& [h, id] : expected)
        EXPECT_EQ(Long(h, "id"), id);
    EXPECT_EQ(arranger.Traversed().size(), 6u);
}

TEST_F(ControlArrangerTest, RenumberingGivesConsecutiveIDsAfterRegeneration)
{
    // c1 with c2 on its right and c3 below; c4 and c5 unreached, holding the first numbers.
    const Handle c1 = Sized("kStaticText", 0, 0, 10, 40, 20);
    const Handle c2 = Sized("kStaticText", 100, 0, 11, 40, 20);
    const Handle c3 = Sized("kStaticText", 0, -100, 12, 40, 20);
    // c4 and c5 already hold 4 and 5, which c1 and c2 must take, so the renumber must move them to
    // 7 and 8.
    const Handle c4 = Sized("kStaticText", 300, -300, 4, 40, 20);
    const Handle c5 = Sized("kStaticText", 300, -400, 5, 40, 20);
    Neighbour(c1, "__RightUUID", c2);
    Neighbour(c1, "__BottomUUID", c3);
    CControlArranger(layer).DoRenumber(4);
    const std::pair<Handle, int32_t> expected[] = {{c1, 4}, {c2, 5}, {c3, 6}, {c4, 7}, {c5, 8}};
    for (const auto& [h, id] : expected)
        EXPECT_EQ(Long(h, "id"), id);
}

TEST_F(ControlArrangerTest, ACycleOfNeighboursIsWalkedOnce)
{
    const Handle a = Sized("kStaticText", 0, 0, 4, 40, 20);
    const Handle b = Sized("kStaticText", 100, 0, 5, 30, 10);
    // a and b point right at each other and b points below at itself; each control must be visited
    // once.
    Neighbour(a, "__RightUUID", b);
    Neighbour(b, "__RightUUID", a);
    Neighbour(b, "__BottomUUID", b);
    {
        CControlArranger arranger(layer);
        arranger.DoArrange();
        EXPECT_EQ(arranger.Traversed().size(), 2u);
        EXPECT_EQ(Position(a).x, 0);
        // b goes to 40 + 10 = 50, right of a; the link back to a does not move a.
        EXPECT_EQ(Position(b).x, 50);
    }
    CControlArranger arranger(layer);
    arranger.DoRenumber(20);
    EXPECT_EQ(arranger.Traversed().size(), 2u);
    // Renumbering from 20 gives consecutive ids in walk order.
    EXPECT_EQ(Long(a, "id"), 20);
    EXPECT_EQ(Long(b, "id"), 21);
    EXPECT_TRUE(InvalidationOn());
}
