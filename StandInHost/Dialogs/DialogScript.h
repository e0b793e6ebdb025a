// What the user does in one dialog, step by step: the stand-in host's modal
// loop plays it. Tests build scripts in code; scenario files give the same
// steps as JSON:
//
//   { "dialog": "Object Info",              optional: the title the dialog must have
//     "steps": [ { "set-text": 5, "text": "Door" },
//                { "set-value": 6, "value": 1 },
//                { "set-real": 7, "value": 2.5 },
//                { "choose": 8, "index": 2 },  or  { "choose": 8, "text": "Right" },
//                { "press": 9 },
//                { "double-click": 10 },
//                { "event": 11, "code": -1, "x": 3, "y": 4 },
//                { "list-browser-event": 12, "type": 3, "row": 1, "column": 0, "double": false },
//                { "alert": 1 },             the button (0 to 3) that answers the next alert
//                { "select": 13, "indexes": [1, 3], "add": false },
//                { "drop": 12, "rows": [0, 2], "row": 4, "column": 0, "on-row": false, "type": 0 },
//                { "chooser": { "file": "layout.xml" } },  the file the next file chooser chooses
//                { "chooser": { "folder": "Help" } },  the folder the next folder chooser chooses
//                { "chooser": "cancel" },    the next file or folder chooser is cancelled
//                { "click": 4, "x": 20, "y": 30, "shift": true, "double": false },
//                "ok" ] }                    "ok" and "cancel" press items 1 and 2
//
// Each step changes the item as the user would, then the host calls the
// dialog's handler with that item. An alert step is not played so: it answers
// the next alert the dialog raises while it runs, in the order of the steps, so
// it follows the step whose handler raises that alert. A chooser step answers
// the next file chooser in the same way; chooser steps at the start of a script
// answer the choosers a command raises before its dialog opens, so a script of
// chooser steps alone answers a command that opens no dialog. A chosen file is
// relative to the filing service's root, or an absolute path inside a folder it
// admits read only; any other, or one leading out of the root with "..",
// cancels the chooser. A folder answer given to a file chooser, or a file
// answer to a folder chooser, cancels it too. A plain array of steps is a
// script too.
// JSON is UTF-8; the texts a user types or reads (set-text, choose by text, the
// dialog's title) are held in the application encoding, as the module reads its
// items, and one holding a character that encoding lacks is refused, naming the
// step. Scripts built in code give those texts in the application encoding.
// A list-browser event on a row selects that row alone, as a click does.
// "select" sets a list box's selection to the choices given, or with "add"
// adds them to it (a pull-down takes one choice). "drop" drags rows of a list
// browser with drag and drop enabled before row "row" (the row count: after
// the last row), or onto it with "on-row", and plays the host's three drop
// messages (see SListBrowserDropInfo); "type" is the event type the list's
// event information then reports, with the first dragged row and the column.
// "click" clicks a custom-drawn control with the mouse at its local point
// (x right, y down), holding the shift key when asked: the dialog's window
// gets the mouse's release, as the platform delivers it (for "double", a
// second one with a click count of 2); no item hit of its own follows.
#pragma once

#include "DialogItem.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace StandIn
{
struct DialogStep
{
    enum class Action
    {
        SetText,
        SetValue,
        SetReal,
        Choose,
        Press,
        DoubleClick,
        Event,
        ListBrowserEvent,
        Alert,
        Select,
        Drop,
        OK,
        Cancel,
        Chooser,
        Click,
    };

    Action action = Action::Press;
    int32_t item = 0;
    std::string
        text; // SetText; Choose by text; Chooser: the file, a folder with "/" after it (empty cancels)
    int32_t value = 0;                      // SetValue; Choose by index (when text is empty); Alert
    double real = 0;                        // SetReal
    SDialogEventRecord data{};              // Event; Click: the control-local point
    StandIn::ListBrowserEvent browserEvent; // ListBrowserEvent; Drop: type, target row and column
    bool doubleClick = false;               // ListBrowserEvent, Click
    bool shift = false;                     // Click: with the shift key held
    std::vector<int16_t> indexes;           // Select: the choices; Drop: the dragged rows
    bool add = false;                       // Select: add to the selection
    bool onRow = false;                     // Drop: onto the target row

    // The item hit the host reports for this step.
    int32_t ItemHit() const;
};

class DialogScript
{
public:
    DialogScript() = default;
    // A script that may be played only in a dialog of this title.
    explicit DialogScript(std::string expectedTitle) : mExpectedTitle(std::move(expectedTitle)) {}

    DialogScript& SetText(int32_t item, std::string text);
    DialogScript& SetValue(int32_t item, int32_t value);
    DialogScript& SetReal(int32_t item, double value);
    DialogScript& Choose(int32_t item, int16_t index);
    DialogScript& Choose(int32_t item, std::string choiceText);
    DialogScript& Press(int32_t item);
    DialogScript& DoubleClick(int32_t item);
    DialogScript& Event(int32_t item, int32_t code, int32_t x = 0, int32_t y = 0);
    DialogScript& ListBrowserEvent(int32_t item, int32_t type, int32_t row, int32_t column,
                                   bool doubleClick = false);
    // A mouse click on a custom-drawn control at its local point (x, y).
    DialogScript& Click(int32_t item, int32_t x, int32_t y, bool shift = false, bool doubleClick = false);
    // Answers the next alert the dialog raises with `button`.
    DialogScript& AnswerAlert(int16_t button);
    DialogScript& Select(int32_t item, std::vector<int16_t> indexes);
    DialogScript& AddToSelection(int32_t item, std::vector<int16_t> indexes);
    DialogScript& Drop(int32_t item, std::vector<int16_t> rows, int32_t targetRow, int32_t column = 0,
                       bool onRow = false, int32_t eventType = 0);
    DialogScript& OK();
    DialogScript& Cancel();
    // Answers the next file chooser with a file under the filing root, or cancels it.
    DialogScript& ChooseFile(std::string relativePath);
    DialogScript& CancelChooser() { return ChooseFile({}); }
    // Answers the next folder chooser.
    DialogScript& ChooseFolder(std::string path);
    // Takes the chooser steps at the script's start away from it, in order.
    std::vector<DialogStep> TakeLeadingChooserSteps();

    const std::string& ExpectedTitle() const { return mExpectedTitle; }
    const std::vector<DialogStep>& Steps() const { return mSteps; }

    // Throws std::runtime_error naming the step that cannot be read.
    static DialogScript FromJson(const nlohmann::json& script);
    nlohmann::json ToJson() const;

private:
    DialogScript& Add(DialogStep step);

    std::string mExpectedTitle;
    std::vector<DialogStep> mSteps;
};
} // namespace StandIn
