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
//                "ok" ] }                    "ok" and "cancel" press items 1 and 2
//
// Each step changes the item as the user would, then the host calls the
// dialog's handler with that item. An alert step is not played so: it answers
// the next alert the dialog raises while it runs, in the order of the steps, so
// it follows the step whose handler raises that alert. A plain array of steps
// is a script too.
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
        OK,
        Cancel,
    };

    Action action = Action::Press;
    int32_t item = 0;
    std::string text;                       // SetText; Choose by text
    int32_t value = 0;                      // SetValue; Choose by index (when text is empty); Alert
    double real = 0;                        // SetReal
    SDialogEventRecord data{};              // Event
    StandIn::ListBrowserEvent browserEvent; // ListBrowserEvent
    bool doubleClick = false;               // ListBrowserEvent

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
    // Answers the next alert the dialog raises with `button`.
    DialogScript& AnswerAlert(int16_t button);
    DialogScript& OK();
    DialogScript& Cancel();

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
