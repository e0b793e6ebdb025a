/*
 * Drives the browser's row model and text builders without running the dialog. Constructing a
 * CListViewDlg builds one header row whose list rows are read lazily, on the first request for
 * their children, and then kept. The tests check that reading order and caching, that row copies
 * are deep, the one-line tree text for several node types, the multi-line info text with its
 * bounding box, and handles wider than 32 bits. A helper attaches a named record format with a
 * Width field to a new parametric object.
 */
#include "../DebugListFixture.h"

#include "DebugListView/UI/CListViewDlg.h"
#include "Framework/Host/TFormatHandler.h"
#include "Framework/Host/TRecordItem.h"
#include "Framework/Objects/QXRecordFormatObj.h"
#include "Framework/Objects/QXRecordObj.h"

#include <vector>

using DebugListView::UI::CListViewDlg;
using Row = CListViewDlg::CDataItem;

namespace
{
class DataItemTest : public DebugListTest
{
protected:
    // The texts of `row`'s direct children, in order.
    std::vector<std::string> Texts(Row& row)
    {
        std::vector<std::string> texts;
        for (uint32_t i = 0; i < row.GetChildCount(); ++i)
            texts.push_back(S(row.GetChildAt(i).GetText()));
        return texts;
    }
    Handle Parametric(const char* formatName)
    {
        // The Width field is added only when the named format has no fields yet, so a second call
        // with the same name reuses the format unchanged.
        TFormatHandler format{TXString(formatName), true};
        if (format.GetNumOfFields() == 0)
        {
            TRecordItem width(1);
            width.SetFieldValue(int32_t{120});
            format.AddField("Width", width, false);
        }
        const Handle object = Object(StandIn::kParametricNode, layer);
        format.AttachRecordToObject(object);
        return object;
    }
};
} // namespace

TEST_F(DataItemTest, ListRowsComeFirstAuxThenMembersAndBuildOnce)
{
    const Handle bare = Line(0, 0, 1, 1);
    const Handle membersOnly = Object(StandIn::kGroupNode, layer);
    // This line is created in the layer and then moved into membersOnly, so the layer holds bare,
    // membersOnly and both.
    Line(0, 0, 2, 2);
    drawing.AddToContainer(drawing.LastMember(layer), membersOnly);
    const Handle both = Object(StandIn::kGroupNode, layer);
    const Handle inner = Object(StandIn::kGroupNode, both);
    Data(both, "Note");

    CListViewDlg dlg;
    ASSERT_EQ(dlg.GetRootRows().size(), 1u);
    Row& root = dlg.GetRootRows()[0];
    EXPECT_EQ(S(root.GetText()), "Drawing Header (" + Hex(drawing.Header()) + ")");
    EXPECT_TRUE(root.IsVisible());
    EXPECT_FALSE(root.IsStale());
    ASSERT_EQ(Texts(root), (std::vector<std::string>{"AUX->", "FIRST->"}));
    EXPECT_TRUE(root.GetChildAt(0).IsVisible());
    EXPECT_EQ(root.GetChildAt(1).GetKind(), Row::kMemberListRow);

    Row& layers = root.GetChildAt(1);
    // A list row is stale until first asked for its children; GetChildCount reads the list and
    // builds those rows.
    EXPECT_TRUE(layers.IsStale());
    ASSERT_EQ(layers.GetChildCount(), 1u);
    Row& plan = layers.GetChildAt(0);
    EXPECT_FALSE(plan.IsVisible()); // built closed
    EXPECT_EQ(plan.GetDepth(), 2);
    EXPECT_EQ(plan.GetHandle(), layer);
    ASSERT_EQ(plan.GetChildCount(), 1u);

    // A list is read once: asking again, even after the drawing changed, reads nothing.
    Row& objects = plan.GetChildAt(0);
    const uint64_t before = host.SDK().ListReads();
    ASSERT_EQ(objects.GetChildCount(), 3u);
    const uint64_t afterFirst = host.SDK().ListReads();
    EXPECT_GT(afterFirst, before);
    // The line added after the read does not appear: the built rows are kept and no list is read
    // again.
    Line(5, 5, 6, 6);
    EXPECT_EQ(objects.GetChildCount(), 3u);
    EXPECT_EQ(host.SDK().ListReads(), afterFirst);

    const struct
    {
        Handle h;
        std::vector<std::string> lists;
    } cases[] = {{bare, {}}, {membersOnly, {"FIRST->"}}, {both, {"AUX->", "FIRST->"}}};
    for (uint32_t i = 0; i < 3; ++i)
    {
        Row& row = objects.GetChildAt(i);
        EXPECT_EQ(row.GetHandle(), cases[i].h);
        EXPECT_EQ(Texts(row), cases[i].lists) << i;
        // Depth counts every row on the path: header 0, FIRST-> 1, layer 2, FIRST-> 3, objects 4.
        EXPECT_EQ(row.GetDepth(), 4);
    }
    // Both's second child is FIRST->, which follows AUX->, and its one member is the inner group.
    Row& bothMembers = objects.GetChildAt(2).GetChildAt(1);
    ASSERT_EQ(bothMembers.GetChildCount(), 1u);
    EXPECT_EQ(bothMembers.GetChildAt(0).GetHandle(), inner);
}

TEST_F(DataItemTest, CopiesAreDeepAndAccessorsSetTheirFields)
{
    Line(0, 0, 1, 1);
    CListViewDlg dlg;
    Row copy = dlg.GetRootRows()[0];
    // Reading a list in the copy leaves the original's list stale, so children are copied and not
    // shared.
    copy.GetChildAt(1).GetChildCount();
    EXPECT_TRUE(dlg.GetRootRows()[0].GetChildAt(1).IsStale()); // the original is untouched
    Row assigned = copy.GetChildAt(0);
    assigned = copy;
    // Assignment over the AUX-> copy brings along the FIRST-> list already read in `copy`, holding
    // its one line.
    EXPECT_EQ(assigned.GetChildAt(1).GetChildCount(), 1u);
    assigned.SetHandle(nullptr);
    assigned.SetVisible(false);
    assigned.SetFiltered(true);
    EXPECT_EQ(assigned.GetHandle(), nullptr);
    EXPECT_FALSE(assigned.IsVisible());
    EXPECT_TRUE(assigned.GetFiltered());
    EXPECT_NE(copy.GetHandle(), nullptr);
}

TEST_F(DataItemTest, RowTextsNameTypeExtraClassNameAndFlags)
{
    const Handle line = Line(0, 0, 10, 5);
    drawing.SetName(line, "Edge");
    drawing.Find(line)->locked = true;
    // Data writes tag[0] into the high byte, so the code's bytes are A, NUL, 0x7F, z in that
    // order.
    const Handle data = Data(line, "A\0\x7F"
                                   "z");
    const Handle palette = Object(80, layer);
    drawing.Find(palette)->classIndex = 1;
    const Handle unnamed = Object(123, layer);
    QXFC::QXObjects::QXRecordFormatObj format(TXString("Address"));
    format.AddParamLong("Number", 7, false);
    const QXFC::QXObjects::QXRecordObj record(format, line, true);
    const Handle widget = Parametric("Widget");
    // Line is locked and selected and shows [LVS]; each other object shows [lVs]. The record is
    // unselected explicitly.
    drawing.Find(line)->selected = true;
    drawing.Find(record.GetThisObject())->selected = false;

    CListViewDlg dlg;
    const struct
    {
        Handle h;
        std::string text;
    } cases[] = {
        {line, Printed("kLineNode(2) Class: None(0) SysName: Edge(%d) [LVS] (%s)(selected)", Index(line),
                       Hex(line).c_str())},
        // A tag byte that is no printable character shows as a dot; a NUL ends nothing.
        {data, Printed("kUserDataNode(76) [A..z] Class: None(0) SysName: (%d) [lVs] (%s)", Index(data),
                       Hex(data).c_str())},
        {palette, Printed("kColorPaletteNode(80) Class: None(1) SysName: (%d) [lVs] (%s)", Index(palette),
                          Hex(palette).c_str())},
        {unnamed,
         Printed("(123) Class: None(0) SysName: (%d) [lVs] (%s)", Index(unnamed), Hex(unnamed).c_str())},
        {format.GetThisObject(),
         Printed("kFormatNode(47) [Address] Class: None(0) SysName: Address(%d) [lVs] (%s)",
                 Index(format.GetThisObject()), Hex(format.GetThisObject()).c_str())},
        {record.GetThisObject(), Printed("kRecordNode(48) [Address] Class: None(0) SysName: (%d) [lVs] (%s)",
                                         Index(record.GetThisObject()), Hex(record.GetThisObject()).c_str())},
        {widget, Printed("kParametricNode(86) [Widget] Class: None(0) SysName: (%d) [lVs] (%s)",
                         Index(widget), Hex(widget).c_str())},
        {drawing.Header(), "Drawing Header (" + Hex(drawing.Header()) + ")"},
        {nullptr, ""},
    };
    // A null handle gives empty text, and the header gives only its name and address.
    for (const auto& c : cases)
        EXPECT_EQ(S(dlg.GetObjectTreeInfo(c.h)), c.text);
}

TEST_F(DataItemTest, InfoTextsDescribeAnObjectAndItsBox)
{
    const Handle line = Line(0, 0, 10, 5);
    drawing.SetName(line, "Edge");
    const Handle point = drawing.CreateShape(StandIn::kLocusNode, StandIn::Shape::Points({{3, 4, 0}}));
    const Handle group = Object(StandIn::kGroupNode, layer);
    // Two parametric objects with the same geometry in their own frames, one
    // moved, one moved and turned a quarter: their boxes lie where they are placed.
    const auto placed = [&](const WorldPt3& i, const WorldPt3& j)
    {
        const Handle object = Object(StandIn::kParametricNode, layer);
        drawing.AddToContainer(Line(0, 0, 10, 5), object);
        TransformMatrix m{};
        m.SetRow(TransformMatrix::kRowI, i);
        m.SetRow(TransformMatrix::kRowJ, j);
        m.SetRow(TransformMatrix::kRowK, {0, 0, 1});
        m.SetRow(TransformMatrix::kRowOffset, {100, 50, 0});
        drawing.SetEntityMatrix(object, m);
        return object;
    };
    const Handle moved = placed({1, 0, 0}, {0, 1, 0});
    // The quarter turn maps a point (x, y) to (100 - y, 50 + x): (0, 0) goes to (100, 50) and (10,
    // 5) to (95, 60), giving L 95, R 100, B 50, T 60.
    const Handle turned = placed({0, 1, 0}, {-1, 0, 0});

    CListViewDlg dlg;
    dlg.FillTheItemInfo(line);
    // The box lists T as the larger y (5.00) and B as the smaller (0.00).
    EXPECT_EQ(
        S(dlg.GetInfoText()),
        Printed("kLineNode(2)\nAddress: 0x%s Handle Size: %zu bytes\nTagSel: vis,\n"
                "Class: None(0) SysName: Edge(%d)\n"
                "Line Style: 2 Pen: 7 Fill: 1Color: (fillFore: 215, fillBack: 0, penFore: 0, penBack: 215)\n"
                "Box: (L: 0.00, T: 5.00, R: 10.00, B: 0.00)\nPlanarRefID: 0x0000",
                Hex(line).c_str(), host.Memory().GetHandleSize(line), Index(line)));

    const struct
    {
        Handle h;
        std::string boxLine;
    } boxes[] = {{point, "\nBox: (point x: 3.00, y: 4.00)\n"},
                 {group, "\nBox: <empty>\n"},
                 {moved, "\nBox: (L: 100.00, T: 55.00, R: 110.00, B: 50.00)\n"},
                 {turned, "\nBox: (L: 95.00, T: 60.00, R: 100.00, B: 50.00)\n"}};
    for (const auto& c : boxes)
    {
        dlg.FillTheItemInfo(c.h);
        EXPECT_NE(S(dlg.GetInfoText()).find(c.boxLine), std::string::npos) << S(dlg.GetInfoText());
    }
    // The line's info is filled first each time, so the empty result shows that the header or a
    // null handle clears earlier text.
    for (Handle none : {drawing.Header(), Handle{}})
    {
        dlg.FillTheItemInfo(line);
        dlg.FillTheItemInfo(none);
        EXPECT_EQ(S(dlg.GetInfoText()), "");
    }
}

// The stand-in hands out handles below 2 GiB; the host need not.
TEST_F(DataItemTest, HandlesAbove32BitsArePrintedWhole)
{
    // This value needs more than 32 bits, so an address cut to 32 bits would lose its leading
    // digits.
    const auto far = reinterpret_cast<Handle>(uintptr_t{0x123456789AB0});
    CListViewDlg dlg;
    EXPECT_NE(S(dlg.GetObjectTreeInfo(far)).find("(123456789AB0)"), std::string::npos);
    dlg.FillTheItemInfo(far);
    // The handle is unknown to the host's memory, which reports a size of 0 for it.
    EXPECT_NE(S(dlg.GetInfoText()).find("Address: 0x123456789AB0 Handle Size: 0 bytes"), std::string::npos);
}
