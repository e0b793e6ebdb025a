// The browser run as a user runs it: clicks on the tree, buttons, the filter,
// with what it painted last read from the stand-in's paint log.
#include "../DebugListFixture.h"

#include "DebugListView/UI/CFindObjDlg.h"
#include "DebugListView/UI/CListViewDlg.h"
#include "DebugListView/UI/CNodeDataDlg.h"
#include "Dialogs/DialogScript.h"

#include <algorithm>
#include <functional>
#include <vector>

using DebugListView::UI::CFindObjDlg;
using DebugListView::UI::CListViewDlg;
using DebugListView::UI::CNodeDataDlg;
using Row = CListViewDlg::CDataItem;
using Script = StandIn::DialogScript;

namespace
{
// Rows are 14 pixels high (twice the stand-in's width of "W"); icons 12 wide.
constexpr int32_t kRowHeight = 14;
// An x far to the right of every icon at the depths these tests reach (IconX(4) is only 54), so a
// click here lands on a row's text and not on its open/close icon.
constexpr int32_t kBesideIcons = 300;
// The middle of row `row`. For example, row 3 gives 14 * 3 + 7 = 49, which lies inside that row's
// band of 42..55 and well clear of the rows above and below it.
constexpr int32_t RowY(int row)
{
    return kRowHeight * row + kRowHeight / 2;
}
// The icon of a row at `depth`.
constexpr int32_t IconX(int depth)
{
    // A point inside the 12-wide icon of a row at `depth`: 12 pixels of indent per level, plus 2 +
    // 4 to land within the icon. Depth 1 gives 18 and depth 2 gives 30.
    return 2 + 12 * depth + 4;
}

// Builds a small drawing, records every dialog that opens and closes, and captures the browser's
// control states at the moment it closes. The test can only read those states after Run returns.
class BrowserTest : public DebugListTest
{
protected:
    // Plan: Frame (a group of Door and a second line), then Window (selected,
    // with a note on its auxiliary list).
    BrowserTest()
    {
        frame = Object(StandIn::kGroupNode, layer);
        drawing.SetName(frame, "Frame");
        door = Line(0, 0, 1, 0);
        drawing.SetName(door, "Door");
        other = Line(0, 1, 1, 1);
        // Door and the second line move into the group. This leaves the layer's list as Frame then
        // Window, the order that the expected rows below rely on.
        drawing.AddToContainer(door, frame);
        drawing.AddToContainer(other, frame);
        window = Line(5, 5, 6, 6);
        drawing.SetName(window, "Window");
        // Window is the only selected object, which is what Find Selected looks for.
        drawing.Find(window)->selected = true;
        // The user-data object gives Window an AUX-> list row of its own.
        note = Data(window, "Note");
        // The observer sees every dialog. The browser's controls are read as it closes, after the
        // script's last step.
        host.Dialogs().SetShowObserver(
            [this](const StandIn::DialogLayout& layout, bool opening)
            {
                titles.push_back((opening ? "open " : "close ") + layout.title);
                // Nested dialogs such as Find Object and the node data dialog close under other
                // titles and lack these controls.
                if (!opening && layout.title == "Debug List View")
                {
                    showNodeEnabled = layout.Find(CListViewDlg::kShowNodeID)->enabled;
                    infoField = layout.Find(CListViewDlg::kInfoID)->text;
                    filterBox = layout.Find(CListViewDlg::kFilterID)->value;
                }
                // This runs after the capture above, so a test can change the drawing as any
                // dialog closes.
                if (onClose && !opening) onClose(layout);
            });
    }

    // Runs the browser with its script, then the scripts of the dialogs it opens.
    void Run(Script script, std::vector<Script> nested = {})
    {
        // Scripts are consumed in the order the dialogs open: the browser's first, then one per
        // nested dialog. `nested` must therefore follow the order in which the browser opens them.
        host.Dialogs().QueueScript(std::move(script));
        for (Script& s : nested)
            host.Dialogs().QueueScript(std::move(s));
        // Replaces any earlier dialog, so each Run starts from a newly built tree with its lists
        // closed. Everything read after Run belongs to this run.
        dlg = std::make_unique<CListViewDlg>();
        EXPECT_EQ(dlg->RunDialogLayout("MenuDebugListView"), 1);
    }

    // The last frame painted: the lines of the last offscreen pad.
    std::vector<std::string> LastFrame()
    {
        // Finds the last line mentioning " offscreen " and takes its first word plus the space as
        // the pad's prefix. It then keeps each later line with that prefix (stripped) and each
        // "icon " line, which carries none. With no such line, start stays at log.size() and the
        // frame is empty.
        const auto& log = host.Dialogs().DrawLog();
        std::string pad;
        std::size_t start = log.size();
        for (std::size_t i = log.size(); i-- > 0;)
            if (log[i].find(" offscreen ") != std::string::npos)
            {
                // The trailing space is kept in the prefix, so a pad name cannot match a longer
                // name that begins with it.
                pad = log[i].substr(0, log[i].find(' ') + 1);
                start = i + 1;
                break;
            }
        std::vector<std::string> lines;
        for (std::size_t i = start; i < log.size(); ++i)
            if (log[i].rfind(pad, 0) == 0)
                lines.push_back(log[i].substr(pad.size()));
            else if (log[i].rfind("icon ", 0) == 0)
                lines.push_back(log[i]);
        return lines;
    }
    std::vector<std::string> Texts()
    {
        // Only the text lines of the last frame, with the five-character "text " prefix cut, in
        // the order they were painted.
        std::vector<std::string> texts;
        for (const std::string& line : LastFrame())
            if (line.rfind("text ", 0) == 0) texts.push_back(line.substr(5));
        return texts;
    }
    // The shown rows' texts, depth first, as the list shows them.
    std::vector<std::string> ShownRows()
    {
        // Reads the dialog's model, not the paint log, indenting two spaces per depth. An
        // invisible row is skipped with its whole subtree, so the children of a closed list never
        // appear even when they have been built.
        std::vector<std::string> texts;
        std::function<void(Row&)> walk = [&](Row& row)
        {
            if (!row.IsVisible()) return;
            texts.push_back(std::string(static_cast<std::size_t>(row.GetDepth()) * 2, ' ') +
                            S(row.GetText()));
            for (uint32_t i = 0; i < row.GetChildCount(); ++i)
                walk(row.GetChildAt(i));
        };
        for (Row& root : dlg->GetRootRows())
            walk(root);
        return texts;
    }
    std::string Tree(Handle h) { return S(dlg->GetObjectTreeInfo(h)); }
    // Painted texts carry no indent (depth shows only as x position), so the rows are stripped
    // before being compared with them.
    static std::vector<std::string> Unindented(std::vector<std::string> rows)
    {
        for (std::string& row : rows)
            row.erase(0, row.find_first_not_of(' '));
        return rows;
    }

    Handle frame, door, other, window, note;
    std::unique_ptr<CListViewDlg> dlg;
    std::vector<std::string> titles;
    bool showNodeEnabled = true;
    std::string infoField;
    // showNodeEnabled starts true and filterBox starts at -1, so a test expecting false or a real
    // value also shows that the capture ran.
    int32_t filterBox = -1;
    std::function<void(const StandIn::DialogLayout&)> onClose;
};
} // namespace

TEST_F(BrowserTest, OpensOnTheHeaderWithItsTwoListsClosed)
{
    Run(Script().OK());
    const std::string header = "Drawing Header (" + Hex(drawing.Header()) + ")";
    // On open, only the header and its two list rows are painted.
    EXPECT_EQ(Texts(), (std::vector<std::string>{header, "AUX->", "FIRST->"}));
    EXPECT_FALSE(showNodeEnabled);
    const std::vector<std::string> frameLines = LastFrame();
    // The header's lists are shown: its icon is the open one; theirs are closed.
    EXPECT_EQ(std::count(frameLines.begin(), frameLines.end(), "icon Quadrix/KXDebugger/Expanded.png"), 1);
    EXPECT_EQ(std::count(frameLines.begin(), frameLines.end(), "icon Quadrix/KXDebugger/Expandable.png"), 2);
    EXPECT_EQ(dlg->GetIconWidth(), 12);
}

// Row 2 is the header's FIRST->. Clicking beside its icon opens it, showing the layer at row 3
// with the layer's own closed FIRST-> at row 4.
TEST_F(BrowserTest, AListRowOpensAndClosesAnywhereAndShiftOpensItsSubtree)
{
    // An opened list shows its objects, each with its own lists' rows, closed.
    const std::string header = "Drawing Header (" + Hex(drawing.Header()) + ")";
    Run(Script().Click(CListViewDlg::kListID, kBesideIcons, RowY(2)).OK());
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{header, "  AUX->", "  FIRST->", "    " + Tree(layer),
                                                     "      FIRST->"}));
    EXPECT_EQ(Texts(), Unindented(ShownRows())); // painted as they stand
    // The header's auxiliary list: opened anywhere, closed again.
    Run(Script().Click(CListViewDlg::kListID, kBesideIcons, RowY(1)).OK());
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{header, "  AUX->",
                                                     "    " + Tree(drawing.FormatContainer()), "  FIRST->"}));
    // Opened beside the icon, then closed on the depth-1 icon of the same row: back to the three
    // opening rows.
    Run(Script()
            .Click(CListViewDlg::kListID, kBesideIcons, RowY(1))
            .Click(CListViewDlg::kListID, IconX(1), RowY(1))
            .OK());
    EXPECT_EQ(ShownRows().size(), 3u);

    // Closed with the shift key, the whole subtree closes: opened again
    // without it, the objects come back without their lists.
    Run(Script()
            .Click(CListViewDlg::kListID, kBesideIcons, RowY(2))
            .Click(CListViewDlg::kListID, kBesideIcons, RowY(4), true)
            .Click(CListViewDlg::kListID, kBesideIcons, RowY(4), true)
            .Click(CListViewDlg::kListID, kBesideIcons, RowY(4))
            .OK());
    EXPECT_EQ(ShownRows(),
              (std::vector<std::string>{header, "  AUX->", "  FIRST->", "    " + Tree(layer), "      FIRST->",
                                        "        " + Tree(frame), "        " + Tree(window)}));
    // An object's icon closes and opens its own lists.
    Run(Script()
            .Click(CListViewDlg::kListID, kBesideIcons, RowY(2))
            .Click(CListViewDlg::kListID, IconX(2), RowY(3))
            .OK());
    EXPECT_EQ(ShownRows().size(), 4u);
    EXPECT_EQ(dlg->GetCurrentObject(), nullptr); // the icon does not select
}

TEST_F(BrowserTest, AClickBesideTheIconSelectsAndADoubleClickShowsTheNode)
{
    // Opens the layer list, selects the layer, then double-clicks it (the fifth argument). The
    // nested script answers the node data dialog.
    Run(Script()
            .Click(CListViewDlg::kListID, kBesideIcons, RowY(2))
            .Click(CListViewDlg::kListID, kBesideIcons, RowY(3))
            .Click(CListViewDlg::kListID, kBesideIcons, RowY(3), false, true)
            .OK(),
        {Script().OK()});
    EXPECT_EQ(dlg->GetCurrentObject(), layer);
    EXPECT_TRUE(showNodeEnabled);
    EXPECT_EQ(ShownRows().size(), 5u); // selected, not closed
    EXPECT_EQ(infoField, S(dlg->GetInfoText()));
    EXPECT_EQ(infoField.rfind("kLayerNode(31)\nAddress: 0x" + Hex(layer), 0), 0u);
    EXPECT_NE(std::find(titles.begin(), titles.end(), "open h = 0x" + Hex(layer) + " : kLayerNode(31)"),
              titles.end());
    // The current row on blue under white text, the others in black.
    const std::vector<std::string> frameLines = LastFrame();
    const auto text = std::find(frameLines.begin(), frameLines.end(), "text " + Tree(layer));
    ASSERT_NE(text, frameLines.end());
    // A reverse iterator built from `text` starts at the element just before it, so this finds the
    // last pen set before the row's text was drawn.
    const auto pen = std::find_if(std::make_reverse_iterator(text), frameLines.rend(),
                                  [](const std::string& l) { return l.rfind("pen ", 0) == 0; });
    ASSERT_NE(pen, frameLines.rend());
    EXPECT_EQ(pen->rfind("pen 1 65535,65535,65535", 0), 0u) << *pen;
    const auto fill = std::find_if(std::make_reverse_iterator(text), frameLines.rend(),
                                   [](const std::string& l) { return l.rfind("fill ", 0) == 0; });
    ASSERT_NE(fill, frameLines.rend());
    // Searching back from the row's fill finds the pen that painted its background.
    const auto brush =
        std::find_if(fill, frameLines.rend(), [](const std::string& l) { return l.rfind("pen ", 0) == 0; });
    ASSERT_NE(brush, frameLines.rend());
    EXPECT_NE(brush->find("13107,39321,65535"), std::string::npos) << *brush;

    // Clicking the header beside its icon makes it current, with no info.
    Run(Script().Click(CListViewDlg::kListID, kBesideIcons, RowY(0)).OK());
    EXPECT_EQ(dlg->GetCurrentObject(), drawing.Header());
    EXPECT_TRUE(showNodeEnabled);
    EXPECT_EQ(infoField, "");
}

TEST_F(BrowserTest, TypingInTheInfoFieldIsUndone)
{
    // Text typed into the info field is replaced: at close the field again begins with the layer's
    // info.
    Run(Script()
            .Click(CListViewDlg::kListID, kBesideIcons, RowY(2))
            .Click(CListViewDlg::kListID, kBesideIcons, RowY(3))
            .SetText(CListViewDlg::kInfoID, "typed")
            .OK());
    EXPECT_EQ(infoField.rfind("kLayerNode(31)", 0), 0u);
}

TEST_F(BrowserTest, FindSelectedRevealsItsRow)
{
    // Find Selected makes Window current and opens the lists down to its row, which sits at depth
    // 4.
    Run(Script().Press(CListViewDlg::kFindSelectedID).OK());
    EXPECT_EQ(dlg->GetCurrentObject(), window);
    EXPECT_EQ(dlg->GetCriteria().type, 4);
    EXPECT_EQ(dlg->GetCriteria().handle, window);
    const std::vector<std::string> rows = ShownRows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "        " + Tree(window)), rows.end());
    ASSERT_NE(dlg->GetListControl().GetSelectedRow(), nullptr);
    EXPECT_EQ(dlg->GetListControl().GetSelectedRow()->GetHandle(), window);
    EXPECT_TRUE(showNodeEnabled);

    drawing.Find(window)->selected = false;
    // A fresh dialog with nothing selected: Find Selected leaves no current object and no info.
    Run(Script().Press(CListViewDlg::kFindSelectedID).OK());
    EXPECT_EQ(dlg->GetCurrentObject(), nullptr);
    EXPECT_EQ(infoField, "");
}

TEST_F(BrowserTest, TheFilterKeepsOnlyThePathsToItsMatches)
{
    // On, then cancelled: the box stays on and the tree as it was.
    Run(Script().SetValue(CListViewDlg::kFilterID, 1).OK(), {Script("Find Object").Cancel()});
    EXPECT_EQ(filterBox, 1);
    EXPECT_EQ(ShownRows().size(), 3u);

    // A search for line nodes. It matches Door, the second line and Window, so the header's AUX->
    // and Window's AUX-> are left out of the filtered tree.
    const Script byLines = Script("Find Object")
                               .SetValue(CFindObjDlg::kByTypeID, 1)
                               .Choose(CFindObjDlg::kTypeID, int16_t{StandIn::kLineNode})
                               .OK();
    Run(Script().SetValue(CListViewDlg::kFilterID, 1).OK(), {byLines});
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{
                               "Drawing Header (" + Hex(drawing.Header()) + ")",
                               "  FIRST->",
                               "    " + Tree(layer),
                               "      FIRST->",
                               "        " + Tree(frame),
                               "          FIRST->",
                               "            " + Tree(door),
                               "            " + Tree(other),
                               "        " + Tree(window),
                           }));
    EXPECT_EQ(Texts(), Unindented(ShownRows()));
    EXPECT_EQ(dlg->GetCurrentObject(), window);
    EXPECT_EQ(dlg->GetCriteria().matches, (std::vector<Handle>{door, other, window}));
    ASSERT_NE(dlg->GetListControl().GetSelectedRow(), nullptr);
    EXPECT_EQ(dlg->GetListControl().GetSelectedRow()->GetHandle(), window);

    // Off again: the whole tree, closed; the current object stays.
    Run(Script().SetValue(CListViewDlg::kFilterID, 1).SetValue(CListViewDlg::kFilterID, 0).OK(), {byLines});
    EXPECT_EQ(ShownRows().size(), 3u);
    EXPECT_EQ(dlg->GetCurrentObject(), window);
}

TEST_F(BrowserTest, AResetRebuildsTheTreeAndForgetsAnObjectThatIsGone)
{
    // Opens the header's FIRST-> and selects the layer on row 3.
    const Script selectPlan = Script()
                                  .Click(CListViewDlg::kListID, kBesideIcons, RowY(2))
                                  .Click(CListViewDlg::kListID, kBesideIcons, RowY(3));
    Script keep = selectPlan;
    // Show Node opens the node data dialog, whose Reset is expected to reset the layer once and
    // rebuild the browser's tree.
    Run(keep.Press(CListViewDlg::kShowNodeID).OK(), {Script().Press(CNodeDataDlg::kResetID)});
    EXPECT_EQ(drawing.ResetCount(layer), 1);
    EXPECT_EQ(ShownRows().size(), 3u); // read anew, closed
    EXPECT_EQ(dlg->GetCurrentObject(), layer);

    // The host replaced the object while resetting it: no stale handle stays.
    const Handle gone = door;
    // The node data dialog's title starts with "h = ", so Door is deleted just as that dialog
    // closes after Reset.
    onClose = [&](const StandIn::DialogLayout& layout)
    {
        if (layout.title.rfind("h = ", 0) == 0) drawing.Delete(gone);
    };
    Script lose = selectPlan;
    // Row 4 is the layer's FIRST->, which shows Frame (5), Frame's FIRST-> (6) and Window (7).
    // Opening row 6 puts Door on row 7, which is then selected and shown.
    lose.Click(CListViewDlg::kListID, kBesideIcons, RowY(4))
        .Click(CListViewDlg::kListID, kBesideIcons, RowY(6))
        .Click(CListViewDlg::kListID, kBesideIcons, RowY(7))
        .Press(CListViewDlg::kShowNodeID)
        .OK();
    Run(lose, {Script().Press(CNodeDataDlg::kResetID)});
    EXPECT_EQ(dlg->GetCurrentObject(), nullptr);
    EXPECT_EQ(infoField, "");
    EXPECT_FALSE(showNodeEnabled);
}
