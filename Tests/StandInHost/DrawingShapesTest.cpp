// The stand-in drawing's shapes, attributes, classes and layers, through the host calls.
#include "Support/ModuleHost.h"

#include "Palette/ColorPalette.h"

#include <array>
#include <cstring>
#include <string>

namespace
{
using StandIn::Shape;

// Reinterprets the integer a host call returns as a handle, so it can be compared with handles
// from the drawing itself.
Handle AsHandle(intptr_t h)
{
    return reinterpret_cast<Handle>(h);
}

// Builds a length-prefixed string with the length in byte 0 and the characters after it,
// unterminated; the length must fit in one byte.
std::array<unsigned char, 256> Pascal(const std::string& text)
{
    std::array<unsigned char, 256> buffer{};
    buffer[0] = static_cast<unsigned char>(text.size());
    std::memcpy(buffer.data() + 1, text.data(), text.size());
    return buffer;
}

class ShapesTest : public ModuleHostTest
{
protected:
    // The host's own drawing, used to check directly what the host calls did to it.
    StandIn::Drawing& drawing = host.Drawing();

    // The box starts as kEmptyWorldRect, so a call that fails both records a test failure and
    // returns the empty rect.
    WorldRect Bounds(Handle h)
    {
        WorldRect box = kEmptyWorldRect;
        EXPECT_TRUE(HX_GetObjectBounds(cbp(), h, &box));
        return box;
    }
};

// Argument order follows WorldRect's own initializer order {top, left, bottom, right}; the 1e-9
// tolerance absorbs rounding from rotation and arc maths.
void ExpectRect(const WorldRect& r, double top, double left, double bottom, double right)
{
    EXPECT_NEAR(r.top, top, 1e-9);
    EXPECT_NEAR(r.left, left, 1e-9);
    EXPECT_NEAR(r.bottom, bottom, 1e-9);
    EXPECT_NEAR(r.right, right, 1e-9);
}

TEST_F(ShapesTest, NewObjectsGoIntoTheCurrentLayerWithTheDefaults)
{
    const WorldPt a{0, 0}, b{5, 10};
    const Handle loose = AsHandle(HX_CreateLine(cbp(), &a, &b));
    // No layer exists yet, so the line has nowhere to go and stays without a parent.
    EXPECT_EQ(drawing.Parent(loose), nullptr); // no layer yet

    HX_SetDefaultLineWeight(cbp(), 30);
    // The class is added as "Walls" but later looked up as "walls", so class lookup ignores case.
    drawing.Classes().SetDefaultClass(drawing.Classes().Add("Walls"));
    const Handle layer = drawing.CreateLayer("Plan", StandIn::kDesignLayer);
    // Made after the layer exists, so it lands in that layer and takes the default weight 30 and
    // default class set just above.
    const Handle line = AsHandle(HX_CreateLine(cbp(), &a, &b));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(drawing.Parent(line), layer);
    EXPECT_EQ(HX_GetDefaultLineWeight(cbp()), 30);
    EXPECT_EQ(drawing.AttributesOf(line)->lineWeight, 30);
    EXPECT_EQ(HX_GetObjectClass(cbp(), line), drawing.Classes().Find("walls"));
    // From {0,0} to {5,10}: the first coordinate sets the vertical edges (top 5) and the second
    // the horizontal ones (right 10).
    ExpectRect(Bounds(line), 5, 0, 0, 10);
    // A layer's bounds are its members'.
    ExpectRect(Bounds(layer), 5, 0, 0, 10);
    // Seeded with known values so a failed call can be seen to leave the rect unwritten; an empty
    // group has no bounds.
    WorldRect untouched = {1, 2, 3, 4};
    EXPECT_FALSE(HX_GetObjectBounds(cbp(), AsHandle(HX_CreateGroup(cbp())), &untouched));
    EXPECT_EQ(untouched.left, 2);
}

// Objects made while the defaults stay the same share one record until one of
// them (or the defaults) changes: the change reaches that one alone.
TEST_F(ShapesTest, AttributesChangeForTheirObjectAlone)
{
    struct Case
    {
        const char* name;
        int changed;                  // 0 the first object, 1 its copy, 2 the defaults
        std::array<short, 4> weights; // the first, a second made alike, the copy, one made after
    };
    const WorldPt a{0, 0}, b{5, 10};
    drawing.CreateLayer("Plan", StandIn::kDesignLayer);
    // Adding 33 to the default weight guarantees that a changed record differs from an unchanged
    // one.
    const short before = drawing.DefaultAttributes().lineWeight;
    const short after = static_cast<short>(before + 33);
    const Case cases[] = {
        {"an object", 0, {after, before, before, before}},
        {"its copy", 1, {before, before, after, before}},
        {"the defaults", 2, {before, before, before, after}},
    };
    for (const Case& c : cases)
    {
        // Each round restores the default, because the third case leaves it changed.
        drawing.DefaultAttributes().lineWeight = before;
        const Handle first = AsHandle(HX_CreateLine(cbp(), &a, &b));
        const Handle second = AsHandle(HX_CreateLine(cbp(), &a, &b));
        // The copy is made before any change, so it starts out sharing the first object's
        // attributes.
        const Handle copy = drawing.Duplicate(first);
        // Changing the defaults must reach only objects made afterwards; editing one object gives
        // only that object the new weight.
        if (c.changed == 2)
            drawing.DefaultAttributes().lineWeight = after;
        else
            drawing.EditAttributes(c.changed == 0 ? first : copy)->lineWeight = after;
        // Made after the change, so it shows whether the defaults moved.
        const Handle later = AsHandle(HX_CreateLine(cbp(), &a, &b));
        const Handle objects[] = {first, second, copy, later};
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(drawing.AttributesOf(objects[i])->lineWeight, c.weights[i]) << c.name << " " << i;
    }
}

TEST_F(ShapesTest, ArcAndTextBounds)
{
    // A circle of radius 10 centred on the origin.
    const WorldRect box = {10, -10, -10, 10};
    const Handle quarter = AsHandle(HX_CreateArcN(cbp(), &box, 0.0, 90.0));
    ExpectRect(Bounds(quarter), 10, 0, 0, 10);
    // The last argument is a sweep: 45° to 225° passes 90° (top 10) and 180° (left −10) and ends
    // at ±r on both axes, which gives bottom −r and right r.
    const Handle across = AsHandle(HX_CreateArcN(cbp(), &box, 45.0, 180.0));
    const double r = 10 * std::sqrt(0.5);
    ExpectRect(Bounds(across), 10, -10, -r, r);

    const WorldPt origin{20, 5};
    // The top edge sits at the origin's first coordinate and the text runs down one line height;
    // the width is three character widths for "abc".
    const Handle text = AsHandle(HX_CreateTextBlock(cbp(), Pascal("abc").data(), &origin, false, 0.0));
    ExpectRect(Bounds(text), 20, 5, 20 - StandIn::kTextLineHeight, 5 + 3 * StandIn::kTextCharWidth);
    // A fixed width of 50 overrides the character count, so the right edge is 5 + 50 = 55.
    const Handle fixed = AsHandle(HX_CreateTextBlock(cbp(), Pascal("abc").data(), &origin, true, 50.0));
    ExpectRect(Bounds(fixed), 20, 5, 20 - StandIn::kTextLineHeight, 55);
}

TEST_F(ShapesTest, MoveRotateScaleAndFit)
{
    const WorldRect box = {4, 0, 0, 2};
    const Handle rect = AsHandle(HX_CreateRectangle(cbp(), &box));
    // The rect {4,0,0,2} moved by 1 on both axes becomes {5,1,1,3}.
    HX_MoveObject(cbp(), rect, 1.0, 1.0);
    ExpectRect(Bounds(rect), 5, 1, 1, 3);
    TQObjectHandle h = rect;
    const WorldPt center{1, 1};
    // Rotating 90° about {1,1} maps the horizontal span 1..3 onto the vertical span 1..3, and the
    // vertical span 1..5 onto the horizontal span −3..1.
    HX_RotateObjectN(cbp(), &h, &center, 90.0);
    ExpectRect(Bounds(rect), 3, -3, 1, 1);
    // Scaling about {1,1}: horizontally by 2 (−3..1 becomes −7..1) and vertically by 3 (1..3
    // becomes 1..7).
    host.SDK().ScaleObject(rect, center, 2, 3);
    ExpectRect(Bounds(rect), 7, -7, 1, 1);
    const WorldRect target = {10, 0, 0, 20};
    HX_SetObjectBounds(cbp(), rect, &target);
    ExpectRect(Bounds(rect), 10, 0, 0, 20);

    // A group carries its members along.
    const Handle group = AsHandle(HX_CreateGroup(cbp()));
    drawing.AddToContainer(rect, group);
    // The horizontal shift of −20 moves 0..20 to −20..0; the third value does not change the 2D
    // bounds.
    HX_MoveObject3D(cbp(), group, -20.0, 0.0, 5.0);
    ExpectRect(Bounds(group), 10, -20, 0, 0);
}

TEST_F(ShapesTest, PolygonVertices)
{
    const Handle poly = AsHandle(HX_CreatePolyshape(cbp()));
    const WorldPt p1{0, 0}, p2{0, 10}, p3{10, 10};
    HX_AddVertex(cbp(), poly, &p1, 0, 0.0, true);
    // The vertex is added with kind 3 and radius 2.5, which GetVertex must later return.
    HX_AddVertex(cbp(), poly, &p3, 3, 2.5, true);
    // Inserted at index 2, between p1 and p3, so p3 becomes vertex 3; vertex indexes are 1-based.
    HX_InsertVertex(cbp(), poly, &p2, 2, 0, 0.0, true);
    EXPECT_EQ(HX_CountVertices(cbp(), poly), 3);
    WorldPt p{};
    short kind = -1;
    double radius = 0;
    HX_GetVertex(cbp(), poly, 3, &p, &kind, &radius);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(radius, 2.5);
    EXPECT_EQ(p.x, 10);
    HX_SetVertexVis(cbp(), poly, 0, false); // edge indexes are 0-based
    Boolean visible = 1;
    HX_GetVertexVis(cbp(), poly, 0, &visible);
    EXPECT_EQ(visible, 0);
    // Deleting vertex 1 removes p1 and leaves p2 and p3, which is why the bounds are {10,10,0,10}.
    HX_DeleteVertex(cbp(), poly, 1);
    EXPECT_EQ(HX_CountVertices(cbp(), poly), 2);
    HX_SetPolyShapeClose(cbp(), poly, false);
    EXPECT_FALSE(HX_GetPolyShapeClose(cbp(), poly));
    ExpectRect(Bounds(poly), 10, 10, 0, 10);
}

TEST_F(ShapesTest, PaletteHasBlackAndWhiteWhereTheDefaultsSayIt)
{
    EXPECT_EQ(StandIn::ColorPalette::ToRGB(StandIn::kBlackIndex), (RGBColor{0, 0, 0}));
    // White is full intensity on each 16-bit channel.
    EXPECT_EQ(StandIn::ColorPalette::ToRGB(StandIn::kWhiteIndex), (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
}

TEST_F(ShapesTest, LayersKeepHeightsAndVariables)
{
    const Handle layer = AsHandle(HX_CreateLayer(cbp(), Pascal("Plan").data(), StandIn::kSheetLayer));
    double value = 12.5;
    // Selector 1002 stores the value on the layer and 1000 reads it back; the test expects it in
    // the layer's elevation field.
    EXPECT_TRUE(HX_Kludge(cbp(), 1002, layer, &value));
    value = 0;
    EXPECT_TRUE(HX_Kludge(cbp(), 1000, layer, &value));
    EXPECT_EQ(value, 12.5);
    EXPECT_EQ(drawing.LayerOf(layer)->elevation, 12.5);
    // With no layer the call reports failure.
    EXPECT_FALSE(HX_Kludge(cbp(), 1001, nullptr, &value));

    unsigned char block[VariableBlockLayout::kSize] = {};
    // Variable 154 fills the block with a short holding the layer's type at offset 0, and the type
    // code at kTypeOffset.
    EXPECT_TRUE(HX_GetObjectVariable(cbp(), layer, 154, block));
    int32_t type = 0;
    int16_t layerType = 0;
    std::memcpy(&type, block + VariableBlockLayout::kTypeOffset, 4);
    std::memcpy(&layerType, block, 2);
    EXPECT_EQ(type, kVariableShort);
    EXPECT_EQ(layerType, StandIn::kSheetLayer);
    // An unknown variable number is refused.
    EXPECT_FALSE(HX_GetObjectVariable(cbp(), layer, 4000, block));

    // A name another object has cannot name a new layer.
    EXPECT_EQ(HX_CreateLayer(cbp(), Pascal("plan").data(), 1), 0);
}

TEST_F(ShapesTest, ClassTable)
{
    EXPECT_EQ(HX_GetNoneClassID(cbp()), 0);
    EXPECT_EQ(HX_GetDimensionClassID(cbp()), 1);
    const intptr_t walls = HX_AddClass(cbp(), Pascal("Walls").data());
    // Adding a name that differs only in case returns the existing ID instead of a new class.
    EXPECT_EQ(HX_AddClass(cbp(), Pascal("WALLS").data()), walls);
    EXPECT_EQ(HX_ClassNameToID(cbp(), Pascal("walls").data()), walls);
    EXPECT_EQ(HX_ClassNameToID(cbp(), Pascal("Roofs").data()), -1);
    // The guides class is made only once; a second call returns the same ID.
    EXPECT_EQ(HX_AddGuidesClass(cbp()), HX_AddGuidesClass(cbp()));
    const WorldPt a{0, 0}, b{1, 1};
    const Handle line = AsHandle(HX_CreateLine(cbp(), &a, &b));
    HX_SetObjectClass(cbp(), line, walls);
    // Deleting the class invalidates its ID, and objects that used it fall back to class 0.
    HX_DeleteClass(cbp(), Pascal("Walls").data());
    EXPECT_FALSE(HX_ValidClass(cbp(), walls));
    EXPECT_EQ(HX_GetObjectClass(cbp(), line), 0);
    // The class with ID 0 cannot be deleted, so it stays valid.
    HX_DeleteClass(cbp(), Pascal("None").data());
    EXPECT_TRUE(HX_ValidClass(cbp(), 0));
}
} // namespace
