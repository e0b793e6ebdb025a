#include "Desktop/DesktopWindows.h"
#include "Dialogs/DialogShow.h"
#include "Support/ModuleHost.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using StandIn::DialogScript;
using StandIn::ItemKind;

// A length-prefixed text for the numbered calls.
std::string P(const std::string& text)
{
    // The single length byte holds the size, so only texts of up to 255 bytes fit. The text
    // follows with no terminator; P("OK") is the byte 2 followed by O and K.
    return std::string(1, static_cast<char>(text.size())) + text;
}

// A length-prefixed text as the text arguments of host calls take it.
const unsigned char* Text(const std::string& pascal)
{
    // The pointer points into the string's own buffer, so the string must outlive the call. That
    // is why callers keep prefixed texts in named variables or pass temporaries within one
    // expression.
    return reinterpret_cast<const unsigned char*>(pascal.data());
}

std::string FromP(const unsigned char* buffer)
{
    // Reads the length byte, then that many bytes. Host calls that write such texts are given
    // 256-byte buffers, so any length fits.
    return std::string(reinterpret_cast<const char*>(buffer + 1), buffer[0]);
}

// What a plain callback saw of the modal loop.
struct Recorder
{
    std::vector<int32_t> hits;
    std::vector<int32_t> codes; // event code of each hit, or 999 without data
    int32_t keepOpenOnOK = 0;   // OK presses to refuse before closing
    // Layouts to open, taken from the back, one each time item 9 is hit.
    std::vector<int32_t> nestedLayouts;

    // Records each hit and its event code, and refuses OK while keepOpenOnOK lasts. On item 9 it
    // runs a nested dialog with a fresh Recorder, then notes 1000 plus the hits that dialog saw;
    // set-up, Cancel and set-down give 1003.
    static void Handler(int32_t dialogID, int32_t& itemHit, void* data, void* user)
    {
        auto* self = static_cast<Recorder*>(user);
        self->hits.push_back(itemHit);
        self->codes.push_back(data != nullptr ? static_cast<SDialogEventRecord*>(data)->code : 999);
        if (itemHit == kDialogOKItem && self->keepOpenOnOK > 0)
        {
            --self->keepOpenOnOK;
            // Setting itemHit to 0 keeps the dialog open, so the script's next step is played.
            itemHit = 0;
        }
        if (itemHit == 9 && !self->nestedLayouts.empty())
        {
            Recorder inner;
            const int32_t id = self->nestedLayouts.back();
            self->nestedLayouts.pop_back();
            StandIn::HostSession::Current().SDK().RunLayoutDialog(id, &Handler, &inner, "");
            self->hits.push_back(1000 + static_cast<int32_t>(inner.hits.size()));
        }
        (void)dialogID;
    }
};

class DialogServiceTest : public ModuleHostTest
{
protected:
    // Creates an empty layout with OK and Cancel buttons. The prefixed texts are named so they
    // stay alive through the call.
    int32_t NewLayout(const std::string& title)
    {
        const std::string t = P(title), ok = P("OK"), cancel = P("Cancel");
        return static_cast<int32_t>(HX_CreateLayout(cbp(), Text(t), false, Text(ok), Text(cancel)));
    }
    StandIn::DialogService& Dialogs() { return host.Dialogs(); }
};

TEST_F(DialogServiceTest, LayoutResourceBuildsItemsWithPlacementAndState)
{
    // The resource places items with first, right and below anchors and sets their initial text,
    // choice, value and enabled state, which the checks below read back through the numbered
    // calls.
    Dialogs().AddLayoutResource(300, nlohmann::json::parse(R"({
        "title": "Object Info",
        "items": [
            { "id": 4, "kind": "static-text", "text": "Name:", "width": 12, "first": true },
            { "id": 5, "kind": "edit-text", "text": "Door", "width": 30, "right": 4 },
            { "id": 6, "kind": "pull-down", "choices": ["Left", "Right"], "selected": 1, "below": 4 },
            { "id": 7, "kind": "check-box", "text": "Locked", "value": 1, "enabled": false, "below": 6 } ] })"));

    const auto id = static_cast<int32_t>(HX_GetLayoutFromRsrc(cbp(), 300));
    ASSERT_NE(id, 0);
    EXPECT_TRUE(HX_VerifyLayout(cbp(), id));
    const StandIn::DialogLayout* layout = Dialogs().Find(id);
    EXPECT_EQ(layout->resource, 300);
    EXPECT_EQ(layout->title, "Object Info");
    // The OK and Cancel buttons take items 1 and 2 even though the resource does not list them.
    EXPECT_EQ(layout->Find(1)->text, "OK");
    EXPECT_EQ(layout->Find(2)->text, "Cancel");
    EXPECT_EQ(layout->Find(5)->placement.relation, StandIn::ItemPlacement::Relation::Right);
    EXPECT_EQ(layout->Find(5)->placement.anchor, 4);
    EXPECT_EQ(layout->Find(6)->kind, ItemKind::PullDown);

    unsigned char text[256] = {};
    HX_GetItemText(cbp(), id, 5, text);
    EXPECT_EQ(FromP(text), "Door");
    // Passing the layout's own id as the item gives the dialog title.
    HX_GetItemText(cbp(), id, id, text);
    EXPECT_EQ(FromP(text), "Object Info");
    short selected = -5;
    HX_GetSelectedChoiceIndex(cbp(), id, 6, &selected);
    EXPECT_EQ(selected, 1);
    Boolean locked = 0;
    HX_GetBooleanItem(cbp(), id, 7, &locked);
    EXPECT_EQ(locked, 1);
    EXPECT_FALSE(HX_IsItemEnabled(cbp(), id, 7));
}

TEST_F(DialogServiceTest, MissingOrMalformedLayoutResourceGivesNoLayout)
{
    // A resource that was never added yields 0 without recording a failure, while each malformed
    // one below records one.
    EXPECT_EQ(HX_GetLayoutFromRsrc(cbp(), 29999), 0);
    EXPECT_TRUE(Dialogs().Failures().empty());

    // The malformed cases are an unknown kind, an item taking the OK button's id, an anchor naming
    // no item, and an item with no id.
    const char* malformed[] = {
        R"({ "items": [ { "id": 4, "kind": "spinner" } ] })",
        R"({ "items": [ { "id": 1, "kind": "push-button" } ] })",
        R"({ "items": [ { "id": 4, "kind": "check-box", "below": 77 } ] })",
        R"({ "items": [ { "kind": "check-box" } ] })",
    };
    int16_t resource = 400;
    for (const char* description : malformed)
    {
        Dialogs().AddLayoutResource(resource, nlohmann::json::parse(description));
        EXPECT_EQ(HX_GetLayoutFromRsrc(cbp(), resource), 0) << description;
        ++resource;
    }
    EXPECT_EQ(Dialogs().TakeFailures().size(), 4u);
}

TEST_F(DialogServiceTest, CodeBuiltLayoutKeepsValuesAsTheHostDoes)
{
    const int32_t id = NewLayout("Values");
    // Edit fields start from the values given here; the edit text field is filled later through a
    // handle.
    HX_CreateEditInteger(cbp(), id, 4, 12, 8);
    HX_CreateEditReal(cbp(), id, 5, 3, 2.5, 8);
    HX_CreateEditText(cbp(), id, 6, Text(P("")), 20, 3);
    HX_CreateControl(cbp(), id, 7, 3, Text(P("")), 40); // slider
    EXPECT_TRUE(HX_SetFirstLayoutItem(cbp(), id, 4));
    EXPECT_TRUE(HX_SetBelowItem(cbp(), id, 4, 5, 0, 0));
    EXPECT_FALSE(HX_SetRightItem(cbp(), id, 99, 6, 0, 0)); // no such anchor
    EXPECT_TRUE(HX_VerifyLayout(cbp(), id));

    int32_t integer = 0;
    EXPECT_TRUE(HX_GetEditInteger(cbp(), id, 4, &integer));
    EXPECT_EQ(integer, 12);
    // "12a" is not an integer, so the read fails and leaves the output untouched, which seeding it
    // with 77 makes visible.
    HX_SetItemText(cbp(), id, 4, Text(P("12a")));
    integer = 77;
    EXPECT_FALSE(HX_GetEditInteger(cbp(), id, 4, &integer)); // not a number: nothing written
    EXPECT_EQ(integer, 77);
    double real = 0;
    EXPECT_TRUE(HX_GetEditReal(cbp(), id, 5, 3, &real));
    EXPECT_EQ(real, 2.5);
    int32_t slider = 0;
    HX_GetControlData(cbp(), id, 7, &slider);
    EXPECT_EQ(slider, 40);

    // Multi-line text travels in host handles.
    Handle in = reinterpret_cast<Handle>(HX_NewHandle(cbp(), 12));
    // Ten bytes are the nine characters plus the terminator, copied into a 12-byte handle.
    std::memcpy(*in, "two\nlines", 10);
    HX_SetMultilineText(cbp(), id, 6, in);
    // The handle is disposed right after the set, so the item must keep its own copy. The text
    // read back arrives in a new handle, which the test disposes too.
    HX_DisposeHandle(cbp(), in);
    Handle out = reinterpret_cast<Handle>(HX_GetMultilineText(cbp(), id, 6));
    ASSERT_NE(out, nullptr);
    EXPECT_STREQ(*out, "two\nlines");
    HX_DisposeHandle(cbp(), out);
    // An unknown item gives a null handle, returned as 0.
    EXPECT_EQ(HX_GetMultilineText(cbp(), id, 99), 0);

    // Calls for a layout or item the host lacks answer their defaults.
    EXPECT_FALSE(HX_IsItemVisible(cbp(), id, 99));
    // A missing list browser answers -1 items rather than 0.
    EXPECT_EQ(HX_GetNumListBrowserItems(cbp(), id, 99), -1);
    EXPECT_FALSE(HX_VerifyLayout(cbp(), 12345));
}

TEST_F(DialogServiceTest, ModalLoopPlaysTheScriptBetweenSetUpAndSetDown)
{
    const int32_t id = NewLayout("Run");
    HX_CreateCheckBox(cbp(), id, 4, Text(P("Check")));
    HX_CreatePullDownMenu(cbp(), id, 5, 10);
    HX_AddChoice(cbp(), id, 5, Text(P("Red")), -1);
    HX_AddChoice(cbp(), id, 5, Text(P("Blue")), -1);
    HX_CreateEditText(cbp(), id, 6, Text(P("")), 20, 1);

    // Each step becomes one hit on the handler. SetValue, Choose and SetText report their items,
    // Event reports item 5 with code -1 in its event record, DoubleClick reports -6, and OK
    // reports 1.
    Dialogs().QueueScript(DialogScript("Run")
                              .SetValue(4, 1)
                              .Choose(5, "Blue")
                              .SetText(6, "typed")
                              .Event(5, -1)
                              .DoubleClick(6)
                              .OK());
    Recorder recorder;
    // The help id is stored on the layout, and the return value is the item that closed the
    // dialog.
    EXPECT_EQ(host.SDK().RunLayoutDialog(id, &Recorder::Handler, &recorder, "help.id"), 1);

    EXPECT_EQ(recorder.hits,
              (std::vector<int32_t>{kDialogSetupEvent, 4, 5, 6, 5, -6, 1, kDialogSetdownEvent}));
    // Only the Event step passes an event record; every other hit arrives with null data, recorded
    // as 999.
    EXPECT_EQ(recorder.codes, (std::vector<int32_t>{999, 999, 999, 999, -1, 999, 999, 999}));
    const StandIn::DialogLayout* layout = Dialogs().Find(id);
    EXPECT_EQ(layout->Find(4)->value, 1);
    EXPECT_EQ(layout->Find(5)->selected, 1);
    EXPECT_EQ(layout->Find(6)->text, "typed");
    EXPECT_EQ(layout->contextualHelpID, "help.id");
    EXPECT_TRUE(Dialogs().Failures().empty());
}

TEST_F(DialogServiceTest, RefusedOKKeepsTheDialogOpenForTheNextStep)
{
    const int32_t id = NewLayout("Refuse");
    Dialogs().QueueScript(DialogScript().OK().Cancel());
    Recorder recorder;
    // The first OK is refused, so the dialog stays open for Cancel, which closes it with 2.
    recorder.keepOpenOnOK = 1;
    EXPECT_EQ(host.SDK().RunLayoutDialog(id, &Recorder::Handler, &recorder, ""), 2);
    EXPECT_EQ(recorder.hits, (std::vector<int32_t>{kDialogSetupEvent, 1, 2, kDialogSetdownEvent}));
    EXPECT_TRUE(Dialogs().Failures().empty());
}

TEST_F(DialogServiceTest, ScriptsThatCannotBePlayedFailCleanly)
{
    const int32_t id = NewLayout("Broken");
    HX_CreatePushButton(cbp(), id, 4, Text(P("Go")));
    HX_EnableItem(cbp(), id, 4, false);

    // Each case must yield exactly one failure, the loop must still send set-up and set-down, and
    // no dialog may remain running afterwards.
    struct Case
    {
        const char* what;
        DialogScript script;
        bool queue;
    };
    // The cases are a press of a missing item, a script that ends before the dialog closes, no
    // script, a press of the disabled button, a choice the item lacks, a title that does not
    // match, and a step left after Cancel.
    const Case cases[] = {
        {"no such item", DialogScript().Press(77), true},
        {"ends open", DialogScript(), true},
        {"no script at all", DialogScript(), false},
        {"disabled item", DialogScript().Press(4).OK(), true},
        {"missing choice", DialogScript().Choose(4, "Nope").OK(), true},
        {"wrong dialog", DialogScript("Another").OK(), true},
        {"steps left", DialogScript().Cancel().OK(), true},
    };
    for (const Case& c : cases)
    {
        if (c.queue) Dialogs().QueueScript(c.script);
        Recorder recorder;
        host.SDK().RunLayoutDialog(id, &Recorder::Handler, &recorder, "");
        EXPECT_EQ(recorder.hits.front(), kDialogSetupEvent) << c.what;
        EXPECT_EQ(recorder.hits.back(), kDialogSetdownEvent) << c.what;
        // Taking the failures clears them, so the count here is this case's alone.
        EXPECT_EQ(Dialogs().TakeFailures().size(), 1u) << c.what;
        EXPECT_TRUE(Dialogs().Running().empty());
    }
}

TEST_F(DialogServiceTest, NestedDialogTakesTheNextScript)
{
    const int32_t outer = NewLayout("Outer");
    HX_CreatePushButton(cbp(), outer, 9, Text(P("More...")));
    const int32_t inner = NewLayout("Inner");
    // Scripts are taken in the order dialogs open: Outer first, then Inner when the handler opens
    // it at item 9.
    Dialogs().QueueScript(DialogScript("Outer").Press(9).OK());
    Dialogs().QueueScript(DialogScript("Inner").Cancel());

    Recorder recorder;
    recorder.nestedLayouts = {inner};
    EXPECT_EQ(host.SDK().RunLayoutDialog(outer, &Recorder::Handler, &recorder, ""), 1);
    // The inner dialog saw set-up, Cancel and set-down while the outer waited at item 9.
    EXPECT_EQ(recorder.hits, (std::vector<int32_t>{kDialogSetupEvent, 9, 1003, 1, kDialogSetdownEvent}));
    EXPECT_TRUE(Dialogs().Failures().empty());
    // Both scripts were used up.
    EXPECT_EQ(Dialogs().PendingScripts(), 0u);
}

TEST_F(DialogServiceTest, ScriptsReadAndWriteTheirJsonForm)
{
    // One step of each kind with its optional fields, so the parsed steps and the written form can
    // be compared field by field.
    const auto json = nlohmann::json::parse(R"({ "dialog": "Object Info", "steps": [
        { "set-text": 5, "text": "Door" }, { "set-value": 6, "value": 1 }, { "set-real": 7, "value": 2.5 },
        { "choose": 8, "index": 2 }, { "choose": 8, "text": "Right" }, { "press": 9 }, { "double-click": 10 },
        { "event": 11, "code": -1, "x": 3, "y": 4 },
        { "list-browser-event": 12, "type": 3, "row": 1, "column": 0, "double": true }, "ok", "cancel",
        { "select": 13, "indexes": [3, 1], "add": true },
        { "drop": 12, "rows": [2], "row": 0, "column": 1, "on-row": true, "type": 4 },
        { "click": 14, "x": 20, "y": 30, "shift": true, "double": false } ] })");
    const DialogScript script = DialogScript::FromJson(json);
    EXPECT_EQ(script.ExpectedTitle(), "Object Info");
    ASSERT_EQ(script.Steps().size(), 14u);
    EXPECT_TRUE(script.Steps()[13].shift);
    EXPECT_EQ(script.Steps()[13].data.y, 30);
    EXPECT_EQ(script.Steps()[11].indexes, (std::vector<int16_t>{3, 1}));
    EXPECT_TRUE(script.Steps()[11].add);
    EXPECT_TRUE(script.Steps()[12].onRow);
    EXPECT_EQ(script.Steps()[12].browserEvent.column, 1);
    // A double-click and a list-browser event report the negated item, -10 and -12, while ok
    // reports item 1.
    EXPECT_EQ(script.Steps()[6].ItemHit(), -10);
    EXPECT_EQ(script.Steps()[8].ItemHit(), -12);
    EXPECT_EQ(script.Steps()[9].ItemHit(), 1);
    // Writing, reading and writing again gives the same JSON.
    EXPECT_EQ(DialogScript::FromJson(script.ToJson()).ToJson(), script.ToJson());
    EXPECT_EQ(script.ToJson(), json);

    // Bad scripts include a bare word, two actions in one step, missing or unknown fields, a
    // dialog with no steps, alert answers that are negative, fractional or text, a select without
    // a list of indexes, a drop with no rows or no target row, and a click with a missing or too
    // large coordinate.
    const char* bad[] = {R"("okay")",
                         R"([ { "press": 4, "set-value": 4, "value": 1 } ])",
                         R"([ { "set-text": 4 } ])",
                         R"([ { "frobnicate": 4 } ])",
                         R"({ "dialog": "x" })",
                         R"([ { "alert": 4 } ])",
                         R"([ { "alert": -1 } ])",
                         R"([ { "alert": 1.5 } ])",
                         R"([ { "alert": "1" } ])",
                         R"([ { "select": 4 } ])",
                         R"([ { "select": 4, "indexes": 2 } ])",
                         R"([ { "drop": 4, "rows": [], "row": 0 } ])",
                         R"([ { "drop": 4, "rows": [1] } ])",
                         R"([ { "click": 4, "x": 1 } ])",
                         R"([ { "click": 4, "x": 1, "y": 70000 } ])"};
    for (const char* text : bad)
        EXPECT_THROW(DialogScript::FromJson(nlohmann::json::parse(text)), std::runtime_error) << text;

    const auto alert = nlohmann::json::parse(R"({ "steps": [ { "alert": 3 } ] })");
    EXPECT_EQ(DialogScript().AnswerAlert(3).ToJson(), alert);
    // An alert step carries the button to answer in its value.
    EXPECT_EQ(DialogScript::FromJson(alert).Steps()[0].value, 3);
}

TEST_F(DialogServiceTest, SelectAndDropStepsDoOnlyWhatAUserCould)
{
    const int32_t id = NewLayout("Lists");
    // Item 4 is a pull-down and item 5 a list box, each with choices a, b and c. Items 6 and 7 are
    // list browsers with rows r0 to r2, and only 7 allows drag and drop.
    HX_CreatePullDownMenu(cbp(), id, 4, 10);
    HX_CreateListBox(cbp(), id, 5, 10, 5);
    for (int32_t item : {4, 5})
        for (const char* text : {"a", "b", "c"})
            HX_AddChoice(cbp(), id, item, Text(P(text)), -1);
    HX_CreateListBrowser(cbp(), id, 6, 20, 5); // drag and drop left off
    HX_CreateListBrowser(cbp(), id, 7, 20, 5);
    for (int32_t list : {6, 7})
    {
        HX_InsertListBrowserColumn(cbp(), id, list, 0, Text(P("Name")), 40);
        for (int16_t row = 0; row < 3; ++row)
            HX_InsertListBrowserItem(cbp(), id, list, row, Text(P("r" + std::to_string(row))));
    }
    HX_EnableListBrowserDragAndDrop(cbp(), id, 7, true);
    // Rows 1 and 2 accept a drop onto them, so dropping onto row 0 is refused.
    HX_EnableListBrowserDropOnIndices(cbp(), id, 7, 1, 2, true);

    struct Case
    {
        const char* what;
        DialogScript script;
        // The event codes the handler saw, 999 without data and 998 for the drop info;
        // empty: the script is refused.
        std::vector<int32_t> codes;
    };
    // The first four cases are played and change the layout checked after the loop. With three
    // rows, a drop between rows targets 0 to 3, so 3 falls after r2 and 4 is past the end.
    const Case cases[] = {
        {"several in a list box", DialogScript().Select(5, {2, 0}).AddToSelection(5, {1}).OK(), {999, 999}},
        {"one in a pull-down", DialogScript().Select(4, {2}).OK(), {999}},
        {"drop between rows", DialogScript().Drop(7, {0}, 3).OK(), {-50, 998, -51}},
        {"drop onto a row", DialogScript().Drop(7, {0}, 2, 0, true).OK(), {-50, 998, -51}},
        {"several in a pull-down", DialogScript().Select(4, {0, 1}).OK(), {}},
        {"added in a pull-down", DialogScript().AddToSelection(4, {1}).OK(), {}},
        {"no such choice", DialogScript().Select(5, {3}).OK(), {}},
        {"no such row of a list browser", DialogScript().Select(7, {3}).OK(), {}},
        {"drag and drop off", DialogScript().Drop(6, {0}, 2).OK(), {}},
        {"drop on a list box", DialogScript().Drop(5, {0}, 2).OK(), {}},
        {"no such row", DialogScript().Drop(7, {3}, 0).OK(), {}},
        {"a row twice", DialogScript().Drop(7, {1, 1}, 0).OK(), {}},
        {"past the end", DialogScript().Drop(7, {0}, 4).OK(), {}},
        {"no such column", DialogScript().Drop(7, {0}, 2, 1).OK(), {}},
        {"onto a row outside the indices", DialogScript().Drop(7, {1}, 0, 0, true).OK(), {}},
        {"onto itself", DialogScript().Drop(7, {1, 2}, 2, 0, true).OK(), {}},
    };
    struct Seen
    {
        std::vector<int32_t> codes;
        static void Handler(int32_t, int32_t& itemHit, void* data, void* user)
        {
            if (itemHit < 3) return; // set-up, set-down, OK
            auto& self = *static_cast<Seen*>(user);
            int32_t code = 999;
            // Only the first four bytes of the data are read as the code.
            if (data != nullptr) std::memcpy(&code, data, sizeof code);
            if (itemHit == 7 && code == 7) code = 998; // the drop info starts with the list's id
            self.codes.push_back(code);
        }
    };
    for (const Case& c : cases)
    {
        Dialogs().QueueScript(c.script);
        Seen seen;
        host.SDK().RunLayoutDialog(id, &Seen::Handler, &seen, "");
        const bool played = !c.codes.empty();
        // A refused script records one failure, and a played one records none.
        EXPECT_EQ(Dialogs().TakeFailures().size(), played ? 0u : 1u) << c.what;
        if (played)
        {
            EXPECT_EQ(seen.codes, c.codes) << c.what;
        }
    }
    const StandIn::DialogLayout& layout = *Dialogs().Find(id);
    // Select {2, 0} followed by AddToSelection {1} leaves all three selected, and selected reports
    // the lowest, 0.
    EXPECT_EQ(layout.Find(5)->choiceState.selected, (std::vector<int16_t>{0, 1, 2}));
    EXPECT_EQ(layout.Find(5)->selected, 0);
    // The pull-down keeps the choice from its one played case, 2.
    EXPECT_EQ(layout.Find(4)->selected, 2);
    // r0 went after r2, then stayed when dropped onto a row.
    std::vector<std::string> texts;
    for (const auto& row : layout.Find(7)->rows)
        texts.push_back(row.cells[0]);
    EXPECT_EQ(texts, (std::vector<std::string>{"r1", "r2", "r0"}));
    EXPECT_TRUE(layout.Find(7)->rows[2].selected);
    EXPECT_EQ(layout.Find(7)->listBrowserEvent->row, 0);
}

TEST_F(DialogServiceTest, AlertsAreLoggedAndQuestionsAnsweredFromTheQueue)
{
    // A critical alert takes no answer but is still logged, so three alerts are recorded in all.
    HX_AlertCritical(cbp(), Text(P("Broken")), Text(P("Try again")));
    // The queued answer is used by the next question and is then gone.
    Dialogs().QueueAlertAnswer(2);
    const std::string empty = P("");
    EXPECT_EQ(HX_AlertQuestion(cbp(), Text(P("Save?")), Text(empty), 1, Text(empty), Text(empty), Text(empty),
                               Text(empty), Text(empty), Text(empty), Text(empty)),
              2);
    // With no answer queued the default button answers.
    EXPECT_EQ(HX_AlertQuestion(cbp(), Text(P("Again?")), Text(empty), 3, Text(empty), Text(empty),
                               Text(empty), Text(empty), Text(empty), Text(empty), Text(empty)),
              3);
    const auto& alerts = Dialogs().Alerts();
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[0].kind, StandIn::AlertRecord::Kind::Critical);
    EXPECT_EQ(alerts[0].advice, "Try again");
    EXPECT_EQ(alerts[1].text, "Save?");
}

// Captures the bytes the SDK assigns to it as one string.
class TextOut final : public IHostTextOut
{
public:
    void Assign(const char* bytes, std::size_t length) override { text.assign(bytes, length); }
    std::string text;
};

TEST_F(DialogServiceTest, TheListingOfADialogIsUTF8)
{
    // Dialog texts are in the application encoding (Mac Roman: 0x9A is o-umlaut,
    // 0xA7 sharp s); the listing shows them as UTF-8, escaped as before.
    const StandIn::DialogLayout& layout = Dialogs().CreateLayout("Gr\x9A\xA7"
                                                                 "e \"1\"\n",
                                                                 "OK", "Cancel");
    // ShowDialog lists the layout, and the part before " (" is its heading with the title, where
    // the quotes and newline appear as \" and \x0a.
    const std::string shown = StandIn::ShowDialog(layout, "opens", {});
    EXPECT_EQ(shown.substr(0, shown.find(" (")), "dialog \"Gr\xC3\xB6\xC3\x9F"
                                                 "e \\\"1\\\"\\x0a\"");
}

TEST_F(DialogServiceTest, SavedSettingsAreOneStoreForCallsAndSDK)
{
    // A setting written through the numbered call is read through the SDK, and one written through
    // the SDK is read through the numbered call.
    HX_SetSavedSetting(cbp(), Text(P("Cat/Sub")), Text(P("x")), Text(P("10")));
    TextOut value;
    EXPECT_TRUE(host.SDK().GetSavedValue("Cat/Sub", "x", value));
    EXPECT_EQ(value.text, "10");
    host.SDK().SetSavedValue("Cat/Sub", "y", "20");
    unsigned char buffer[256] = {};
    EXPECT_TRUE(HX_GetSavedSetting(cbp(), Text(P("Cat/Sub")), Text(P("y")), buffer));
    EXPECT_EQ(FromP(buffer), "20");
    EXPECT_FALSE(HX_GetSavedSetting(cbp(), Text(P("Other")), Text(P("y")), buffer));
    // Categories match whole, so "Cat" does not find a value stored under "Cat/Sub".
    EXPECT_FALSE(host.SDK().GetSavedValue("Cat", "x", value));
}

TEST_F(DialogServiceTest, PaletteConvertsBothWays)
{
    // Each index is converted to a colour and back, and the round trip must return the same index,
    // including at both ends of the range.
    for (int index : {0, 43, 215, 216, 255})
    {
        RGBColor color{};
        HX_ColorIndexToRGB(cbp(), index, &color);
        short back = -1;
        HX_RGBToColorIndex(cbp(), &color, &back);
        EXPECT_EQ(back, index);
    }
    RGBColor white{};
    HX_ColorIndexToRGB(cbp(), 215, &white);
    // Index 215 converts to full white, with each channel at 65535.
    EXPECT_EQ(white, (RGBColor{65535, 65535, 65535}));
}

namespace Desk = ::Desktop;

// Records every mouse event it is sent, with its location and click count, and reports the event
// as unhandled, so the sender passes that status back.
struct MouseLog
{
    std::vector<uint32_t> kinds;
    Desk::HIPoint where{};
    uint32_t clicks = 0;

    static Desk::OSStatus Handler(Desk::EventHandlerCallRef, Desk::EventRef event, void* user)
    {
        auto* log = static_cast<MouseLog*>(user);
        log->kinds.push_back(Desk::GetEventKind(event));
        Desk::GetEventParameter(event, Desk::kEventParamMouseLocation, sizeof log->where, nullptr,
                                &log->where);
        Desk::GetEventParameter(event, Desk::kEventParamClickCount, sizeof log->clicks, nullptr,
                                &log->clicks);
        return Desk::eventNotHandledErr;
    }
};

TEST(DesktopWindowsTest, InstalledHandlersReceiveTheirKindsUntilRemoved)
{
    using namespace StandIn::DesktopWindows;
    // The second value of the rectangle is the left edge, which the content bounds below report as
    // 20.
    Desk::WindowRef window = NewWindow({40, 20, 440, 620});
    const Desk::EventTypeSpec types[] = {{Desk::kEventClassMouse, Desk::kEventMouseDown},
                                         {Desk::kEventClassMouse, Desk::kEventMouseUp}};
    MouseLog log;
    Desk::EventHandlerRef ref = nullptr;
    // The handler asks only for mouse-down and mouse-up and is installed on the window's event
    // target.
    ASSERT_EQ(Desk::InstallEventHandler(Desk::GetWindowEventTarget(window), &MouseLog::Handler, 2, types,
                                        &log, &ref),
              Desk::noErr);
    EXPECT_EQ(HandlerCount(window), 1u);

    MouseEvent up;
    up.kind = Desk::kEventMouseUp;
    up.x = 30;
    up.y = 50;
    up.clickCount = 2;
    EXPECT_EQ(SendMouseEvent(window, up), Desk::eventNotHandledErr);
    MouseEvent moved;
    moved.kind = Desk::kEventMouseMoved;
    SendMouseEvent(window, moved); // not asked for
    EXPECT_EQ(log.kinds, std::vector<uint32_t>{Desk::kEventMouseUp});
    EXPECT_EQ(log.where.x, 30.0f);
    EXPECT_EQ(log.clicks, 2u);

    Desk::Rect bounds{};
    EXPECT_EQ(Desk::GetWindowBounds(window, Desk::kWindowContentRgn, &bounds), Desk::noErr);
    EXPECT_EQ(bounds.left, 20);

    EXPECT_EQ(Desk::RemoveEventHandler(ref), Desk::noErr);
    // Removing the same handler twice fails with paramErr, and after removal the up event reaches
    // no handler.
    EXPECT_EQ(Desk::RemoveEventHandler(ref), Desk::paramErr);
    SendMouseEvent(window, up);
    EXPECT_EQ(log.kinds.size(), 1u);
    DisposeWindow(window);
    // A disposed window has no event target.
    EXPECT_EQ(Desk::GetWindowEventTarget(window), nullptr);
}
} // namespace

// Alerts raised while no dialog runs (a save failure after the dialog closed)
// are answered by a script of alert and chooser steps alone, in order, which
// accepts them; any other is answered by the queue or its default, unexpected.
TEST_F(DialogServiceTest, StepsOutsideDialogsAnswerAndAcceptAlerts)
{
    using Kind = StandIn::AlertRecord::Kind;
    // The script has no title and holds only chooser and alert steps, which are used outside any
    // dialog in order.
    Dialogs().QueueScript(DialogScript::FromJson(
        nlohmann::json::parse(R"([ { "chooser": { "file": "a.xml" } }, { "alert": 2 }, { "alert": 0 } ])")));
    EXPECT_EQ(Dialogs().PendingScripts(), 1u);
    // The next step is a chooser step, so the script does not answer this question; it gets its
    // default button, 1, and is recorded as unexpected.
    EXPECT_EQ(Dialogs().Alert(Kind::Question, "first?", "", 1), 1) << "a chooser step comes first";
    // Taking the chooser step moves the script on to its alert steps.
    EXPECT_EQ(Dialogs().TakeChooserAnswer(), std::optional<std::string>("a.xml"));
    EXPECT_EQ(Dialogs().Alert(Kind::Question, "second?", "", 1), 2);
    // The last alert step answers this alert, and the script is used up.
    EXPECT_EQ(Dialogs().Alert(Kind::Critical, "lost", "file: cause"), 0);
    EXPECT_EQ(Dialogs().PendingScripts(), 0u);
    // With the script gone, this alert takes its default and is unexpected, while the next falls
    // inside ExpectAlerts(true) and is marked expected.
    Dialogs().Alert(Kind::Critical, "unanswered", "");
    Dialogs().ExpectAlerts(true);
    Dialogs().Alert(Kind::Critical, "declared", "");
    Dialogs().ExpectAlerts(false);
    std::vector<std::pair<std::string, bool>> seen;
    for (const StandIn::AlertRecord& alert : Dialogs().Alerts())
        seen.emplace_back(alert.text, alert.expected);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"first?", false},
                                                               {"second?", true},
                                                               {"lost", true},
                                                               {"unanswered", false},
                                                               {"declared", true}}));
}
