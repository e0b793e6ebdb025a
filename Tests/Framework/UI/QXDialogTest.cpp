/*
 * Exercises QXDialog's event routing, its control registry, tab panes, event arguments, scripted
 * runs of whole layouts, alerts and the mouse events of custom-drawn controls. Send feeds an event
 * through the static DialogEventHandler as the host would and returns the item afterwards, because
 * handlers report closing or staying open by rewriting that item. RoutingTest holds a dialog
 * already past set-up, with its log cleared, so each test sees only the entries its own events
 * add. Later tests run complete layouts through RunDialogLayout, answered by queued dialog scripts
 * and alert answers.
 */
#include "DialogTestSupport.h"

#include "Desktop/DesktopWindows.h"
#include "Framework/UI/QXCustomCtrl.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace
{
using namespace QXFC::QXUI;
using Log = std::vector<std::string>;

// Drives the routing directly, as the host's loop would.
int32_t Send(QXDialog& dialog, int32_t item, void* data = nullptr)
{
    QXDialog::DialogEventHandler(dialog.GetDialogID(), item, data, &dialog);
    return item;
}

class RoutingTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(dialog.CreateDialog(TXString("Routing"), TXString("OK"), TXString("Cancel"), false));
        // Set-up must come first because events are ignored before it, and the log is cleared
        // afterwards so set-up's own entries don't lead every expectation.
        Send(dialog, kDialogSetupEvent);
        dialog.log.clear();
    }
    RecordingDialog dialog;
};

TEST_F(RoutingTest, OKReadsTheVariablesBeforeItsHookAndCancelDoesNot)
{
    // OK first copies the controls into the dialog's variables, then runs the OK hook, leaving the
    // item as kDialogOKItem so the dialog closes; Cancel runs only its hook.
    EXPECT_EQ(Send(dialog, kDialogOKItem), kDialogOKItem);
    EXPECT_EQ(dialog.log, (Log{"update-to-variables", "ok"}));
    dialog.log.clear();
    EXPECT_EQ(Send(dialog, kDialogCancelItem), kDialogCancelItem);
    EXPECT_EQ(dialog.log, (Log{"cancel"}));
}

TEST_F(RoutingTest, OKHookThatDoesNotCallTheBaseKeepsTheDialogOpen)
{
    dialog.callBaseOnOK = false;
    // With callBaseOnOK false the hook skips the base handler, which leaves the item 0, and 0
    // means the dialog stays open.
    EXPECT_EQ(Send(dialog, kDialogOKItem), 0);
    // SetDialogClose closes it from any hook while an event is handled, and does nothing outside one.
    dialog.onDispatch = [this](int32_t, QXDialogEventArgs&) { dialog.SetDialogClose(true); };
    // The close request made inside the dispatch hook turns control event 5 into kDialogOKItem.
    EXPECT_EQ(Send(dialog, 5), kDialogOKItem);
    dialog.SetDialogClose(false);
}

TEST_F(RoutingTest, ControlEventsAreDispatchedUnderTheirAbsoluteIdWithTheNegativeFlag)
{
    // The typed lookup creates the check-button wrapper for id 5, which is why a "control 5" entry
    // appears in the log.
    auto* check = dialog.GetCheckButtonCtrlByID(5);
    ASSERT_NE(check, nullptr);
    Send(dialog, 5);
    Send(dialog, -5);
    Send(dialog, 7); // a control the dialog has no wrapper for
    // Each event runs update-to-variables, the wrapper, the dispatch hook and update-ui, in that
    // order. -5 reaches the same wrapper and hook as 5 but with the negative flag set. Id 7 has no
    // wrapper, so it skips the control step but is still dispatched.
    EXPECT_EQ(dialog.log, (Log{"update-to-variables", "control 5", "dispatch 5", "update-ui",
                               "update-to-variables", "control 5", "dispatch 5 negative", "update-ui",
                               "update-to-variables", "dispatch 7", "update-ui"}));
}

TEST_F(RoutingTest, OKAndCancelNeverReachDispatchAndEventsOutsideSetUpAreIgnored)
{
    Send(dialog, kDialogOKItem);
    Send(dialog, kDialogCancelItem);
    // Neither OK nor Cancel produces a dispatch entry, whatever else they log.
    for (const auto& entry : dialog.log)
        EXPECT_EQ(entry.find("dispatch"), std::string::npos) << entry;

    Send(dialog, kDialogSetdownEvent);
    // Set-down clears the set-up flag, and after it control event 5 logs nothing.
    EXPECT_FALSE(dialog.IsSetUpDone());
    dialog.log.clear();
    Send(dialog, 5);
    EXPECT_TRUE(dialog.log.empty());
    // An event of another layout is not this dialog's.
    int32_t item = 5;
    QXDialog::DialogEventHandler(dialog.GetDialogID() + 1, item, nullptr, &dialog);
    // A null dialog pointer is ignored as well.
    QXDialog::DialogEventHandler(dialog.GetDialogID(), item, nullptr, nullptr);
    EXPECT_TRUE(dialog.log.empty());

    // A dialog whose set-up has not come yet ignores control events too.
    RecordingDialog fresh;
    ASSERT_TRUE(fresh.CreateDialog(TXString("Fresh"), TXString("OK"), TXString("Cancel"), false));
    // The item comes back unchanged for both the positive and the negated id.
    EXPECT_EQ(Send(fresh, 5), 5);
    EXPECT_EQ(Send(fresh, -5), -5);
    EXPECT_TRUE(fresh.log.empty());
}

TEST_F(RoutingTest, FirstRegistrationOfAnIdStays)
{
    QXCheckButtonCtrl first(9);
    QXRadioButtonCtrl second(9);
    // Both wrappers claim id 9, and the second AddControl does not replace the first.
    dialog.AddControl(&first, false);
    dialog.AddControl(&second, false);
    EXPECT_EQ(dialog.GetControl(9), &first);
    // The check-button lookup returns the first wrapper because it was registered as that class.
    EXPECT_EQ(dialog.GetCheckButtonCtrByID(9), &first);
    EXPECT_EQ(dialog.GetRadioButtonCtrlByID(9), nullptr); // registered as another class
    // A typed lookup of a new id makes an owned wrapper once, then finds it again.
    QXEditTextCtrl* edit = dialog.GetEditTextCtrlByID(10);
    // The new wrapper is bound to the dialog as its owner.
    EXPECT_EQ(edit->GetOwnerDialog(), &dialog);
    EXPECT_EQ(dialog.GetEditTextCtrlByID(10), edit);
}

class Pane : public QXTabPaneCtrl
{
public:
    // A tab pane that writes each hook it receives into the dialog's log, so its entries
    // interleave with the dialog's own, and answers CanEnableOK with a fixed value.
    Pane(int32_t id, Log& log, bool canEnableOK) : QXTabPaneCtrl(id), fLog(log), fCanEnableOK(canEnableOK) {}
    bool CanEnableOK() override
    {
        fLog.push_back("can-enable " + std::to_string(GetControlID()));
        return fCanEnableOK;
    }
    void OnUpdateUI() override { fLog.push_back("pane-update " + std::to_string(GetControlID())); }
    void DispatchEvent(int32_t id, QXDialogEventArgs&) override
    {
        fLog.push_back("pane " + std::to_string(GetControlID()) + " dispatch " + std::to_string(id));
    }

private:
    Log& fLog;
    bool fCanEnableOK;
};

TEST_F(RoutingTest, TabPanesDecideTheOKButton)
{
    // Without panes the framework never touches OK.
    Send(dialog, 5);
    // enableDefaultCalls counts the dialog's requests to enable or disable the default button;
    // none are made when there are no panes.
    EXPECT_EQ(dialog.enableDefaultCalls, 0);

    const int32_t layout = dialog.GetDialogID();
    HX_CreateGroupBox(cbp(), layout, 20, reinterpret_cast<const unsigned char*>("\0"), 0);
    // Pane 20 refuses OK and pane 21 allows it, registered in that order.
    Pane blocking(20, dialog.log, false), later(21, dialog.log, true);
    dialog.AddTabPaneControl(&blocking);
    dialog.AddTabPaneControl(&later);
    dialog.log.clear();
    Send(dialog, 5);
    // The dialog's dispatch comes first, then each pane's in order of registration. After
    // update-ui every pane gets OnUpdateUI, but CanEnableOK is asked only until one pane refuses,
    // so pane 21 is never asked and the refusal disables OK.
    EXPECT_EQ(dialog.log,
              (Log{"update-to-variables", "dispatch 5", "pane 20 dispatch 5", "pane 21 dispatch 5",
                   "update-ui", "pane-update 20", "can-enable 20", "pane-update 21", "disable-ok"}));
    // The host's own OK item ends up disabled.
    EXPECT_FALSE(host.Dialogs().FindItem(layout, kDialogOKItem)->enabled);
    // Panes see only events of ids 3 and above.
    dialog.log.clear();
    Send(dialog, kDialogCancelItem);
    EXPECT_EQ(dialog.log, (Log{"cancel"}));
}

TEST_F(DialogTest, EventArgsWithoutDataAnswerDefaults)
{
    // Without event data every query answers zero or false.
    const QXDialogEventArgs none(1, 5, nullptr, false);
    EXPECT_EQ(none.GetEventData(), 0);
    EXPECT_FALSE(none.IsCustomCtrlMouseDown());
    EXPECT_FALSE(none.IsCustomCtrlClickEvent());
    EXPECT_FALSE(none.IsCustomCtrlRightClickEvent());
    EXPECT_FALSE(none.IsCustomCtrlMiddleDoubleClickEvent());
    EXPECT_FALSE(none.IsPullDownNotification());
    EXPECT_EQ(none.GetCustomCtrlEventPosX(), 0);
    EXPECT_EQ(none.GetCustomCtrlEventPosY(), 0);

    SDialogEventRecord record{kCustomCtrlRightDoubleClick, 12, 34};
    // With the fourth argument true, IsListBrowserDoubleClickEvent answers true as well.
    const QXDialogEventArgs click(1, 5, &record, true);
    EXPECT_TRUE(click.IsCustomCtrlRightDoubleClickEvent());
    EXPECT_FALSE(click.IsCustomCtrlRightClickEvent());
    EXPECT_EQ(click.GetCustomCtrlEventPosX(), 12);
    EXPECT_EQ(click.GetCustomCtrlEventPosY(), 34);
    EXPECT_TRUE(click.IsListBrowserDoubleClickEvent());

    uint32_t row = 77, column = 88;
    EXPECT_EQ(none.GetListBrowserEvent(row, column), 0); // the host knows no such item
    // The failed query leaves its row output as it was.
    EXPECT_EQ(row, 77u);
}

// ---- A small dialog built in code, run by a script ----

class SmallDialog : public RecordingDialog
{
public:
    QXStaticTextCtrl label{4};
    QXEditTextCtrl name{5};
    QXCheckButtonCtrl locked{6};
    // Values the dispatch hook read back; a seenChoice of -1 means no choice was seen.
    TXString seenName;
    bool seenLocked = false;
    short seenChoice = -1;

    // build replaces layout creation with Build. onDispatch copies the edited name, the check
    // state and the pull-down choice as each arrives, so the test can see what the scripted steps
    // delivered.
    SmallDialog()
    {
        build = [](RecordingDialog& d) { return static_cast<SmallDialog&>(d).Build(); };
        onDispatch = [this](int32_t id, QXDialogEventArgs&)
        {
            if (id == 5) name.GetText255(seenName);
            if (id == 6) seenLocked = locked.GetState();
            if (id == 7) HX_GetSelectedChoiceIndex(gCBP, GetDialogID(), 7, &seenChoice);
        };
    }

private:
    // Creates the dialog, its three wrapped controls and pull-down 7, which has no wrapper and is
    // read only through the host. The label opens the first group, the name sits to its right and
    // the check box sits below the label.
    bool Build()
    {
        if (!CreateDialog(TXString("Small"), TXString("OK"), TXString("Cancel"), false)) return false;
        label.CreateControl(this, TXString("Name:"), 10);
        name.CreateControl(this, TXString("start"), 20, 1);
        locked.CreateControl(this, TXString("Locked"));
        HX_CreatePullDownMenu(gCBP, GetDialogID(), 7, 12);
        for (const char* choice : {"\x04Left", "\x05Right"})
            HX_AddChoice(gCBP, GetDialogID(), 7, reinterpret_cast<const unsigned char*>(choice), -1);
        AddFirstGroupControl(&label);
        AddRightControl(&label, &name, 0, 0);
        AddBelowControl(&label, &locked, 0, 0);
        return true;
    }
};

TEST_F(DialogTest, ScriptedValuesReachTheHandlersOfADialogBuiltInCode)
{
    SmallDialog dialog;
    Dialogs().QueueScript(
        StandIn::DialogScript("Small").SetText(5, "Door").SetValue(6, 1).Choose(7, "Right").OK());
    // The script sets the name, ticks the box, picks the second choice and presses OK; the run
    // returns 1 for OK.
    EXPECT_EQ(dialog.RunDialogLayout(TXString("help.small")), 1);
    EXPECT_EQ(dialog.seenName, TXString("Door"));
    EXPECT_TRUE(dialog.seenLocked);
    // "Right" is the second choice added, so its index is 1.
    EXPECT_EQ(dialog.seenChoice, 1);
    EXPECT_EQ(dialog.log.front(), "content");
    EXPECT_EQ(dialog.GetControl(6), &dialog.locked);
    // The check box is placed relative to the label, so its anchor is the label's id, 4.
    EXPECT_EQ(Dialogs().Find(dialog.GetDialogID())->Find(6)->placement.anchor, 4);

    // Running again builds a new layout; Cancel gives 2.
    Dialogs().QueueScript(StandIn::DialogScript("Small").Cancel());
    EXPECT_EQ(dialog.RunDialogLayout(TXString()), 2);
}

TEST_F(DialogTest, AScriptThatNeverClosesTheDialogFailsCleanly)
{
    SmallDialog dialog;
    Dialogs().QueueScript(StandIn::DialogScript().SetValue(6, 1));
    // The script ends without OK or Cancel, so the run returns 0 and the host records one failure.
    EXPECT_EQ(dialog.RunDialogLayout(TXString()), 0);
    EXPECT_FALSE(dialog.IsSetUpDone()); // set-down came all the same
    EXPECT_EQ(Dialogs().TakeFailures().size(), 1u);
}

TEST_F(DialogTest, LayoutsThatCannotBeBuiltAreNotRun)
{
    RecordingDialog fromMissingResource;
    fromMissingResource.build = [](RecordingDialog& d) { return d.CreateDialogLayoutFromRsrc(31999); };
    // Resource 31999 was never added, so building fails and the run returns 0.
    EXPECT_EQ(fromMissingResource.RunDialogLayout(TXString()), 0);

    // Without the host's layout routine no layout can be created, and the empty log shows that no
    // hook ran at all.
    host.Routines().Remove<HXRow_CreateLayout>();
    RecordingDialog withoutHost;
    EXPECT_EQ(withoutHost.RunDialogLayout(TXString()), 0);
    EXPECT_TRUE(withoutHost.log.empty());
}

TEST_F(DialogTest, LayoutResourceDialogAndDialogRequests)
{
    // Resource 2400 describes a single edit-integer field, id 4, starting at 12.
    Dialogs().AddLayoutResource(2400, nlohmann::json::parse(R"({ "title": "From Resource", "items": [
            { "id": 4, "kind": "edit-integer", "text": "12", "first": true } ] })"));
    RecordingDialog dialog;
    dialog.build = [](RecordingDialog& d) { return d.CreateDialogLayoutFromRsrc(2400); };
    dialog.onDispatch = [&dialog](int32_t id, QXDialogEventArgs&)
    {
        dialog.SetDialogTitle(TXString("Renamed"));
        dialog.UpdateContextualHelpID(TXString("help.renamed"));
        // The title and help changes are made inside the dispatch hook, and at that point the
        // field already reads the scripted 42.
        dialog.log.push_back("value " + std::to_string(dialog.GetEditIntegerCtrlByID(id)->GetEditInteger()));
    };
    Dialogs().QueueScript(StandIn::DialogScript("From Resource").SetText(4, "42").OK());
    EXPECT_EQ(dialog.RunDialogLayout(TXString()), 1);
    EXPECT_NE(std::find(dialog.log.begin(), dialog.log.end(), "value 42"), dialog.log.end());
    // The new title lasts beyond the run, and the help id reaches the host's layout record.
    EXPECT_EQ(dialog.GetDialogTitle(), TXString("Renamed"));
    EXPECT_EQ(Dialogs().Find(dialog.GetDialogID())->contextualHelpID, "help.renamed");
}

TEST_F(DialogTest, AlertsMapTheirButtons)
{
    QXDialog::AlertCritical(TXString("Broken"), TXString("Advice"));
    QXDialog::AlertInform(TXString("Note"), TXString(), true);
    struct Case
    {
        EDialogButton defaultButton;
        int16_t hostAnswer;
        EDialogButton expected;
    };
    // Host answers 1, 0, 2 and 3 map to OK, Cancel, Custom 1 and Custom 2, and any other answer
    // maps to None. When an answer is queued, the default button plays no part.
    const Case cases[] = {{eDialogButtonOK, 1, eDialogButtonOK},
                          {eDialogButtonCustom1, 0, eDialogButtonCancel},
                          {eDialogButtonCustom2, 2, eDialogButtonCustom1},
                          {eDialogButtonCancel, 3, eDialogButtonCustom2},
                          {eDialogButtonNone, 7, eDialogButtonNone}};
    for (const Case& c : cases)
    {
        Dialogs().QueueAlertAnswer(c.hostAnswer);
        EXPECT_EQ(QXDialog::AlertQuestion(TXString("Q"), TXString(), c.defaultButton, TXString(), TXString(),
                                          TXString(), TXString()),
                  c.expected);
    }
    // The two plain alerts and the five questions make seven.
    ASSERT_EQ(Dialogs().Alerts().size(), 7u);
    EXPECT_EQ(Dialogs().Alerts()[0].text, "Broken");
    EXPECT_EQ(Dialogs().Alerts()[1].text, "Note");
    // With no answer queued the host answers the mapped default: Custom 2 -> host 3 -> Custom 2.
    EXPECT_EQ(QXDialog::AlertQuestion(TXString("Q"), TXString(), eDialogButtonCustom2, TXString(), TXString(),
                                      TXString(), TXString()),
              eDialogButtonCustom2);
}

// A button whose handler asks two questions: the dialog's script answers both, in
// order, with its alert steps; an alert outside the dialog still takes the queue.
TEST_F(DialogTest, AlertsADialogRaisesAreAnsweredByItsScriptInOrder)
{
    QXPushButtonCtrl save(4);
    RecordingDialog dialog;
    dialog.build = [&save](RecordingDialog& d)
    {
        if (!d.CreateDialog(TXString("Saving"), TXString("OK"), TXString("Cancel"), false)) return false;
        if (!save.CreateControl(&d, TXString("Save"))) return false;
        d.AddFirstGroupControl(&save);
        return true;
    };
    std::vector<EDialogButton> answers;
    dialog.onDispatch = [&answers](int32_t id, QXDialogEventArgs&)
    {
        if (id != 4) return;
        for (const char* question : {"Replace?", "Keep a copy?"})
            answers.push_back(QXDialog::AlertQuestion(TXString(question), TXString(), eDialogButtonOK,
                                                      TXString(), TXString(), TXString(), TXString()));
    };
    // The queued 3 is left for the alert after the dialog, because alerts raised while the script
    // runs are answered by its alert steps instead.
    Dialogs().QueueAlertAnswer(3); // for the alert after the dialog
    Dialogs().QueueScript(StandIn::DialogScript::FromJson(nlohmann::json::parse(
        R"({ "dialog": "Saving", "steps": [ { "press": 4 }, { "alert": 0 }, { "alert": 2 },
                                   "ok" ] })")));
    EXPECT_EQ(dialog.RunDialogLayout(TXString()), 1);
    // The script's answers 0 and 2 map to Cancel and Custom 1.
    EXPECT_EQ(answers, (std::vector<EDialogButton>{eDialogButtonCancel, eDialogButtonCustom1}));
    // Once the run is over, the queued 3 is taken, giving Custom 2.
    EXPECT_EQ(QXDialog::AlertQuestion(TXString("After?"), TXString(), eDialogButtonOK, TXString(), TXString(),
                                      TXString(), TXString()),
              eDialogButtonCustom2);
    ASSERT_EQ(Dialogs().Alerts().size(), 3u);
    EXPECT_EQ(Dialogs().Alerts()[1].text, "Keep a copy?");
    // The host records the raw answer 2 given to the second question.
    EXPECT_EQ(Dialogs().Alerts()[1].answer, 2);
}

// An alert step that no alert takes means the dialog did not ask what the script expected.
TEST_F(DialogTest, AnAlertStepNoAlertTakesFailsTheScript)
{
    SmallDialog dialog;
    // Pressing check box 6 raises no alert, so the AnswerAlert that forms the script's second step
    // is left untaken and the run returns 0.
    Dialogs().QueueScript(StandIn::DialogScript("Small").Press(6).AnswerAlert(1).OK());
    EXPECT_EQ(dialog.RunDialogLayout(TXString()), 0);
    const std::vector<std::string> failures = Dialogs().TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("step 2: no alert came for it to answer"), std::string::npos) << failures[0];
}

// ---- Custom-drawn controls and the window's mouse events ----

class ClickCtrl : public QXCustomCtrl
{
public:
    // A custom control bound to the given window and rectangle; it records every event message it
    // receives and reports each one as unhandled.
    ClickCtrl(int32_t id, void* window, ViewRect rect, std::vector<int32_t>& messages)
        : QXCustomCtrl(id, false), fMessages(messages)
    {
        SetOSHandles(window, nullptr);
        SetControlRect(rect);
    }

protected:
    void OnPaint(QXCustomCtrlDC&) override {}
    bool OnEvent(SCustomCtrlGeneralEvent& e) override
    {
        fMessages.push_back(e.message);
        // Returning false leaves the event unhandled, which is why SendMouseEvent answers
        // eventNotHandledErr.
        return false;
    }

private:
    std::vector<int32_t>& fMessages;
};

TEST_F(DialogTest, WindowMouseEventsReachTheVisibleCustomControlUnderTheMouse)
{
    using namespace StandIn::DesktopWindows;
    // The window's rectangle is top 100, left 50, bottom 500, right 650, so subtracting (50, 100)
    // from a screen point gives its window-local position.
    Desktop::WindowRef window = NewWindow({100, 50, 500, 650});
    {
        RecordingDialog dialog;
        ASSERT_TRUE(dialog.CreateDialog(TXString("Mouse"), TXString("OK"), TXString("Cancel"), false));
        HX_CreateCustomControl(cbp(), dialog.GetDialogID(), 8, 100, 50);
        HX_CreateCustomControl(cbp(), dialog.GetDialogID(), 9, 100, 50);
        std::vector<int32_t> hiddenMessages, shownMessages;
        // Both controls cover the same rectangle; only id 9 will be visible.
        ClickCtrl hidden(8, window, {10, 10, 60, 110}, hiddenMessages);
        ClickCtrl shown(9, window, {10, 10, 60, 110}, shownMessages);
        for (ClickCtrl* c : {&hidden, &shown})
        {
            c->SetOwnerDialog(&dialog);
            dialog.AddControl(c, false);
            // Each control is registered and hooked to the window's mouse events before set-up.
            dialog.InstallExtendedEventSupport(c);
        }
        // Hiding control 8 on the host keeps mouse events away from it, even though it lies under
        // the mouse.
        HX_ShowItem(cbp(), dialog.GetDialogID(), 8, false);
        Send(dialog, kDialogSetupEvent);

        MouseEvent up;
        up.kind = Desktop::kEventMouseUp;
        up.x = 50 + 30; // window-local (30, 20): inside both rectangles
        up.y = 100 + 20;
        up.clickCount = 2;
        EXPECT_EQ(SendMouseEvent(window, up), Desktop::eventNotHandledErr);
        EXPECT_TRUE(hiddenMessages.empty());
        EXPECT_EQ(shownMessages, (std::vector<int32_t>{853, 855}));

        // The double click was forwarded as a control event of the negated id with the click record.
        EXPECT_NE(std::find(dialog.log.begin(), dialog.log.end(), "dispatch 9 negative"), dialog.log.end());
        int32_t code = 99, x = -1;
        dialog.onDispatch = [&](int32_t, QXDialogEventArgs& args)
        {
            code = args.GetEventData();
            x = args.GetCustomCtrlEventPosX();
        };
        MouseEvent down = up;
        down.kind = Desktop::kEventMouseDown;
        down.button = 3;
        SendMouseEvent(window, down);
        // The middle-button press reaches the control as a message of its own.
        EXPECT_EQ(shownMessages.back(), 860);
        up.button = 3;
        up.clickCount = 1;
        SendMouseEvent(window, up);
        // Releasing after one click completes a middle click, which is dispatched with
        // kCustomCtrlMiddleClick as its event data and the control-local position.
        EXPECT_EQ(code, kCustomCtrlMiddleClick);
        EXPECT_EQ(x, 20);                    // control-local: 30 - left 10
        EXPECT_EQ(HandlerCount(window), 1u); // one handler serves both controls of the window

        // A location beyond the 16-bit range is pinned, not cut down onto the control.
        const std::size_t delivered = shownMessages.size();
        MouseEvent far = up;
        // 65536 + 30 would read as 30 if cut to 16 bits, which lands inside the control; the
        // pinned value lies outside it, so nothing is delivered.
        far.x = 50 + 65536 + 30;
        SendMouseEvent(window, far);
        far.x = std::numeric_limits<float>::quiet_NaN();
        // A NaN coordinate is not delivered either.
        SendMouseEvent(window, far);
        EXPECT_EQ(shownMessages.size(), delivered);
    }
    // The dialog took its handlers with it.
    EXPECT_EQ(HandlerCount(window), 0u);
    DisposeWindow(window);
}
} // namespace
