/*
 * Scripted runs of the alert-test dialog check which alert calls it sends to the SDK, and with
 * what texts and numbers. Each test builds a script of presses, text edits and values, and then
 * calls Run. Run queues the script and opens the dialog, which plays the script and returns. The
 * recorded calls and the final item states are read afterwards.
 */
#include "../../Framework/UI/DialogTestSupport.h"

#include "DialogBuilder/UI/CAlrtDlgsTestDlg.h"
#include "SDK/StandInSDK.h"

using DialogBuilder::UI::CAlrtDlgsTestDlg;
using StandIn::DialogScript;

namespace
{
class AlertDialogsTest : public DialogTest
{
protected:
    void Run(DialogScript script)
    {
        // Clears the recorder first, so in the looped test the second case sees one AlertInform
        // call, not two.
        host.SDK().ClearCalls();
        Dialogs().QueueScript(std::move(script));
        CAlrtDlgsTestDlg dialog;
        // Every script here ends in Cancel, and the run is expected to return 2 then.
        EXPECT_EQ(dialog.RunDialogLayout(TXString("MenuDBShowAlert")), 2);
    }
    static DialogScript Script() { return DialogScript("Alert Dialogs Test"); }
    std::vector<StandIn::SDKCall> Calls(int32_t operation) { return host.SDK().CallsOf(operation); }
    // Dereferences the lookup unchecked, so call it only after Run has built the dialog.
    StandIn::DialogItem& Item(int id) { return *Dialogs().FindByTitle("Alert Dialogs Test")->Find(id); }
};

TEST_F(AlertDialogsTest, TheCriticalAlertShowsTheFieldsAsTheyStand)
{
    // The first press shows field 7 as the dialog opened it and the second shows it after the
    // edit, so the alert reads the field at press time.
    Run(Script().Press(10).SetText(7, "Disk full").Press(10).Cancel());
    const auto calls = Calls(StandIn::SDKOp::AlertCritical);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].texts, (std::vector<std::string>{"Critical Text", "<advice>"}));
    EXPECT_EQ(calls[1].texts, (std::vector<std::string>{"Disk full", "<advice>"}));
}

TEST_F(AlertDialogsTest, TheOptionsDecideTheKeyTextsAndTheOptionFields)
{
    struct Case
    {
        int option;
        std::vector<std::string> infoTexts; // text, advice, two keys, option text
        bool fieldEnabled;
    };
    // With option 1 the key texts are "XXX" and "YYY" and fields 18 and 26 stay enabled. With 0
    // the keys are empty and both fields are disabled, while the option text still passes through.
    const Case cases[] = {
        {1, {"Information Text", "<advice>", "XXX", "YYY", "Remember"}, true},
        {0, {"Information Text", "<advice>", "", "", "Remember"}, false},
    };
    for (const Case& c : cases)
    {
        DialogScript script = Script().SetText(18, "Remember").SetText(26, "Ask").SetValue(16, 1);
        script.SetValue(17, c.option).SetValue(25, c.option).Press(19).Press(37).Cancel();
        Run(script);
        const auto info = Calls(StandIn::SDKOp::AlertInform);
        ASSERT_EQ(info.size(), 1u);
        EXPECT_EQ(info[0].numbers, (std::vector<intptr_t>{1})); // the minor-alert flag
        EXPECT_EQ(info[0].texts, c.infoTexts);
        EXPECT_EQ(Item(18).enabled, c.fieldEnabled);
        EXPECT_EQ(Item(26).enabled, c.fieldEnabled);
        const auto question = Calls(StandIn::SDKOp::AlertQuestion);
        ASSERT_EQ(question.size(), 1u);
        // The question alert carries the same key texts as the information alert and ends with
        // field 26's text.
        EXPECT_EQ(question[0].texts,
                  (std::vector<std::string>{"Quesiton Text", "<advice>", "OK", "Cancel", "", "",
                                            c.infoTexts[2], c.infoTexts[3], "Ask"}));
    }
}

TEST_F(AlertDialogsTest, TheThirdDefaultChoiceIsButtonTwoAndTheButtonTextsPassThrough)
{
    // Choice index 2 is "Cancel" in the list checked below, and it reaches the call as the number
    // 2.
    Run(Script()
            .Choose(36, int16_t{2})
            .SetText(28, "Yes")
            .SetText(30, "No")
            .SetText(32, "Maybe")
            .SetText(34, "Later")
            .Press(37)
            .Cancel());
    EXPECT_EQ(Item(36).choices, (std::vector<std::string>{"None", "OK", "Cancel", "First custom button"}));
    const auto question = Calls(StandIn::SDKOp::AlertQuestion);
    ASSERT_EQ(question.size(), 1u);
    EXPECT_EQ(question[0].numbers, (std::vector<intptr_t>{2}));
    // Texts 2 to 5 of the call are the four button fields in order.
    EXPECT_EQ(std::vector<std::string>(question[0].texts.begin() + 2, question[0].texts.begin() + 6),
              (std::vector<std::string>{"Yes", "No", "Maybe", "Later"}));
}
} // namespace
