#include "Support/ModuleHost.h"

#include "ViewGeometry.h"

#include <cmath>

namespace
{
using StandInWorksheetTest = ModuleHostTest;

TEST_F(StandInWorksheetTest, CellsAnswerTheirTextAndValueThroughTheHostCalls)
{
    StandIn::Drawing& drawing = host.Drawing();
    // The name is length-prefixed, with a length byte of 6 for "Sheet1". The sheet has 3 rows and
    // 2 columns.
    const Handle h = static_cast<Handle>(reinterpret_cast<void*>(
        HX_CreateWorksheet(cbp(), reinterpret_cast<const unsigned char*>("\x06Sheet1"), 3, 2)));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(drawing.TypeOf(h), StandIn::kWorksheetNode);
    // The name lookup ignores case.
    EXPECT_EQ(drawing.Named("sheet1"), h);
    StandIn::Worksheet& sheet = *drawing.WorksheetOf(h);
    // Rows and columns count from 1, so row 4 and column 0 fall outside the 3-by-2 sheet and are
    // refused.
    EXPECT_TRUE(sheet.SetText(1, 1, "12.5"));
    EXPECT_TRUE(sheet.SetText(1, 2, "12 apples"));
    EXPECT_TRUE(sheet.SetValue(3, 2, -4));
    EXPECT_FALSE(sheet.SetText(4, 1, "outside"));
    EXPECT_FALSE(sheet.SetValue(1, 0, 1));

    short rows = 0, columns = 0;
    HX_GetWorksheetRowColumnCount(cbp(), h, &rows, &columns);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(columns, 2);

    struct Case
    {
        int16_t row, column;
        const char* text;
        double value;
    } cases[] = {
        {1, 1, "12.5", 12.5}, {1, 2, "12 apples", 0}, {3, 2, "-4", -4},
        {2, 1, "", 0},        {4, 1, "", 0},          {0, 0, "", 0},
    };
    for (const Case& c : cases)
    {
        const ViewPt cell{c.row, c.column};
        // Both outputs start with markers, length 9 and value 99, so an empty text or a 0 shows
        // that the call did write its answer.
        unsigned char text[256] = {9, 'x'};
        double value = 99;
        HX_GetWorksheetCellString(cbp(), h, &cell, text);
        HX_GetWorksheetCellValue(cbp(), h, &cell, &value);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), c.text)
            << c.row << "," << c.column;
        EXPECT_EQ(value, c.value) << c.row << "," << c.column;
    }

    // Not a worksheet: the counts are not answered.
    rows = columns = 7;
    // The header is not a worksheet, so the counts keep their marker value of 7.
    HX_GetWorksheetRowColumnCount(cbp(), drawing.Header(), &rows, &columns);
    EXPECT_EQ(rows, 7);
    // A taken name gives no worksheet.
    EXPECT_EQ(drawing.CreateWorksheet("SHEET1", 1, 1), nullptr);
}

TEST_F(StandInWorksheetTest, ClassesAreFoundByNameAsObjectsOfTheirOwnType)
{
    StandIn::Drawing& drawing = host.Drawing();
    const int32_t index = drawing.Classes().Add("Walls");
    // Asking for a class by name creates or finds its node; asking again returns the same node.
    const Handle node = drawing.NamedObjectOrClass("walls");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(drawing.TypeOf(node), StandIn::kClassDefNode);
    EXPECT_EQ(drawing.NameOf(node), "Walls");
    EXPECT_EQ(drawing.NamedObjectOrClass("Walls"), node); // one node per class
    EXPECT_EQ(drawing.Named("Walls"), nullptr);           // not in the objects' names
    // An object of the name comes first.
    const Handle layer = drawing.CreateLayer("Doors");
    drawing.Classes().Add("Doors");
    // When a layer and a class share a name, the object is returned.
    EXPECT_EQ(drawing.NamedObjectOrClass("Doors"), layer);
    // The node goes with its class.
    drawing.DeleteClass(index);
    EXPECT_FALSE(drawing.Contains(node));
    EXPECT_EQ(drawing.NamedObjectOrClass("Walls"), nullptr);
    // The class name "Doors" also stops a worksheet from taking that name.
    EXPECT_EQ(drawing.CreateWorksheet("Doors", 1, 1), nullptr);
}
} // namespace
