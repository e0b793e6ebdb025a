/*
 * Tests QXCustomCtrl and its drawing context QXCustomCtrlDC against a recording dialog host.
 * Messages go through the static _CustomMacHandler, which finds the control registered for a
 * dialog and item. It then routes each message number to one or more handlers, or forwards clicks
 * to the dialog's DispatchEvent. MakeItem must create the host item before a control is attached,
 * so that the control has a view. The drawing tests read the host's draw log, one line per pad
 * call, to check offsets, pen restoring, paths, fonts, copies and icons.
 */
#include "DialogTestSupport.h"

#include "Desktop/DesktopViews.h"
#include "Desktop/Views.h"
#include "Dialogs/DrawPad.h"
#include "Framework/UI/QXCustomCtrl.h"
#include "Framework/UI/QXCustomCtrlDC.h"

#include <memory>

namespace
{
using namespace QXFC::QXUI;
using Log = std::vector<std::string>;

// Logs a label for each handler it receives and keeps the last mouse and key event. swallow makes
// OnEvent claim every event, and paint lets a test draw.
class RecordingCtrl : public QXCustomCtrl
{
public:
    explicit RecordingCtrl(int32_t id) : QXCustomCtrl(id, false) {}

    Log calls;
    bool swallow = false;
    SCustomCtrlMouseEvent lastMouse{};
    SCustomCtrlKeyEvent lastKey{};
    std::function<void(QXCustomCtrlDC&)> paint;

protected:
    // Returning true stops the message before any specific handler runs.
    bool OnEvent(SCustomCtrlGeneralEvent&) override { return swallow; }
    void OnPaint(QXCustomCtrlDC& dc) override
    {
        calls.push_back("paint");
        if (paint) paint(dc);
    }
    void OnAfterPaint() override { calls.push_back("after-paint"); }
    // Shared by all mouse handlers: logs the name and keeps the event for later checks.
    void Note(const char* name, const SCustomCtrlMouseEvent& e)
    {
        calls.push_back(name);
        lastMouse = e;
    }
    void OnMouseMoved(const SCustomCtrlMouseEvent& e) override { Note("moved", e); }
    void OnMouseDown(const SCustomCtrlMouseEvent& e) override { Note("down", e); }
    void OnMouseUp(const SCustomCtrlMouseEvent& e) override { Note("up", e); }
    void OnMouseClick(const SCustomCtrlMouseEvent& e) override { Note("click", e); }
    void OnMouseDblClick(const SCustomCtrlMouseEvent& e) override { Note("dblclick", e); }
    void OnMouseRDown(const SCustomCtrlMouseEvent& e) override { Note("rdown", e); }
    void OnMouseRUp(const SCustomCtrlMouseEvent& e) override { Note("rup", e); }
    void OnMouseRClick(const SCustomCtrlMouseEvent& e) override { Note("rclick", e); }
    void OnMouseRDblClick(const SCustomCtrlMouseEvent& e) override { Note("rdblclick", e); }
    void OnMouseMDown(const SCustomCtrlMouseEvent& e) override { Note("mdown", e); }
    void OnMouseMUp(const SCustomCtrlMouseEvent& e) override { Note("mup", e); }
    void OnMouseMClick(const SCustomCtrlMouseEvent& e) override { Note("mclick", e); }
    void OnMouseMDblClick(const SCustomCtrlMouseEvent& e) override { Note("mdblclick", e); }
    void OnMouseWheel(const SCustomCtrlMouseEvent& e, short a, short b) override
    {
        Note("wheel", e);
        // Logs the wheel's two values after its name, as "a,b".
        calls.push_back(std::to_string(a) + "," + std::to_string(b));
    }
    void OnMouseEnter(const SCustomCtrlMouseEvent& e) override { Note("enter", e); }
    void OnMouseLeave(const SCustomCtrlMouseEvent& e) override { Note("leave", e); }
    void OnKeyDown(const SCustomCtrlKeyEvent& k) override
    {
        calls.push_back("keydown");
        lastKey = k;
    }
    void OnKeyUp(const SCustomCtrlKeyEvent& k) override
    {
        calls.push_back("keyup");
        lastKey = k;
    }
};

// A control that keeps the default click handlers.
class PlainCtrl : public QXCustomCtrl
{
public:
    explicit PlainCtrl(int32_t id) : QXCustomCtrl(id, false) {}

protected:
    void OnPaint(QXCustomCtrlDC&) override {}
};

class CustomCtrlTest : public DialogTest
{
protected:
    // Each test starts with a created dialog and an empty draw log, so the log holds only what the
    // test draws.
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(dialog.CreateDialog(TXString("Custom"), TXString("OK"), TXString("Cancel"), false));
        Dialogs().ClearDrawLog();
    }
    int32_t D() { return dialog.GetDialogID(); }
    // A custom item placed at (left 10, top 20), 100 wide and 50 high.
    StandIn::DialogItem& MakeItem(int32_t id, ViewRect frame = {20, 10, 70, 110})
    {
        // The item is created at 100 by 50, and its frame is then set on the host's record, which
        // the control reads back.
        HX_CreateCustomControl(cbp(), D(), id, 100, 50);
        StandIn::DialogItem* item = Dialogs().FindItem(D(), id);
        item->custom.frame = frame;
        return *item;
    }
    void Send(int32_t id, int32_t message, void* data1)
    {
        // Enters through the static entry point with the fixture's dialog and the given item.
        QXCustomCtrl::_CustomMacHandler(message, data1, nullptr, D(), id);
    }

    RecordingDialog dialog;
};

TEST_F(CustomCtrlTest, EveryMessageReachesItsHandlers)
{
    MakeItem(8);
    RecordingCtrl ctrl(8);
    ctrl.AttachControl(D());
    // Position 6 across and 4 down; the wheel cases log these as "6,4", horizontal value first.
    SCustomCtrlMouseRecord mouse{};
    mouse.localV = 4;
    mouse.localH = 6;
    SCustomCtrlKeyRecord key{};
    // Key code 36 becomes the Return key, as checked below.
    key.keyCode = 36;
    const struct
    {
        int32_t message;
        Log handlers;
    } cases[] = {
        {100, {"wheel", "6,4"}},  {101, {"enter"}},   {102, {"leave"}},  {812, {"down", "click"}},
        {813, {"moved"}},         {814, {"keydown"}}, {850, {"up"}},     {851, {"wheel", "6,4"}},
        {852, {"down", "click"}}, {853, {}},          {854, {"click"}},  {855, {"dblclick"}},
        {856, {"rdown"}},         {857, {"rup"}},     {858, {"rclick"}}, {859, {"rdblclick"}},
        {860, {"mdown"}},         {861, {"mup"}},     {862, {"mclick"}}, {863, {"mdblclick"}},
        {864, {"moved"}},         {914, {"keyup"}},   {999, {}},
    };
    // Some numbers reach two handlers, such as 812 and 852, which run down and then click; 853 and
    // 999 reach none. The calls are cleared before each send, so each row sees only its own
    // message.
    for (const auto& c : cases)
    {
        ctrl.calls.clear();
        const bool isKey = c.message == 814 || c.message == 914;
        // Only 814 and 914 take a key record; every other message gets the mouse record.
        Send(8, c.message, isKey ? static_cast<void*>(&key) : static_cast<void*>(&mouse));
        EXPECT_EQ(ctrl.calls, c.handlers) << c.message;
    }
    // The wheel's event has no position: its two values are the record's.
    Send(8, 100, &mouse);
    EXPECT_EQ(ctrl.lastMouse.x, 0);
    // lastKey still holds the record from the 814 and 914 sends.
    EXPECT_EQ(ctrl.lastKey.key, eCustomCtrlKeyReturn);
    // An OnEvent that answers true suppresses every handler, painting included.
    ctrl.swallow = true;
    ctrl.calls.clear();
    for (int32_t message : {811, 812, 814, 100})
        Send(8, message, &mouse);
    // Refreshing would paint, but the swallowing OnEvent stops that too.
    HX_RefreshItem(cbp(), D(), 8);
    EXPECT_TRUE(ctrl.calls.empty());
}

TEST_F(CustomCtrlTest, ModifierBitsAndPosition)
{
    MakeItem(8);
    RecordingCtrl ctrl(8);
    ctrl.AttachControl(D());
    const struct
    {
        uint16_t modifiers;
        bool shift, command, option;
    } cases[] = {{0x0A00, true, false, true},
                 {0x0100, false, true, false},
                 {0, false, false, false},
                 {0x0B00, true, true, true}};
    // 0x0100 alone gives command, 0x0A00 gives shift and option, and 0x0B00 gives all three. x
    // comes from localH and y from localV.
    for (const auto& c : cases)
    {
        SCustomCtrlMouseRecord mouse{};
        mouse.localV = 7;
        mouse.localH = -3;
        mouse.modifiers = c.modifiers;
        Send(8, 854, &mouse);
        EXPECT_EQ(ctrl.lastMouse.shift, c.shift) << c.modifiers;
        EXPECT_EQ(ctrl.lastMouse.command, c.command) << c.modifiers;
        EXPECT_EQ(ctrl.lastMouse.option, c.option) << c.modifiers;
        EXPECT_EQ(ctrl.lastMouse.x, -3);
        EXPECT_EQ(ctrl.lastMouse.y, 7);
    }
}

TEST(CustomCtrlKeys, PlatformCodesMapToKeys)
{
    const struct
    {
        int16_t code;
        int32_t key;
    } cases[] = {{56, 1},   {59, 2},   {58, 3},   {49, 4},   {36, 5},   {53, 6},   {51, 8},   {115, 10},
                 {119, 11}, {116, 12}, {121, 13}, {48, 14},  {123, 15}, {124, 16}, {126, 17}, {125, 18},
                 {122, 19}, {120, 20}, {99, 21},  {118, 22}, {96, 23},  {97, 24},  {98, 25},  {100, 26},
                 {101, 27}, {109, 28}, {103, 29}, {111, 30}, {117, 0},  {0, 0},    {-1, 0}};
    // Codes without a key, here 117, 0 and -1, map to 0.
    for (const auto& c : cases)
        EXPECT_EQ(CustomCtrlKeyOf(c.code), c.key) << c.code;
}

TEST_F(CustomCtrlTest, ClicksAreForwardedToTheDialogWithTheNegatedIdForDoubleClicks)
{
    MakeItem(8);
    PlainCtrl ctrl(8);
    Send(0, 0, nullptr); // nothing registered: ignored
    dialog.AddDDX_Control(&ctrl);
    // The setup event goes straight to the dialog's handler after the control is added. Its code
    // is passed through a temporary int that lives until the call returns.
    QXDialog::DialogEventHandler(D(), *std::make_unique<int32_t>(kDialogSetupEvent), nullptr, &dialog);
    std::vector<std::tuple<int32_t, int32_t, bool, int32_t>> seen;
    dialog.onDispatch = [&](int32_t id, QXDialogEventArgs& args)
    { seen.emplace_back(id, args.GetEventData(), args.ItemHitWasNegative(), args.GetCustomCtrlEventPosX()); };
    SCustomCtrlMouseRecord mouse{};
    mouse.localH = -2; // widened without sign
    mouse.localV = 5;
    for (int32_t message : {812, 855, 858, 859, 862, 863})
        Send(8, message, &mouse);
    using T = std::tuple<int32_t, int32_t, bool, int32_t>;
    // 812 runs down and then click, which gives event data -1 and then 0. Single right and middle
    // clicks give 1 and 2, and the three double clicks give 10, 11 and 20 with the negated-id
    // flag. localH -2 read as an unsigned 16-bit value is 65536 - 2 = 65534.
    EXPECT_EQ(seen, (std::vector<T>{{8, -1, false, 65534},
                                    {8, 0, false, 65534},
                                    {8, 10, true, 65534},
                                    {8, 1, false, 65534},
                                    {8, 11, true, 65534},
                                    {8, 2, false, 65534},
                                    {8, 20, true, 65534}}));
}

TEST_F(CustomCtrlTest, TheRegistryHoldsOnlyLiveControlsAndTheNewestAttach)
{
    MakeItem(8);
    {
        // The older control lives on the heap so it can be destroyed while the newer one lives.
        auto first = std::make_unique<RecordingCtrl>(8);
        first->AttachControl(D());
        RecordingCtrl second(8);
        second.AttachControl(D());
        EXPECT_EQ(QXCustomCtrl::FindRegistered(D(), 8), &second); // the newer attach replaced the older
        first.reset();                                            // and the older one's end leaves it there
        EXPECT_EQ(QXCustomCtrl::FindRegistered(D(), 8), &second);
        // Only the newer control logs the click, even with a null record.
        Send(8, 854, nullptr);
        EXPECT_EQ(second.calls, Log{"click"});
    }
    // No message reaches a destroyed control.
    EXPECT_EQ(QXCustomCtrl::FindRegistered(D(), 8), nullptr);
    // The host still reports the message as sent, though no control receives it.
    EXPECT_TRUE(Dialogs().SendCustomMessage(D(), 8, 854, nullptr));
}

TEST_F(CustomCtrlTest, AttachingStoresTheViewRectangleTopDownAndPaintReReadsIt)
{
    StandIn::DialogItem& item = MakeItem(8);
    RecordingCtrl ctrl(8);
    ctrl.AttachControl(D());
    ASSERT_NE(ctrl.GetOSControlHandle(), nullptr);
    // The parent handle is the window that holds the control's view.
    EXPECT_EQ(ctrl.GetOSParentHandle(),
              Desktop::GetViewWindow(static_cast<Desktop::ViewRef>(ctrl.GetOSControlHandle())));
    EXPECT_EQ(ctrl.GetControlRect(), (ViewRect{20, 10, 70, 110}));
    // Height is bottom minus top: 70 - 20 = 50.
    EXPECT_EQ(ctrl.GetControlHeight(), 50);

    item.custom.frame = {30, 40, 90, 240};
    ctrl.paint = [](QXCustomCtrlDC& dc)
    {
        // The context's offsets are the new frame's left, 40, and top, 30, so painting is relative
        // to the control.
        EXPECT_EQ(dc.GetXOffset(), 40);
        EXPECT_EQ(dc.GetYOffset(), 30);
        dc.DrawLine({0, 0}, {5, 5});
    };
    ctrl.Refresh();
    EXPECT_EQ(ctrl.calls, (Log{"paint", "after-paint"}));
    EXPECT_EQ(ctrl.GetControlRect(), (ViewRect{30, 40, 90, 240}));
    // The paint area is the frame moved to the origin: 90 - 30 = 60 high and 240 - 40 = 200 wide.
    EXPECT_EQ(ctrl.GetPaintArea(), (ViewRect{0, 0, 60, 200}));
    // The line from (0,0) to (5,5) lands at 40,30 to 45,35 after the offsets; the pen line is the
    // context's default pen, set when it attaches.
    EXPECT_EQ(Dialogs().DrawLog(),
              (Log{"pad1 attach 0 30 40 90 240", "pad1 pen 1 65535,65535,65535 0,0,0 2 -1", "pad1 move 40 30",
                   "pad1 line 45 35"}));
}

TEST_F(CustomCtrlTest, WithoutAViewTheRectangleIsZeroAndWithoutADialogNothingScrolls)
{
    RecordingCtrl ctrl(9); // no such item: the host answers no view
    ctrl.AttachControl(D());
    EXPECT_EQ(ctrl.GetOSControlHandle(), nullptr);
    EXPECT_EQ(ctrl.GetOSParentHandle(), nullptr);
    EXPECT_EQ(ctrl.GetControlRect(), (ViewRect{0, 0, 0, 0}));
    RecordingCtrl loose(10);
    // This control was never attached, so the scroll calls have no dialog and x keeps its -1.
    loose.UpdateScrollArea(1, 2, 3, 4, 5, true, true, true);
    int x = -1, y = -1;
    loose.GetScrollArea(x, y);
    EXPECT_EQ(x, -1);
}

TEST_F(CustomCtrlTest, ScrollAreaGoesToTheHostAndComesBack)
{
    StandIn::DialogItem& item = MakeItem(8);
    RecordingCtrl ctrl(8);
    ctrl.AttachControl(D());
    // The host stores the height 400 and the line step 12, and GetScrollArea reads back the third
    // and fourth arguments, 5 and 60.
    ctrl.UpdateScrollArea(300, 400, 5, 60, 12, true, false, true);
    EXPECT_EQ(item.custom.scroll.height, 400);
    EXPECT_EQ(item.custom.scroll.lineStep, 12);
    int x = 0, y = 0;
    ctrl.GetScrollArea(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 60);
}

// ---- The drawing context ----

class DrawContextTest : public CustomCtrlTest
{
};

TEST(CustomCtrlValues, PenBrushAndFontDefaults)
{
    QXCustomCtrlPen pen;
    EXPECT_EQ(pen.GetSize(), 1);
    EXPECT_EQ(pen.GetColor(), (RGBColor{65535, 65535, 65535}));
    EXPECT_EQ(QXCustomCtrlBrush().GetColor(), (RGBColor{0, 0, 0}));
    // Eight-bit channels widen by a factor of 257: 255 gives 65535 and 128 gives 32896.
    EXPECT_EQ(QXCustomCtrlPen(255, 0, 128).GetColor(), (RGBColor{65535, 0, 32896}));
    QXCustomCtrlFont font;
    EXPECT_EQ(font.GetFontName(), TXString("Arial"));
    EXPECT_EQ(font.GetFontSize(), 12u);
    font.SetStyle(true, false, true, true, true);
    font.SetStyle(false, true, false);
    EXPECT_TRUE(font.GetOutline()); // the three-flag form leaves outline and shadow
    EXPECT_TRUE(font.GetItalic());
}

TEST_F(DrawContextTest, OffsetsPenRestoreAndTexts)
{
    SCustomCtrlPaintRecord record{{0, 0, 50, 100}, nullptr};
    // The offsets are x 10 and y 20, added to every coordinate drawn.
    QXCustomCtrlDC dc(0, &record, 10, 20);
    ASSERT_TRUE(dc.HasPad());
    dc.SelectBrush(QXCustomCtrlBrush(0, 0, 255));
    dc.DrawLine({0, 0}, {5, 5});
    dc.FillRect({1, 2, 3, 4});
    dc.DrawString({0, 0}, TXString("Hi"), 255, 0, 0);
    dc.DrawRect({0, 0, 10, 10});
    EXPECT_EQ(dc.GetStringWidth(TXString("abc")), 3 * StandIn::RecordingDrawPad::kCharWidth);
    // FillRect {1,2,3,4} lands at 21 12 23 14, with top and bottom raised by 20 and left and right
    // by 10, and the pen briefly takes the brush colour. The red text pen and each temporary pen
    // are restored right after use, which is why pen lines follow each fill and string.
    EXPECT_EQ(Dialogs().DrawLog(), (Log{
                                       "pad1 attach 0 0 0 50 100",
                                       "pad1 pen 1 65535,65535,65535 0,0,65535 2 -1",
                                       "pad1 move 10 20",
                                       "pad1 line 15 25",
                                       "pad1 pen 1 0,0,65535 0,0,65535 2 -1",
                                       "pad1 fill 21 12 23 14",
                                       "pad1 pen 1 65535,65535,65535 0,0,65535 2 -1",
                                       "pad1 pen 1 65535,0,0 0,0,65535 1 -1",
                                       "pad1 move 10 20",
                                       "pad1 text Hi",
                                       "pad1 pen 1 65535,65535,65535 0,0,65535 1 -1",
                                       "pad1 pen 1 65535,65535,65535 0,0,65535 2 -1",
                                       "pad1 frame 20 10 30 20",
                                   }));
}

TEST_F(DrawContextTest, PathsDrawSegmentsAndFillAfterTheLines)
{
    // A context given only a size draws on a pad of its own.
    QXCustomCtrlDC dc(40, 30);
    ASSERT_TRUE(dc.HasPad());
    Dialogs().ClearDrawLog();
    dc.PathBegin();
    dc.PathMoveTo(0, 0);
    dc.PathLineTo(10, 0);
    dc.PathMoveTo(20, 20);
    dc.PathLineTo(30, 20);
    dc.PathEndDraw();
    Log lines;
    for (const std::string& l : Dialogs().DrawLog())
        if (l.find(" line ") != std::string::npos || l.find(" move ") != std::string::npos)
            lines.push_back(l);
    EXPECT_EQ(lines, (Log{"pad1 move 0 0", "pad1 line 10 0", "pad1 move 20 20", "pad1 line 30 20"}));

    Dialogs().ClearDrawLog();
    dc.PathEndDrawAndFill(); // the path is kept: drawn again, then filled
    const Log& log = Dialogs().DrawLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "pad1 polygon");
    const auto fill = std::find(log.begin(), log.end(), "pad1 fill-polygon");
    const auto lastLine = std::find(log.rbegin(), log.rend(), "pad1 line 30 20");
    ASSERT_NE(fill, log.end());
    // The fill must come after the last line is redrawn, and the pen ends back at its default.
    EXPECT_LT(lastLine.base() - log.begin(), fill - log.begin());
    EXPECT_EQ(log.back(), "pad1 pen 1 65535,65535,65535 0,0,0 2 -1");
}

TEST_F(DrawContextTest, TheFontRecordCarriesFaceSizeAndStyleBits)
{
    QXCustomCtrlDC dc(40, 30);
    Dialogs().ClearDrawLog();
    QXCustomCtrlFont font(TXString(std::string(80, 'F').c_str()), 14, true, true, false, true, false);
    font.SetRotation(90);
    dc.SelectFont(font);
    EXPECT_EQ(Dialogs().DrawLog(),
              (Log{"pad1 font " + std::string(63, 'F') + " 14 11", "pad1 rotation 90 0"}));
    const QXCustomCtrlFont back = dc.GetSelectedFont();
    EXPECT_TRUE(back.GetBold());
    EXPECT_TRUE(back.GetItalic());
    EXPECT_FALSE(back.GetOutline());
    EXPECT_EQ(back.GetFontSize(), 14u);
    EXPECT_EQ(back.GetRotation(), 90);
}

TEST_F(DrawContextTest, BitBltOffscreenAndInertContexts)
{
    SCustomCtrlPaintRecord record{{0, 0, 50, 100}, nullptr};
    QXCustomCtrlDC screen(0, &record, 10, 20);
    QXCustomCtrlDC offscreen(100, 50);
    QXCustomCtrlDC refused(0, 0); // an empty surface is refused: inert
    EXPECT_FALSE(refused.HasPad());
    QXCustomCtrlDC copy(screen); // a copy is inert
    EXPECT_FALSE(copy.HasPad());
    Dialogs().ClearDrawLog();
    // Copying from the refused context and drawing on the copy both leave the log empty.
    screen.BitBlt({0, 0, 50, 100}, refused, ViewPt{0, 0}, Quadrix::eDrawPadTransferCopy);
    copy.DrawLine({0, 0}, {1, 1});
    EXPECT_TRUE(Dialogs().DrawLog().empty());
    screen.BitBlt({0, 0, 50, 100}, offscreen, ViewPt{5, 7}, Quadrix::eDrawPadTransferCopy);
    // The source rectangle starts at point (5,7) and takes the destination's 50 by 100 size. The
    // destination gets the screen context's offsets, which gives 20 10 70 110.
    EXPECT_EQ(Dialogs().DrawLog(), (Log{"pad2 copy 5 7 55 107 to pad1 20 10 70 110 mode 0"}));
}

TEST_F(DrawContextTest, IconsAreDrawnWithYCountedUpwards)
{
    QXCustomCtrlDC dc(100, 50);
    StandIn::StandInIcon icon(16, 12, true), blank(16, 12, false);
    // A blank icon and a null pointer draw nothing on the port.
    dc.DrawIcon({10, 20}, &blank);
    dc.DrawIcon({10, 20}, nullptr);
    auto port = static_cast<Desktop::PortRef>(dc.GetOSDevice());
    EXPECT_TRUE(StandIn::DesktopViews::PortLog(port).empty());
    dc.DrawIcon({10, 20}, &icon);
    // For point {10,20} on a context 50 high, the icon's upward-counted y is 50 - 10 - 12 = 28 and
    // its x is 20; drawing is clipped to the whole context.
    EXPECT_EQ(StandIn::DesktopViews::PortLog(port), (Log{"clip 0 0 100 50", "image 20 28 16 12"}));
}
} // namespace
