#include "DialogTestSupport.h"

#include "Framework/UI/QXListCustomCtrl.h"

namespace
{
using namespace QXFC::QXUI;
using Log = std::vector<std::string>;

struct Row
{
    std::string name;
    bool shown = true;
    std::vector<Row> children;
    Log* log = nullptr;

    std::size_t GetChildCount() const { return children.size(); }
    Row& GetChildAt(std::size_t i) { return children[i]; }
    long OnPaint(QXCustomCtrl&, QXCustomCtrlDC& dc, const ViewPt& origin)
    {
        log->push_back(name + "@" + std::to_string(origin.v) + "," + std::to_string(origin.h));
        dc.DrawString(origin, TXString(name.c_str()));
        return static_cast<long>(name.size()) * 10;
    }
    void OnMouseClick(QXCustomCtrl&, const SCustomCtrlMouseEvent&, bool doubleClick)
    {
        log->push_back((doubleClick ? "double " : "click ") + name);
    }
};

class ListCustomCtrlTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(dialog.CreateDialog(TXString("List"), TXString("OK"), TXString("Cancel"), false));
        HX_CreateCustomControl(cbp(), D(), 8, 100, 50);
        Item().custom.frame = {20, 10, 70, 110}; // 100 wide, 50 high
    }
    int32_t D() { return dialog.GetDialogID(); }
    StandIn::DialogItem& Item() { return *Dialogs().FindItem(D(), 8); }
    Row Make(std::string name, std::vector<Row> children = {}, bool shown = true)
    {
        Row row{std::move(name), shown, std::move(children), &log};
        return row;
    }
    void Click(int16_t v, int32_t message = 854)
    {
        SCustomCtrlMouseRecord mouse{};
        mouse.localV = v;
        Dialogs().SendCustomMessage(D(), 8, message, &mouse);
    }
    void Wheel(int16_t delta)
    {
        SCustomCtrlMouseRecord mouse{};
        mouse.localV = delta;
        Dialogs().SendCustomMessage(D(), 8, 851, &mouse);
    }
    void Paint()
    {
        log.clear();
        Dialogs().PaintCustomControl(D(), 8);
    }

    RecordingDialog dialog;
    Log log;
};

TEST_F(ListCustomCtrlTest, PaintsShownRowsDepthFirstUntilTheViewEndsAndHitTestsThem)
{
    std::vector<Row> rows;
    rows.push_back(Make("A", {Make("A1"), Make("A2")}));
    rows.push_back(Make("B", {Make("B1")}, false)); // a collapsed parent hides its shown child
    rows.push_back(Make("C"));
    rows.push_back(Make("D"));
    QXListCustomCtrl<std::vector<Row>> list(8, rows);
    dialog.AddDDX_Control(&list);

    Click(20); // before the first paint the row height is 0: nothing is hit
    Wheel(-1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Item().custom.scroll.y, 0);

    Paint();
    EXPECT_EQ(list.GetRowHeight(), 14); // twice the width of "W"
    // Rows end at 14, 28, 42, 56: the walk stops at the first row ending below the view.
    EXPECT_EQ(log, (Log{"A@14,0", "A1@28,0", "A2@42,0"}));
    EXPECT_EQ(Item().custom.scroll.height, 5 * 14);
    EXPECT_EQ(Item().custom.scroll.width, 20 + 100 / 4);
    EXPECT_EQ(Item().custom.scroll.lineStep, 14);

    log.clear();
    for (int16_t v : {0, 13, 14, 27, 60, 200})
        Click(v);
    Click(30, 855);
    EXPECT_EQ(log, (Log{"click A", "click A", "click A1", "click A1", "double A2"})); // nothing below
}

TEST_F(ListCustomCtrlTest, TheWheelScrollsOnceAndAShortListShowsFromTheTop)
{
    std::vector<Row> rows;
    for (char c = 'a'; c <= 'h'; ++c)
        rows.push_back(Make(std::string(1, c)));
    QXListCustomCtrl<std::vector<Row>> list(8, rows);
    dialog.AddDDX_Control(&list);
    Paint();
    log.clear();
    Wheel(-2); // down two lines: the forced position serves the refresh
    EXPECT_EQ(Item().custom.scroll.y, 28);
    EXPECT_EQ(log.front(), "b@0,0");
    Item().custom.scroll.y = 0; // the user scrolls back with the bar
    Paint();
    EXPECT_EQ(Item().custom.scroll.y, 0); // the forced position was used once only
    Wheel(5);
    EXPECT_EQ(Item().custom.scroll.y, 0); // never above the top

    std::vector<Row> few{Make("x"), Make("y")};
    QXListCustomCtrl<std::vector<Row>> shortList(8, few);
    dialog.AddDDX_Control(&shortList); // a different object under the id: ignored
    EXPECT_EQ(QXCustomCtrl::FindRegistered(D(), 8), &list);
}

TEST_F(ListCustomCtrlTest, ShortListsAlwaysStartAtTheTop)
{
    std::vector<Row> few{Make("x"), Make("y")};
    QXListCustomCtrl<std::vector<Row>> list(8, few);
    dialog.AddDDX_Control(&list);
    Item().custom.scroll.y = 40;
    Paint();
    EXPECT_EQ(Item().custom.scroll.y, 0);
    EXPECT_EQ(log, (Log{"x@14,0", "y@28,0"}));
}

TEST_F(ListCustomCtrlTest, ANewSelectionIsBroughtIntoViewOnce)
{
    std::vector<Row> rows;
    for (int i = 0; i < 12; ++i)
        rows.push_back(Make("r" + std::to_string(i)));
    QXListCustomCtrl<std::vector<Row>> list(8, rows);
    dialog.AddDDX_Control(&list);
    Paint();
    list.SetSelectedRow(&rows[9]); // its bottom edge at 140
    Paint();
    EXPECT_EQ(Item().custom.scroll.y, 140 - 25);
    Item().custom.scroll.y = 0; // the user scrolls away; the selection does not pull the view back
    Paint();
    EXPECT_EQ(Item().custom.scroll.y, 0);
    list.SetSelectedRow(&rows[10]);
    Paint();
    EXPECT_EQ(Item().custom.scroll.y, 154 - 25);
}
} // namespace
