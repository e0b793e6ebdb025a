// The stand-in host's layout-dialog service: layouts built in code through the
// host calls or from layout resources, the state of every item, and the modal
// loop, which plays the next queued dialog script instead of waiting for a user.
// Alerts are logged; one raised while a dialog runs takes its answer from the
// alert steps of that dialog's script, any other from a queue of its own.
#pragma once

#include "DialogLayout.h"
#include "DialogScript.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace StandIn
{
class Registry;
class RoutineTable;

struct AlertRecord
{
    enum class Kind
    {
        Critical,
        Inform,
        Question,
    };
    Kind kind;
    std::string text;
    std::string advice;
    int16_t answer = 0; // questions: the button the script chose (0 to 3)
    // A script step answered it, or the runner expected the alerts of what it
    // played: a critical alert that was not expected is a failure of the run.
    bool expected = false;
};

class DialogService
{
public:
    DialogService();
    ~DialogService();
    DialogService(const DialogService&) = delete;
    DialogService& operator=(const DialogService&) = delete;

    // ---- Layouts ----
    DialogLayout& CreateLayout(std::string title, std::string okText, std::string cancelText);
    // A new layout from a layout resource: one given with AddLayoutResource, else
    // the file Dialogs/<id>.json under the session's resource root. Null when
    // there is none or it is malformed (which is also recorded as a failure).
    DialogLayout* LayoutFromResource(int16_t resourceID);
    void AddLayoutResource(int16_t resourceID, const nlohmann::json& description);
    DialogLayout* Find(int32_t dialogID);
    DialogItem* FindItem(int32_t dialogID, int32_t itemID);
    // The newest layout of a title; null when there is none.
    DialogLayout* FindByTitle(const std::string& title);
    // Layouts in creation order.
    std::vector<DialogLayout*> Layouts();
    // How many layouts were built from that layout resource, so a test can tell
    // that a dialog run built its layout once.
    std::size_t LayoutsBuiltFrom(int16_t resourceID) const;

    // ---- Modal loop ----
    // Queues the script of the next dialog to run; nested dialogs take the next ones in turn.
    // Its leading chooser steps answer the choosers raised before a dialog opens.
    // A script of chooser and alert steps alone queues no dialog script: its
    // steps answer, in order, the choosers and alerts raised while no dialog
    // runs (a save failure after a dialog closed, say).
    void QueueScript(DialogScript script);
    // Scripts no dialog took yet, and one more while steps outside dialogs are left.
    std::size_t PendingScripts() const { return mScripts.size() + (mOutsideSteps.empty() ? 0 : 1); }
    // Drops what no dialog took, so that a failed step leaves nothing for the next one.
    void DropPendingScripts()
    {
        mScripts.clear();
        mOutsideSteps.clear();
    }
    // Writes the script of a dialog that opens with none queued, once its set-up
    // has filled it (a runner that answers what it sees); nothing leaves it unscripted.
    using ScriptWriter = std::function<std::optional<DialogScript>(const DialogLayout& layout)>;
    void SetScriptWriter(ScriptWriter writer) { mWriter = std::move(writer); }
    int32_t RunLayoutDialog(int32_t dialogID, DialogEventHandlerProc handler, void* userData,
                            const std::string& contextualHelpID);
    // The dialogs now in their modal loops, innermost last.
    const std::vector<int32_t>& Running() const { return mRunning; }
    // Called with each dialog as it opens (after set-up) and as it closes (before set-down).
    using ShowObserver = std::function<void(const DialogLayout& layout, bool opening)>;
    void SetShowObserver(ShowObserver observer) { mShow = std::move(observer); }

    // ---- Alerts ----
    // An answer for an alert raised outside a running dialog's script.
    void QueueAlertAnswer(int16_t button);
    // From now on every alert counts as expected (a runner's step that declares
    // the alerts it answers), or again only those a script step answers.
    void ExpectAlerts(bool expected) { mAlertsExpected = expected; }
    // Logs the alert. When the next step of the innermost running dialog's script
    // is an alert step, the alert takes it; with no dialog running, the next step
    // outside dialogs does when it is an alert step; else a question takes the
    // next queued answer, or its default button when none is queued.
    int16_t Alert(AlertRecord::Kind kind, std::string text, std::string advice, int16_t defaultButton = 0);
    const std::vector<AlertRecord>& Alerts() const { return mAlerts; }
    void ClearAlerts() { mAlerts.clear(); }

    // ---- File choosers ----
    // The scripted answer of a file chooser: the next step of the innermost running
    // dialog's script when it is a chooser step, else (no dialog running) the next
    // step outside dialogs when it is a chooser step; nothing when no script
    // answers it. An empty text cancels the chooser.
    std::optional<std::string> TakeChooserAnswer();

    // ---- Failures of scripts and layouts ----
    // What went wrong: a script that ended with its dialog open, a step naming a
    // missing item, a dialog that ran without a script, a malformed layout.
    const std::vector<std::string>& Failures() const { return mFailures; }
    std::vector<std::string> TakeFailures();
    void Fail(std::string what);

    void Install(RoutineTable& routines);

    // ---- Custom-drawn controls (CustomRoutines.cpp) ----
    // Calls the item's overriding handler; false when it has none.
    bool SendCustomMessage(int32_t dialogID, int32_t itemID, int32_t message, void* data1,
                           void* data2 = nullptr);
    // Paints the item through its handler on the dialog's port, as a refresh does.
    bool PaintCustomControl(int32_t dialogID, int32_t itemID);
    // Every draw pad's calls, in order ("pad2 move 10 20"), and every icon drawn ("icon Folder/Name.png").
    const std::vector<std::string>& DrawLog() const { return mDrawLog; }
    void ClearDrawLog() { mDrawLog.clear(); }
    // Draw pads and icons, each query a new one.
    void OfferDrawPads(Registry& registry);

private:
    bool Apply(DialogLayout& layout, const DialogStep& step);
    // The next step outside dialogs when no dialog runs and it is of that action, taken.
    std::optional<DialogStep> NextOutsideStep(DialogStep::Action action);
    // Calls the dialog's handler with an item hit and event data; false once the dialog closed.
    using Deliver = std::function<bool(int32_t itemHit, void* data)>;
    bool SelectRows(DialogItem& item, const DialogStep& step, const std::string& where);
    bool PlayDrop(DialogLayout& layout, const DialogStep& step, const Deliver& deliver);
    // Presses and releases the mouse over a custom-drawn control, through its window.
    bool PlayClick(DialogLayout& layout, const DialogStep& step);

    std::map<int32_t, std::unique_ptr<DialogLayout>> mLayouts;
    std::vector<int32_t> mLayoutOrder;
    int32_t mNextLayoutID;
    std::map<int16_t, std::shared_ptr<const nlohmann::json>> mLayoutResources;
    std::deque<DialogScript> mScripts;
    std::deque<DialogStep> mOutsideSteps; // chooser and alert steps, for no dialog
    bool mAlertsExpected = false;
    std::vector<int32_t> mRunning;
    ShowObserver mShow;
    ScriptWriter mWriter;
    // The script each running dialog plays, and its next step; a deque keeps a
    // dialog's entry in place while nested dialogs come and go.
    struct Playing
    {
        const std::vector<DialogStep>* steps;
        std::size_t next;
    };
    std::deque<Playing> mPlaying;
    std::deque<int16_t> mAlertAnswers;
    std::vector<AlertRecord> mAlerts;
    std::vector<std::string> mFailures;
    std::vector<std::string> mDrawLog;
    int32_t mDrawPads = 0;
};
} // namespace StandIn
