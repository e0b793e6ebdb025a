// The generated dialog class, compiled with the framework, run in the stand-in
// host's dialog service from the layout resource its kDialogID names: the
// script sets every bound control and presses OK, and the members hold the values.
#include "StdAfx.h"

#include "FixtureDlg.h"
#include "Support/ModuleHost.h"

#include "Framework/HostAccess/SDKAccess.h"

#include <nlohmann/json.hpp>

namespace
{
// Opens the generated class's members and hooks to the test.
class CProbe : public CFixtureDlg
{
public:
    using CFixtureDlg::CreateDialogLayout;
    using CFixtureDlg::fCheck;
    using CFixtureDlg::fChoice;
    using CFixtureDlg::fCount;
    using CFixtureDlg::fLength;
    using CFixtureDlg::fLevel;
    using CFixtureDlg::fNotes;
    using CFixtureDlg::fRadio;
};

// Hosts the module and registers layout resource 11000. Its items, IDs 4 to 11 in order, mirror
// the controls the generated class binds.
class GeneratedDialogTest : public ModuleHostTest
{
protected:
    GeneratedDialogTest()
    {
        Enter();
        gSDK = &host.SDK();
        // Each item's kind matches its bound member: a check box, a radio button, integer, real
        // and text edits, a three-choice pull-down, a slider and a push button. Each is placed
        // below the one before.
        host.Dialogs().AddLayoutResource(11000, nlohmann::json::parse(R"({
          "title": "Fixture", "ok": "OK", "cancel": "Cancel",
          "items": [
            { "id": 4, "kind": "check-box", "text": "Check", "first": true },
            { "id": 5, "kind": "radio-button", "text": "Radio", "below": 4 },
            { "id": 6, "kind": "edit-integer", "text": "0", "width": 10, "below": 5 },
            { "id": 7, "kind": "edit-real", "text": "0", "width": 10, "below": 6 },
            { "id": 8, "kind": "edit-text", "text": "", "width": 20, "below": 7 },
            { "id": 9, "kind": "pull-down", "choices": ["One", "Two", "Three"], "below": 8 },
            { "id": 10, "kind": "slider", "below": 9 },
            { "id": 11, "kind": "push-button", "text": "Apply", "below": 10 } ] })"));
    }
};

// End to end: scripted edits must land in the generated class's members only once OK is pressed.
TEST_F(GeneratedDialogTest, ScriptedValuesReachTheMembersOnOK)
{
    // The script sets every bound control and presses Apply before OK. The members must still hold
    // the values afterwards.
    host.Dialogs().QueueScript(StandIn::DialogScript()
                                   .SetValue(4, 1)
                                   .SetValue(5, 1)
                                   .SetText(6, "42")
                                   .SetReal(7, 2.5)
                                   .SetText(8, "hello")
                                   .Choose(9, 2)
                                   .SetValue(10, 7)
                                   .Press(11)
                                   .OK());
    // The members start at zero or false, so every later expectation can only pass through the
    // dialog.
    CProbe dialog;
    dialog.fCount = 0;
    dialog.fLength = 0;
    dialog.fChoice = 0;
    dialog.fLevel = 0;
    dialog.fCheck = dialog.fRadio = false;
    // The layout must be built before RunDialogLayout, which is expected to return 1 when the
    // dialog ends with OK.
    ASSERT_TRUE(dialog.CreateDialogLayout());
    EXPECT_EQ(dialog.RunDialogLayout(TXString("Fixture")), 1);
    EXPECT_TRUE(dialog.fCheck);
    EXPECT_TRUE(dialog.fRadio);
    EXPECT_EQ(dialog.fCount, 42);
    EXPECT_DOUBLE_EQ(dialog.fLength, 2.5);
    EXPECT_STREQ(dialog.fNotes.GetCharPtr(), "hello");
    // Choose(9, 2) reaches fChoice as 2 unchanged.
    EXPECT_EQ(dialog.fChoice, 2);
    EXPECT_EQ(dialog.fLevel, 7);
}
} // namespace
