// The SDK's walk of the object tree and its per-object queries: each answers
// for drawing objects, layers and the header, and gives its null answer,
// writing nothing, for a handle that names no object.
#include "Support/ModuleHost.h"

#include "Core/TextReceivers.h"
#include "ResourceTypes.h"

#include <functional>
#include <string>

namespace
{
// The references are bound at construction to the session's drawing and SDK, so every test reaches
// the same objects through them.
class SDKObjectTreeTest : public ModuleHostTest
{
protected:
    StandIn::Drawing& drawing = host.Drawing();
    Quadrix::ISDK& sdk = host.SDK();
};

// Turns each answer into a string, so every row of the table compares in the same way.
std::string N(intptr_t value)
{
    return std::to_string(value);
}

TEST_F(SDKObjectTreeTest, QueriesAnswerObjectsLayersTheHeaderAndNothingElse)
{
    const Handle layer = drawing.CreateLayer("Plan", StandIn::kDesignLayer);
    const Handle line =
        drawing.CreateShape(StandIn::kLineNode, StandIn::Shape::Points({{0, 0, 0}, {3, 4, 0}}));
    StandIn::DrawingObject& object = *drawing.Find(line);
    object.locked = true;
    object.selected = true;
    object.classIndex = 1;
    // The four-character tag is packed with 'A' in the top byte; GetDataTag later returns it with
    // the bytes in the reverse order.
    const Handle data = drawing.NewDataObject(line, 'A' << 24 | 'B' << 16 | 'C' << 8 | 'D', 60);
    const Handle header = drawing.Header();
    // This address names no object. It is only passed to the SDK and never dereferenced here.
    const auto nothing = reinterpret_cast<Handle>(uintptr_t{0x7654321});
    auto index = [&](Handle h) { return N(drawing.Find(h)->index); };
    auto name = [&](Handle h) { return N(reinterpret_cast<intptr_t>(h)); };

    using Query = std::function<std::string(Handle)>;
    // Each row names an operation and gives the expected string for the line, the layer, the
    // header and the unknown handle, in that order.
    const struct
    {
        const char* operation;
        Query answer;
        std::string line, layer, header, nothing;
    } rows[] = {
        {"FirstAuxObject", [&](Handle h) { return name(sdk.FirstAuxObject(h)); }, name(data), "0",
         name(drawing.FormatContainer()), "0"},
        {"ParentObject", [&](Handle h) { return name(sdk.ParentObject(h)); }, name(layer), name(header), "0",
         "0"},
        {"IsObjectLocked", [&](Handle h) { return N(sdk.IsObjectLocked(h)); }, "1", "0", "0", "0"},
        {"IsObjectVisible", [&](Handle h) { return N(sdk.IsObjectVisible(h)); }, "1", "1", "1", "0"},
        {"IsObjectSelected", [&](Handle h) { return N(sdk.IsObjectSelected(h)); }, "1", "0", "0", "0"},
        {"GetObjectClassIndex", [&](Handle h) { return N(sdk.GetObjectClassIndex(h)); }, "1", "0", "0", "0"},
        {"GetObjectNameNumber", [&](Handle h) { return N(sdk.GetObjectNameNumber(h)); }, index(line),
         index(layer), index(header), "0"},
        {"GetObjectLineStyle", [&](Handle h) { return N(sdk.GetObjectLineStyle(h)); }, "2", "2", "2", "0"},
        {"GetObjectPen", [&](Handle h) { return N(sdk.GetObjectPen(h)); }, "7", "7", "7", "0"},
        {"GetObjectFill", [&](Handle h) { return N(sdk.GetObjectFill(h)); }, "1", "1", "1", "0"},
        {"GetObjectColors",
         [&](Handle h)
         {
             // Each colour starts at 9, so "9,9,9,9" shows that nothing was written for a handle
             // that names no object.
             uint16_t c[4] = {9, 9, 9, 9};
             sdk.GetObjectColors(h, c[0], c[1], c[2], c[3]);
             return N(c[0]) + "," + N(c[1]) + "," + N(c[2]) + "," + N(c[3]);
         },
         "215,0,0,215", "215,0,0,215", "215,0,0,215", "9,9,9,9"},
        {"GetPlanarRefID",
         [&](Handle h)
         {
             int32_t ref = -7;
             sdk.GetPlanarRefID(h, ref);
             return N(ref);
         },
         "0", "0", "0", "-7"},
        {"GetHandleSize",
         [&](Handle h)
         {
             int32_t size = -7;
             sdk.GetHandleSize(h, size);
             // Any positive size is accepted as "some"; only the untouched -7 of the unknown
             // handle is compared exactly.
             return size > 0 ? std::string("some") : N(size);
         },
         "some", "some", "some", "-7"},
        {"HasDataTag", [&](Handle h) { return N(sdk.HasDataTag(h)); }, "0", "0", "0", "0"},
        {"GetDataTag", [&](Handle h) { return N(sdk.GetDataTag(h)); }, "0", "0", "0", "0"},
        {"ResetObject",
         [&](Handle h)
         {
             // ResetCount reports the resets the drawing has seen for the handle. Each handle is
             // asked once, so an object gives 1 and the unknown handle gives 0.
             sdk.ResetObject(h);
             return N(drawing.ResetCount(h));
         },
         "1", "1", "1", "0"},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.answer(line), row.line) << row.operation;
        EXPECT_EQ(row.answer(layer), row.layer) << row.operation;
        EXPECT_EQ(row.answer(header), row.header) << row.operation;
        EXPECT_EQ(row.answer(nothing), row.nothing) << row.operation;
    }

    EXPECT_EQ(sdk.GetDrawingHeader(), header);
    EXPECT_EQ(sdk.ParentObject(data), line); // an auxiliary object's parent is its owner
    EXPECT_NE(sdk.HasDataTag(data), 0);
    EXPECT_EQ(sdk.GetDataTag(data), uint32_t('A' | 'B' << 8 | 'C' << 16 | 'D' << 24));
    StandIn::TextOut className("unset");
    sdk.GetClassNameByIndex(1, className);
    // Class index 1, the one set on the line, is named "Dimension".
    EXPECT_EQ(className.text, "Dimension");
    className.text = "unset";
    // An index with no class leaves the output text as it was.
    sdk.GetClassNameByIndex(999, className);
    EXPECT_EQ(className.text, "unset");
}

TEST_F(SDKObjectTreeTest, ResourcesAreCopiesGivenBack)
{
    host.Resources().DefineText(24001, "<a/>");
    // The answer is a handle to a copy of the text; it stays counted as outstanding until it is
    // given back.
    Handle text = sdk.GetResource(kResType_Text, 24001, true);
    ASSERT_NE(text, nullptr);
    int32_t size = 0;
    sdk.GetHandleSize(text, size);
    EXPECT_EQ(std::string(*text, static_cast<std::size_t>(size)), "<a/>");
    EXPECT_EQ(host.Resources().OutstandingResources(), 1u);
    sdk.ReleaseResource(text);
    // Giving the same handle back a second time does not lower the count again.
    sdk.ReleaseResource(text);
    EXPECT_EQ(host.Resources().OutstandingResources(), 0u);
    EXPECT_EQ(sdk.GetResource(kResType_Text, 12345, true), nullptr);
}
} // namespace
