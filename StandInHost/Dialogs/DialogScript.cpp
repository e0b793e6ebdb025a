/*
 * Builds the list of DialogStep values a dialog script plays, either through chained builder calls
 * or by reading JSON, and writes a script back to JSON. FromJson takes either an object holding
 * the expected title and its steps or a bare array of steps, and reads each step with
 * StepFromJson. StepFromJson finds the step's single action key, checks and converts its fields,
 * and throws runtime_error naming the step. ToJson mirrors that format, turning texts back into
 * UTF-8 and a chooser folder's trailing "/" back into a "folder" key. ItemHit and
 * TakeLeadingChooserSteps serve the player of the script.
 */
#include "DialogScript.h"

#include "JsonFields.h"

#include "Filing/FilingText.h"

#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>
#include <utility>

namespace StandIn
{
namespace
{
using Json = nlohmann::json;
using Action = DialogStep::Action;

// The JSON key of each action, in the order of DialogStep::Action.
constexpr std::array kActionKeys = {
    "set-text", "set-value", "set-real", "choose", "press",  "double-click", "event", "list-browser-event",
    "alert",    "select",    "drop",     "ok",     "cancel", "chooser",      "click"};
// Ties the key table's length to the enum. An action added after Click without a key fails to
// compile, but keeping the two in the same order is still done by hand.
static_assert(kActionKeys.size() == static_cast<std::size_t>(Action::Click) + 1);

// Item 0 is left for the steps that name no item: Alert, Chooser, OK and Cancel.
DialogStep Step(Action action, int32_t item = 0)
{
    DialogStep step;
    step.action = action;
    step.item = item;
    return step;
}

const char* KeyOf(Action action)
{
    return kActionKeys[static_cast<std::size_t>(action)];
}

[[noreturn]] void Fail(std::size_t index, const std::string& what)
{
    // The index is zero-based and the message counts from one, so index 0 is reported as "step 1".
    throw std::runtime_error("dialog script, step " + std::to_string(index + 1) + ": " + what);
}

// A text the user types or reads in a dialog: scripts are UTF-8, the module
// reads and writes its items in the application encoding, as it does every text
// of its own. A character that encoding lacks could never be typed there.
std::string ItemText(const Json& spec, const char* key, const std::string& where)
{
    // Conversion must round-trip. Representable refuses a character the encoding lacks, and
    // comparing the text converted back to UTF-8 refuses any conversion that changes it.
    const std::string utf8 = JsonFields::TextField(spec, key, {}, where);
    std::string text = FilingText::FromUTF8(utf8);
    if (!FilingText::Representable(utf8) || FilingText::ToUTF8(text) != utf8)
        throw std::runtime_error(where + ", \"" + key + "\": \"" + utf8 +
                                 "\" holds a character the application's text encoding lacks");
    return text;
}

// A required array of choice or row numbers, each a 16-bit integer, as the host numbers them.
std::vector<int16_t> Indexes(const Json& spec, const char* key, const std::string& where)
{
    const std::string field = where + ", \"" + key + "\"";
    // An empty array passes here; callers that need at least one entry check that themselves.
    if (!spec.contains(key)) JsonFields::Fail(where, std::string("no \"") + key + "\"");
    const Json& list = spec.at(key);
    if (!list.is_array()) JsonFields::Fail(field, "is not an array");
    std::vector<int16_t> result;
    for (const Json& value : list)
        result.push_back(JsonFields::IntegerOf<int16_t>(value, field));
    return result;
}

DialogStep StepFromJson(const Json& spec, std::size_t index)
{
    DialogStep step;
    // The bare string form stands only for "ok" and "cancel"; every other action needs an object.
    if (spec.is_string())
    {
        const auto word = spec.get<std::string>();
        if (word != "ok" && word != "cancel")
            Fail(index, "\"" + word + "\" is neither \"ok\" nor \"cancel\"");
        step.action = word == "ok" ? Action::OK : Action::Cancel;
        return step;
    }
    if (!spec.is_object()) Fail(index, "a step is a JSON object or \"ok\" / \"cancel\"");

    bool found = false;
    // Every key is scanned instead of stopping at the first match, so a step holding two action
    // keys, such as "press" together with "ok", is refused.
    for (std::size_t a = 0; a < kActionKeys.size(); ++a)
    {
        if (!spec.contains(kActionKeys[a])) continue;
        if (found) Fail(index, "a step does one thing");
        found = true;
        step.action = static_cast<Action>(a);
    }
    if (!found)
        Fail(index, "no action (set-text, set-value, set-real, choose, press, double-click, event, "
                    "list-browser-event, alert, select, drop, ok, cancel, chooser, click)");

    // OK and Cancel carry nothing more, so whatever value their key holds in object form is
    // ignored.
    if (step.action == Action::OK || step.action == Action::Cancel) return step;
    const std::string where = "dialog script, step " + std::to_string(index + 1);
    using namespace JsonFields;
    if (step.action == Action::Alert)
    {
        // The alert's value is the answering button and must lie from 0 to 3.
        step.value = static_cast<int32_t>(Integer(spec.at("alert"), 0, 3, where + ", \"alert\""));
        return step;
    }
    if (step.action == Action::Chooser)
    {
        const Json& answer = spec.at("chooser");
        // A "cancel" answer leaves text empty, which is how an empty chooser text means cancel.
        if (answer.is_string() && answer.get<std::string>() == "cancel") return step;
        // Exactly one key is allowed, and it must be "file" or "folder".
        if (!answer.is_object() || answer.size() != 1 ||
            (!answer.contains("file") && !answer.contains("folder")))
            Fail(index, "\"chooser\" is {\"file\": NAME}, {\"folder\": NAME} or \"cancel\"");
        const std::string kind = answer.contains("file") ? "file" : "folder";
        step.text = TextField(answer, kind.c_str(), {}, where + ", \"chooser\"");
        if (step.text.empty()) Fail(index, "the chooser's \"" + kind + "\" is empty (\"cancel\" cancels)");
        // A trailing "/" is what marks a folder, so a name that already ends in one is refused.
        // For example, folder "Help" is stored as "Help/", while a file "a/" would read back as a
        // folder.
        if (step.text.back() == '/') Fail(index, "the chooser's \"" + kind + "\" ends with \"/\"");
        if (kind == "folder") step.text += '/';
        return step;
    }
    // The item id is the value of the action's own key, so {"press": 9} targets item 9.
    step.item = RequiredInteger<int32_t>(spec, KeyOf(step.action), where);
    switch (step.action)
    {
    case Action::SetText:
        if (!spec.contains("text")) Fail(index, "no \"text\"");
        step.text = ItemText(spec, "text", where);
        break;
    case Action::SetValue:
        step.value = RequiredInteger<int32_t>(spec, "value", where);
        break;
    case Action::SetReal:
        if (!spec.contains("value")) Fail(index, "no \"value\"");
        step.real = Real(spec.at("value"), where + ", \"value\"");
        break;
    case Action::Choose:
        // When both "text" and "index" are present, the text wins.
        if (spec.contains("text"))
            step.text = ItemText(spec, "text", where);
        else
            step.value = RequiredInteger<int16_t>(spec, "index", where);
        break;
    case Action::Event:
        // The code is required, while x and y default to 0.
        step.data = {RequiredInteger<int32_t>(spec, "code", where),
                     IntegerField<int32_t>(spec, "x", 0, where), IntegerField<int32_t>(spec, "y", 0, where)};
        break;
    case Action::Click:
        // The event code stays 0 for a click. The point is read in 16-bit range but stored in the
        // record's fields.
        step.data = {0, RequiredInteger<int16_t>(spec, "x", where),
                     RequiredInteger<int16_t>(spec, "y", where)};
        step.shift = FlagField(spec, "shift", false, where);
        step.doubleClick = FlagField(spec, "double", false, where);
        break;
    case Action::ListBrowserEvent:
        step.browserEvent = {RequiredInteger<int32_t>(spec, "type", where),
                             IntegerField<int32_t>(spec, "row", 0, where),
                             IntegerField<int32_t>(spec, "column", 0, where)};
        step.doubleClick = FlagField(spec, "double", false, where);
        break;
    case Action::Select:
        step.indexes = Indexes(spec, "indexes", where);
        step.add = FlagField(spec, "add", false, where);
        break;
    case Action::Drop:
        step.indexes = Indexes(spec, "rows", where);
        // Drop needs at least one dragged row, whereas Select accepts an empty list.
        if (step.indexes.empty()) Fail(index, "\"rows\" names no row");
        // The target row is required and read as int16_t, then kept in the event's 32-bit row
        // field.
        step.browserEvent = {IntegerField<int32_t>(spec, "type", 0, where),
                             RequiredInteger<int16_t>(spec, "row", where),
                             IntegerField<int16_t>(spec, "column", 0, where)};
        step.onRow = FlagField(spec, "on-row", false, where);
        break;
    default:
        break;
    }
    return step;
}
} // namespace

int32_t DialogStep::ItemHit() const
{
    // A double click is reported as the negated item, so double-clicking item 10 gives -10, and a
    // list-browser event on item 12 with doubleClick set gives -12.
    switch (action)
    {
    case Action::OK:
        return kDialogOKItem;
    case Action::Cancel:
        return kDialogCancelItem;
    case Action::DoubleClick:
        return -item;
    case Action::ListBrowserEvent:
        // A single list-browser event reports the plain item id.
        return doubleClick ? -item : item;
    default:
        return item;
    }
}

DialogScript& DialogScript::Add(DialogStep step)
{
    // Returning *this lets builder calls chain, as in Press(9).OK().
    mSteps.push_back(std::move(step));
    return *this;
}

DialogScript& DialogScript::SetText(int32_t item, std::string text)
{
    DialogStep s = Step(Action::SetText, item);
    s.text = std::move(text);
    return Add(std::move(s));
}

DialogScript& DialogScript::SetValue(int32_t item, int32_t value)
{
    DialogStep s = Step(Action::SetValue, item);
    s.value = value;
    return Add(std::move(s));
}

DialogScript& DialogScript::SetReal(int32_t item, double value)
{
    DialogStep s = Step(Action::SetReal, item);
    s.real = value;
    return Add(std::move(s));
}

DialogScript& DialogScript::Choose(int32_t item, int16_t index)
{
    // The index goes into value and text stays empty. ToJson tells the two Choose forms apart by
    // whether text is empty, so choosing an empty text is written back as an index.
    DialogStep s = Step(Action::Choose, item);
    s.value = index;
    return Add(std::move(s));
}

DialogScript& DialogScript::Choose(int32_t item, std::string choiceText)
{
    DialogStep s = Step(Action::Choose, item);
    s.text = std::move(choiceText);
    return Add(std::move(s));
}

DialogScript& DialogScript::Press(int32_t item)
{
    return Add(Step(Action::Press, item));
}

DialogScript& DialogScript::DoubleClick(int32_t item)
{
    return Add(Step(Action::DoubleClick, item));
}

DialogScript& DialogScript::Event(int32_t item, int32_t code, int32_t x, int32_t y)
{
    DialogStep s = Step(Action::Event, item);
    s.data = {code, x, y};
    return Add(std::move(s));
}

DialogScript& DialogScript::Click(int32_t item, int32_t x, int32_t y, bool shift, bool doubleClick)
{
    DialogStep s = Step(Action::Click, item);
    s.data = {0, x, y};
    s.shift = shift;
    s.doubleClick = doubleClick;
    return Add(std::move(s));
}

DialogScript& DialogScript::ListBrowserEvent(int32_t item, int32_t type, int32_t row, int32_t column,
                                             bool doubleClick)
{
    DialogStep s = Step(Action::ListBrowserEvent, item);
    s.browserEvent = {type, row, column};
    s.doubleClick = doubleClick;
    return Add(std::move(s));
}

DialogScript& DialogScript::ChooseFile(std::string relativePath)
{
    // The path is not checked here. An empty one is how CancelChooser cancels the next chooser.
    DialogStep s = Step(Action::Chooser);
    s.text = std::move(relativePath);
    return Add(std::move(s));
}

DialogScript& DialogScript::ChooseFolder(std::string path)
{
    // Appends the folder marker, so "Help" becomes "Help/".
    return ChooseFile(std::move(path) + "/");
}

std::vector<DialogStep> DialogScript::TakeLeadingChooserSteps()
{
    std::size_t n = 0;
    // Stops at the first step that is not a chooser. Chooser steps later in the script stay where
    // they are, for the running dialog.
    while (n < mSteps.size() && mSteps[n].action == Action::Chooser)
        ++n;
    // Copies the leading run out and then erases it from the script, keeping its order.
    std::vector<DialogStep> taken(mSteps.begin(), mSteps.begin() + static_cast<std::ptrdiff_t>(n));
    mSteps.erase(mSteps.begin(), mSteps.begin() + static_cast<std::ptrdiff_t>(n));
    return taken;
}

DialogScript& DialogScript::AnswerAlert(int16_t button)
{
    DialogStep s = Step(Action::Alert);
    // Unlike the JSON reader, this does not check that the button lies from 0 to 3.
    s.value = button;
    return Add(std::move(s));
}

DialogScript& DialogScript::Select(int32_t item, std::vector<int16_t> indexes)
{
    DialogStep s = Step(Action::Select, item);
    s.indexes = std::move(indexes);
    return Add(std::move(s));
}

DialogScript& DialogScript::AddToSelection(int32_t item, std::vector<int16_t> indexes)
{
    DialogStep s = Step(Action::Select, item);
    s.indexes = std::move(indexes);
    // This is the Select action with add set; ToJson writes it as "select" with "add": true.
    s.add = true;
    return Add(std::move(s));
}

DialogScript& DialogScript::Drop(int32_t item, std::vector<int16_t> rows, int32_t targetRow, int32_t column,
                                 bool onRow, int32_t eventType)
{
    DialogStep s = Step(Action::Drop, item);
    s.indexes = std::move(rows);
    // The target row and column travel in browserEvent, with the event type the list reports after
    // the drop.
    s.browserEvent = {eventType, targetRow, column};
    s.onRow = onRow;
    return Add(std::move(s));
}

DialogScript& DialogScript::OK()
{
    return Add(Step(Action::OK));
}

DialogScript& DialogScript::Cancel()
{
    return Add(Step(Action::Cancel));
}

DialogScript DialogScript::FromJson(const Json& script)
{
    DialogScript result;
    // Points at the whole document when it is a bare array, or at its "steps" member when it is an
    // object.
    const Json* steps = &script;
    if (script.is_object())
    {
        result.mExpectedTitle = ItemText(script, "dialog", "dialog script");
        if (!script.contains("steps")) throw std::runtime_error("dialog script: no \"steps\"");
        steps = &script.at("steps");
    }
    if (!steps->is_array()) throw std::runtime_error("dialog script: the steps are a JSON array");
    try
    {
        for (std::size_t i = 0; i < steps->size(); ++i)
            result.mSteps.push_back(StepFromJson((*steps)[i], i));
    }
    catch (const Json::exception& e) // one kind of error for every reader
    {
        throw std::runtime_error(std::string("dialog script: ") + e.what());
    }
    return result;
}

Json DialogScript::ToJson() const
{
    Json steps = Json::array();
    for (const DialogStep& s : mSteps)
    {
        if (s.action == Action::OK || s.action == Action::Cancel)
        {
            // OK and Cancel are written in their bare string form.
            steps.push_back(KeyOf(s.action));
            continue;
        }
        if (s.action == Action::Chooser)
        {
            // An empty text is written as "cancel". Otherwise the trailing "/" is stripped into a
            // folder answer, so "Help/" becomes {"folder": "Help"}, and anything else is a file.
            Json answer("cancel");
            if (!s.text.empty() && s.text.back() == '/')
                answer = Json{{"folder", s.text.substr(0, s.text.size() - 1)}};
            else if (!s.text.empty())
                answer = Json{{"file", s.text}};
            steps.push_back({{KeyOf(s.action), answer}});
            continue;
        }
        // An alert step carries its button under its key, where every other step carries its item.
        Json step = {{KeyOf(s.action), s.action == Action::Alert ? s.value : s.item}};
        switch (s.action)
        {
        case Action::SetText:
            // Texts are held in the application encoding and go back to UTF-8 for JSON.
            step["text"] = FilingText::ToUTF8(s.text);
            break;
        case Action::SetValue:
            step["value"] = s.value;
            break;
        case Action::SetReal:
            step["value"] = s.real;
            break;
        case Action::Choose:
            if (s.text.empty())
                step["index"] = s.value;
            else
                step["text"] = FilingText::ToUTF8(s.text);
            break;
        case Action::Event:
            step["code"] = s.data.code;
            step["x"] = s.data.x;
            step["y"] = s.data.y;
            break;
        case Action::Click:
            step["x"] = s.data.x;
            step["y"] = s.data.y;
            step["shift"] = s.shift;
            step["double"] = s.doubleClick;
            break;
        case Action::ListBrowserEvent:
            step["type"] = s.browserEvent.type;
            step["row"] = s.browserEvent.row;
            step["column"] = s.browserEvent.column;
            step["double"] = s.doubleClick;
            break;
        case Action::Select:
            step["indexes"] = s.indexes;
            step["add"] = s.add;
            break;
        case Action::Drop:
            step["rows"] = s.indexes;
            step["row"] = s.browserEvent.row;
            step["column"] = s.browserEvent.column;
            step["on-row"] = s.onRow;
            step["type"] = s.browserEvent.type;
            break;
        default:
            break;
        }
        steps.push_back(std::move(step));
    }
    Json script = {{"steps", std::move(steps)}};
    // An empty expected title is left out; FromJson reads an object without "dialog" as well.
    if (!mExpectedTitle.empty()) script["dialog"] = FilingText::ToUTF8(mExpectedTitle);
    return script;
}
} // namespace StandIn
