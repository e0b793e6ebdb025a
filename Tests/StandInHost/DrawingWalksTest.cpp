// The stand-in drawing's walks over groups and lists, over lists that lead back
// into themselves and over nesting far deeper than the program's stack: each
// walk ends, takes each object once and leaves what is not its own alone.
#include "Support/ModuleHost.h"

#include "ObjectIteration.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using StandIn::kBoxNode;
using StandIn::kGroupNode;
using StandIn::kLayerNode;

constexpr int kWalkLevels = 100000;

class DrawingWalksTest : public ModuleHostTest
{
protected:
    DrawingWalksTest() { Enter(); }

    StandIn::Drawing& drawing = host.Drawing();
    Handle plan = drawing.CreateLayer("Plan");
    Handle other = drawing.CreateLayer("Other");

    Handle Box(double left, double bottom, double right, double top, Handle container)
    {
        const Handle h = drawing.CreateShape(kBoxNode, StandIn::Shape::Box({top, left, bottom, right}));
        drawing.AddToContainer(h, container);
        return h;
    }
    // A list entry made by hand, as a damaged drawing has them: the object
    // keeps its own parent.
    void Name(Handle container, Handle h) { drawing.Find(container)->members.push_back(h); }
    WorldRect BoundsOf(Handle h)
    {
        WorldRect box = kEmptyWorldRect;
        EXPECT_TRUE(drawing.Bounds(h, box));
        return box;
    }
    std::vector<Handle> Visited(short options)
    {
        std::vector<Handle> seen;
        drawing.ForEach(options, [&seen](Handle h) { seen.push_back(h); });
        return seen;
    }
};

bool SameRect(const WorldRect& a, const WorldRect& b)
{
    const auto near = [](double x, double y) { return std::abs(x - y) < 1e-9; };
    return near(a.top, b.top) && near(a.left, b.left) && near(a.bottom, b.bottom) && near(a.right, b.right);
}

Handle HandleOfWord(intptr_t h)
{
    return reinterpret_cast<Handle>(h);
}

// Plan holds Outer, which holds Inner; Inner holds Box and, by a hand-made
// entry, Plan again. Ring holds Left and Right and names Left twice.
struct SCycle
{
    Handle outer, inner, box, ring, left, right;
};

class DrawingCycleTest : public DrawingWalksTest
{
protected:
    DrawingCycleTest()
    {
        c.outer = drawing.CreateObject(kGroupNode, plan);
        c.inner = drawing.CreateObject(kGroupNode, c.outer);
        c.box = Box(0, 0, 2, 1, c.inner);
        Name(c.inner, plan);
        c.ring = drawing.CreateObject(kGroupNode, plan);
        c.left = Box(10, 10, 11, 11, c.ring);
        c.right = Box(20, 20, 21, 21, c.ring);
        Name(c.ring, c.left);
    }
    SCycle c{};
};
} // namespace

TEST_F(DrawingCycleTest, BoundsAndMovesTakeEachObjectOnce)
{
    // Inner's list leads back to Plan: Outer's bounds hold all of Plan's.
    EXPECT_TRUE(SameRect(BoundsOf(c.outer), {21, 0, 0, 21}));
    EXPECT_TRUE(SameRect(BoundsOf(plan), {21, 0, 0, 21}));
    EXPECT_TRUE(SameRect(BoundsOf(c.ring), {21, 10, 10, 21}));

    drawing.Move(c.outer, {5, 0, 0});
    EXPECT_TRUE(SameRect(BoundsOf(c.box), {1, 5, 0, 7}));
    EXPECT_TRUE(SameRect(BoundsOf(c.left), {11, 15, 10, 16})) << "moved once, through Plan";
    drawing.Move(c.ring, {0, 1, 0});
    EXPECT_TRUE(SameRect(BoundsOf(c.left), {12, 15, 11, 16})) << "named twice, moved once";
    drawing.Scale(c.ring, {15, 11, 0}, {2, 2, 1});
    EXPECT_TRUE(SameRect(BoundsOf(c.left), {13, 15, 11, 17}));
    drawing.Rotate(c.outer, {0, 0}, 180);
    EXPECT_NEAR(BoundsOf(c.box).right, -5, 1e-9);
    ASSERT_TRUE(drawing.SetBounds(c.inner, {4, 0, 0, 4}));
    EXPECT_TRUE(SameRect(BoundsOf(c.inner), {4, 0, 0, 4}));

    Handle top = nullptr;
    EXPECT_TRUE(drawing.IsInside(c.box, plan, &top));
    EXPECT_EQ(top, c.outer);
    EXPECT_TRUE(drawing.IsInside(c.right, c.outer, &top));
    EXPECT_EQ(top, c.inner) << "by way of Inner's entry for Plan";
    EXPECT_FALSE(drawing.IsInside(other, c.outer));
}

TEST_F(DrawingCycleTest, EveryObjectIsVisitedOnce)
{
    const short all = StandIn::kAllLayers | StandIn::kDescendIntoContainers | StandIn::kIncludeLayers;
    EXPECT_EQ(Visited(all),
              (std::vector<Handle>{plan, c.outer, c.inner, c.box, c.ring, c.left, c.right, other}));
    EXPECT_EQ(Visited(StandIn::kAllLayers), (std::vector<Handle>{c.outer, c.ring}));

    // The host routines over the whole drawing and over the current layer's
    // list, which names Ring twice.
    Name(plan, c.ring);
    drawing.Find(c.right)->selected = true;
    drawing.Find(c.left)->visible = false;
    EXPECT_EQ(HX_FirstSelectedObject(cbp()), 0);
    HX_DeselectAll(cbp());
    HX_ResetAllObjectsVisibility(cbp());
    EXPECT_FALSE(drawing.Find(c.right)->selected);
    EXPECT_TRUE(drawing.Find(c.left)->visible);
    drawing.Find(c.ring)->selected = true;
    EXPECT_EQ(HandleOfWord(HX_FirstSelectedObject(cbp())), c.ring);
    host.Tools().toolPoints = {WorldPt3{15, 15, 0}};
    TQObjectHandle under = nullptr;
    int16_t part = 0;
    int32_t code = 0;
    host.SDK().TrackObject(under, part, code);
    EXPECT_EQ(under, c.ring);

    // A way up that leads back ends too.
    drawing.Find(c.outer)->parent = c.inner;
    EXPECT_EQ(drawing.AncestorOfType(c.box, kLayerNode), nullptr);
    EXPECT_FALSE(drawing.AddToContainer(c.outer, c.box));
    EXPECT_TRUE(drawing.AddToContainer(c.right, c.box));
}

TEST_F(DrawingCycleTest, CopiesAndDeletionsTakeWhatBelongsToTheObjectOnce)
{
    const std::size_t objects = drawing.Count();
    const std::size_t handles = host.Memory().LiveHandles();

    // Inner's copy holds Box's copy alone: Plan belongs to the header.
    const Handle copy = drawing.Duplicate(c.outer);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(drawing.Count(), objects + 3);
    const Handle innerCopy = drawing.FirstMember(copy);
    ASSERT_NE(innerCopy, nullptr);
    ASSERT_EQ(drawing.Find(innerCopy)->members.size(), 1u);
    EXPECT_TRUE(SameRect(BoundsOf(drawing.FirstMember(innerCopy)), {1, 0, 0, 2}));
    const Handle ringCopy = drawing.Duplicate(c.ring);
    EXPECT_EQ(drawing.Find(ringCopy)->members.size(), 2u);

    drawing.Delete(copy);
    drawing.Delete(ringCopy);
    EXPECT_EQ(drawing.Count(), objects);
    EXPECT_EQ(host.Memory().LiveHandles(), handles);

    // Inner goes with Box; Plan, which its list named, stays whole.
    drawing.Delete(c.inner);
    EXPECT_FALSE(drawing.Contains(c.box));
    EXPECT_TRUE(drawing.Contains(plan));
    EXPECT_EQ(drawing.Find(plan)->members, (std::vector<Handle>{c.outer, c.ring}));
    EXPECT_TRUE(drawing.Find(c.outer)->members.empty());

    // Left is freed once; then the layer, and the current layer moves on.
    drawing.Delete(c.ring);
    EXPECT_EQ(host.Memory().LiveHandles(), handles - 5);
    drawing.Delete(plan);
    EXPECT_FALSE(drawing.Contains(c.outer));
    EXPECT_EQ(drawing.Layers(), std::vector<Handle>{other});
    EXPECT_EQ(drawing.CurrentLayer(), other);
}

TEST_F(DrawingCycleTest, AGroupWhoseListsLeadBackIsFreedOnce)
{
    const struct
    {
        const char* what;
        bool parentsLeadBack;
    } cases[] = {{"a member's list names the group", false}, {"the two name each other as parent", true}};
    for (const auto& k : cases)
    {
        const Handle a = drawing.CreateObject(kGroupNode, c.ring);
        const Handle b = drawing.CreateObject(kGroupNode, a);
        Name(b, a);
        if (k.parentsLeadBack) drawing.Find(a)->parent = b;
        const std::size_t handles = host.Memory().LiveHandles();
        drawing.Delete(k.parentsLeadBack ? b : a);
        EXPECT_FALSE(drawing.Contains(a)) << k.what;
        EXPECT_FALSE(drawing.Contains(b)) << k.what;
        EXPECT_EQ(host.Memory().LiveHandles(), handles - 2) << k.what;
    }
    // The session's end disposes of the drawing with its lists that lead back.
}

TEST_F(DrawingWalksTest, DeepNestingIsWalkedWithoutTheProgramsStack)
{
    // Linked by hand: the drawing's own checks walk up from each new level.
    const Handle top = drawing.CreateObject(kGroupNode, plan);
    Handle container = top;
    for (int i = 1; i < kWalkLevels; ++i)
    {
        const Handle group = drawing.CreateObject(kGroupNode, nullptr);
        drawing.Find(container)->members.push_back(group);
        drawing.Find(group)->parent = container;
        container = group;
    }
    const Handle deepest = drawing.CreateShape(kBoxNode, StandIn::Shape::Box({1, 0, 0, 2}));
    drawing.Find(container)->members.push_back(deepest);
    drawing.Find(deepest)->parent = container;

    EXPECT_TRUE(SameRect(BoundsOf(top), {1, 0, 0, 2}));
    drawing.Move(top, {1, 1, 0});
    drawing.Scale(top, {1, 1, 0}, {2, 2, 1});
    drawing.Rotate(top, {1, 1}, 0);
    EXPECT_TRUE(SameRect(BoundsOf(deepest), {3, 1, 1, 5}));
    Handle holder = nullptr;
    EXPECT_TRUE(drawing.IsInside(deepest, plan, &holder));
    EXPECT_EQ(holder, top);
    EXPECT_EQ(drawing.AncestorOfType(deepest, kLayerNode), plan);
    EXPECT_EQ(Visited(StandIn::kDescendIntoContainers).size(), static_cast<std::size_t>(kWalkLevels) + 1);
    HX_DeselectAll(cbp());

    const std::size_t objects = drawing.Count();
    const Handle copy = drawing.Duplicate(top);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(drawing.Count(), objects + kWalkLevels + 1);
    EXPECT_TRUE(SameRect(BoundsOf(copy), {3, 1, 1, 5}));
    drawing.Delete(copy);
    drawing.Delete(top);
    EXPECT_EQ(drawing.Count(), objects - kWalkLevels - 1);
    EXPECT_FALSE(drawing.Contains(deepest));
}
