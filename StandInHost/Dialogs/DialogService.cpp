/*
 * Keeps every dialog layout the host creates, whether built in code or read from a layout
 * resource, and runs each layout's modal loop by playing a queued script of steps instead of
 * waiting for a user. Layouts live in a map keyed by ids counted up from kFirstLayoutID, with a
 * separate list that keeps their creation order. RunLayoutDialog takes the front queued script and
 * pushes a Playing entry for it. It sends set-up, plays each step through Apply, PlayClick or
 * PlayDrop and delivers the item hit to the dialog's handler, then sends set-down. Alerts and file
 * choosers raised meanwhile take their answers from the innermost Playing entry, or from the steps
 * kept for outside any dialog. Problems are collected as failure strings and never thrown, so a
 * run goes on after a failure.
 */
#include "DialogService.h"

#include "LayoutFile.h"

#include "Core/CurrentSession.h"
#include "Desktop/DesktopWindows.h"
#include "Resources/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace StandIn
{
namespace
{
// Ids come from one counter shared by layouts built in code and from resources, and none is handed
// out twice.
constexpr int32_t kFirstLayoutID = 10001;

// By the resource number users know the dialog by; a layout built in code has none.
std::string Describe(const DialogLayout& layout)
{
    // For example, title "Options" with resource 128 gives: dialog "Options" (resource 128); a
    // resource of 0 gives the layout id instead.
    return "dialog \"" + layout.title + "\" (" +
           (layout.resource != 0 ? "resource " + std::to_string(layout.resource)
                                 : "layout " + std::to_string(layout.Id()) + ", built in code") +
           ")";
}

std::string FormatReal(double value)
{
    char buffer[32];
    // Without a format argument, to_chars writes the shortest text that reads back as the same
    // double (2.0 gives "2", 0.1 gives "0.1"), which fits easily in 32 characters.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The host's list-browser event of a click that changed a cell's choice.
constexpr int32_t kListBrowserChoiceChanged = -2;

// Moves the cell to its column's next choice (after the last, the first), text and image.
void NextColumnChoice(DialogItem& item, int32_t row, int32_t column)
{
    // A row or column outside the list leaves the item untouched, with no failure recorded.
    if (row < 0 || column < 0 || row >= static_cast<int32_t>(item.rows.size()) ||
        column >= static_cast<int32_t>(item.columns.size()))
        return;
    // The choices come from the column's settings, and each choice's image number is kept in its
    // field a.
    const auto& choices = item.columns[static_cast<std::size_t>(column)].settings.choices;
    if (choices.empty()) return;
    ListBrowserRow& cells = item.rows[static_cast<std::size_t>(row)];
    const auto at = static_cast<std::size_t>(column);
    // These two lines grow the row so the column has a cell and an image; an image added this way
    // starts at -1.
    if (cells.cells.size() <= at) cells.cells.resize(at + 1);
    if (cells.images.size() <= at) cells.images.resize(at + 1, -1);
    std::size_t next = 0;
    // The last choice whose image equals the cell's current image decides, and the next one wraps.
    // For example, images 5, 6, 7 with the cell at 7 give next = 0, so the cell takes choice 0's
    // text and image 5. When nothing matches, the first choice is taken.
    for (std::size_t n = 0; n < choices.size(); ++n)
        if (choices[n].a == cells.images[at]) next = (n + 1) % choices.size();
    cells.cells[at] = choices[next].text;
    cells.images[at] = static_cast<int16_t>(choices[next].a);
}

// These kinds keep their value as a selected choice, set through SelectChoiceOf rather than the
// item's value field.
bool TakesChoices(ItemKind kind)
{
    return kind == ItemKind::PullDown || kind == ItemKind::ListBox || kind == ItemKind::ClassPopup;
}
} // namespace

DialogService::DialogService() : mNextLayoutID(kFirstLayoutID)
{
}

DialogService::~DialogService() = default;

// The layout is owned by mLayouts through a unique_ptr, so the returned reference stays valid
// while the map holds it.
DialogLayout& DialogService::CreateLayout(std::string title, std::string okText, std::string cancelText)
{
    const int32_t id = mNextLayoutID++;
    auto layout =
        std::make_unique<DialogLayout>(id, std::move(title), std::move(okText), std::move(cancelText));
    DialogLayout& result = *layout;
    mLayouts.emplace(id, std::move(layout));
    mLayoutOrder.push_back(id);
    return result;
}

void DialogService::AddLayoutResource(int16_t resourceID, const nlohmann::json& description)
{
    // Replaces any description given earlier for the same id; from then on it is used instead of a
    // file in the resource root.
    mLayoutResources[resourceID] = std::make_shared<const nlohmann::json>(description);
}

// Each call builds a new layout, even for a resource already used, and LayoutsBuiltFrom counts
// these. A read or parse error thrown here is recorded as a failure and gives null.
DialogLayout* DialogService::LayoutFromResource(int16_t resourceID)
{
    try
    {
        std::shared_ptr<const nlohmann::json> description;
        if (auto found = mLayoutResources.find(resourceID); found != mLayoutResources.end())
            description = found->second;
        else if (auto read = ReadLayoutResource(CurrentResources().Root() / "Dialogs", resourceID))
            description = std::make_shared<const nlohmann::json>(std::move(*read));
        else
            return nullptr;

        // The id is read here but only advanced after LayoutFromJson returns, so a layout that
        // throws uses up no id.
        auto layout = std::make_unique<DialogLayout>(LayoutFromJson(mNextLayoutID, *description));
        layout->resource = resourceID;
        const int32_t id = mNextLayoutID++;
        DialogLayout* result = layout.get();
        mLayouts.emplace(id, std::move(layout));
        mLayoutOrder.push_back(id);
        return result;
    }
    catch (const std::exception& e)
    {
        Fail("layout resource " + std::to_string(resourceID) + ": " + e.what());
        return nullptr;
    }
}

DialogLayout* DialogService::Find(int32_t dialogID)
{
    auto found = mLayouts.find(dialogID);
    return found != mLayouts.end() ? found->second.get() : nullptr;
}

DialogItem* DialogService::FindItem(int32_t dialogID, int32_t itemID)
{
    DialogLayout* layout = Find(dialogID);
    return layout != nullptr ? layout->Find(itemID) : nullptr;
}

DialogLayout* DialogService::FindByTitle(const std::string& title)
{
    // Searching from the newest id back means the most recently created layout of a title wins.
    // This relies on every id in mLayoutOrder having an entry in mLayouts.
    for (auto it = mLayoutOrder.rbegin(); it != mLayoutOrder.rend(); ++it)
        if (DialogLayout* layout = Find(*it); layout->title == title) return layout;
    return nullptr;
}

std::vector<DialogLayout*> DialogService::Layouts()
{
    std::vector<DialogLayout*> result;
    for (int32_t id : mLayoutOrder)
        result.push_back(Find(id));
    return result;
}

std::size_t DialogService::LayoutsBuiltFrom(int16_t resourceID) const
{
    return static_cast<std::size_t>(std::count_if(mLayouts.begin(), mLayouts.end(),
                                                  [resourceID](const auto& entry)
                                                  { return entry.second->resource == resourceID; }));
}

// A script that names no title and holds only chooser and alert steps is spread into mOutsideSteps
// and queues no dialog script. Because all_of holds on an empty range, an empty untitled script
// adds nothing at all.
void DialogService::QueueScript(DialogScript script)
{
    const auto outside = [](const DialogStep& step)
    { return step.action == DialogStep::Action::Chooser || step.action == DialogStep::Action::Alert; };
    const bool noDialog =
        script.ExpectedTitle().empty() && std::all_of(script.Steps().begin(), script.Steps().end(), outside);
    if (noDialog)
    {
        mOutsideSteps.insert(mOutsideSteps.end(), script.Steps().begin(), script.Steps().end());
        return;
    }
    // Only the chooser steps at the front of the script move out, so choosers raised before the
    // dialog opens can take them; all later steps stay with the script.
    for (DialogStep& step : script.TakeLeadingChooserSteps())
        mOutsideSteps.push_back(std::move(step));
    mScripts.push_back(std::move(script));
}

std::optional<DialogStep> DialogService::NextOutsideStep(DialogStep::Action action)
{
    // The front step must already be of the action asked for; a step of the other action is not
    // skipped. So a chooser step at the front blocks every alert until a chooser takes it.
    if (!mPlaying.empty() || mOutsideSteps.empty() || mOutsideSteps.front().action != action)
        return std::nullopt;
    DialogStep step = std::move(mOutsideSteps.front());
    mOutsideSteps.pop_front();
    return step;
}

std::optional<std::string> DialogService::TakeChooserAnswer()
{
    // While a dialog runs, only its own script can answer, even when its next step is not a
    // chooser step; steps outside dialogs are then never used.
    if (!mPlaying.empty())
    {
        Playing& playing = mPlaying.back();
        if (playing.next < playing.steps->size() &&
            (*playing.steps)[playing.next].action == DialogStep::Action::Chooser)
            return (*playing.steps)[playing.next++].text;
        return std::nullopt;
    }
    if (std::optional<DialogStep> step = NextOutsideStep(DialogStep::Action::Chooser))
        return std::move(step->text);
    return std::nullopt;
}

int32_t DialogService::RunLayoutDialog(int32_t dialogID, DialogEventHandlerProc handler, void* userData,
                                       const std::string& contextualHelpID)
{
    // Returns 0 when there is no such layout or no handler, with a failure recorded and no set-up
    // sent.
    DialogLayout* layout = Find(dialogID);
    if (layout == nullptr || handler == nullptr)
    {
        Fail("layout " + std::to_string(dialogID) +
             " was run, but the host has no such layout or no handler");
        return 0;
    }
    if (!contextualHelpID.empty()) layout->contextualHelpID = contextualHelpID;

    DialogScript script;
    // Scripts are taken in queue order, so a dialog the handler opens from inside this loop takes
    // the next one.
    bool scripted = !mScripts.empty();
    if (scripted)
    {
        script = std::move(mScripts.front());
        mScripts.pop_front();
    }
    else if (!mWriter)
        Fail(Describe(*layout) + " ran without a script");
    // A title mismatch is only recorded; the script is still played against this layout.
    if (!script.ExpectedTitle().empty() && script.ExpectedTitle() != layout->title)
        Fail(Describe(*layout) + " took the script of dialog \"" + script.ExpectedTitle() + "\"");

    // mPlaying keeps a pointer to this vector, so alerts and choosers raised from the handler read
    // the same script the loop plays.
    const auto& steps = script.Steps(); // the written script below takes this place
    mRunning.push_back(dialogID);
    mPlaying.push_back({&steps, 0});
    // The loop and nested Alert and TakeChooserAnswer calls all move this one counter, so a step
    // an alert took is not played again.
    std::size_t& next = mPlaying.back().next; // alerts the handler raises move it too
    // The handler can rewrite itemHit, and deliver reads it back after each call.
    int32_t itemHit = kDialogSetupEvent;
    handler(dialogID, itemHit, nullptr, userData);
    // The writer is consulted only when no script was queued, and only after set-up, so it sees
    // the items as set-up filled them.
    if (!scripted && mWriter)
    {
        if (std::optional<DialogScript> written = mWriter(*layout))
        {
            script = std::move(*written);
            scripted = true;
        }
        else
            Fail(Describe(*layout) + " ran without a script");
    }
    if (mShow) mShow(*layout, true);

    int32_t result = 0;
    bool broken = false;
    // Once a hit turns into the OK or Cancel item, result keeps it, and this returns false from
    // then on. For example, a handler that changes a hit into kDialogOKItem ends the loop with
    // result set to that item.
    const Deliver deliver = [&](int32_t hit, void* data)
    {
        itemHit = hit;
        handler(dialogID, itemHit, data, userData);
        if (itemHit == kDialogOKItem || itemHit == kDialogCancelItem) result = itemHit;
        return result == 0;
    };
    while (next < steps.size() && result == 0)
    {
        const DialogStep& step = steps[next++];
        // An alert or chooser step that reaches the loop was taken by no alert or chooser, so the
        // script is out of step with the dialog.
        if (step.action == DialogStep::Action::Alert || step.action == DialogStep::Action::Chooser)
        {
            Fail(Describe(*layout) + ", step " + std::to_string(next) + ": no " +
                 (step.action == DialogStep::Action::Alert ? "alert" : "file chooser") +
                 " came for it to answer");
            broken = true;
            break;
        }
        if (step.action == DialogStep::Action::Click)
        {
            if (PlayClick(*layout, step)) continue;
            broken = true;
            break;
        }
        if (step.action == DialogStep::Action::Drop)
        {
            // A drop that stops because the dialog closed during it sets result, and that is not
            // counted as broken.
            if (PlayDrop(*layout, step, deliver) || result != 0) continue;
            broken = true;
            break;
        }
        // Apply changes the item's state first, and only then does the handler hear of the hit.
        if (!Apply(*layout, step))
        {
            broken = true;
            break;
        }
        // The handler gets a copy of the event data, and only Event steps pass it; every other
        // step passes null.
        SDialogEventRecord record = step.data;
        deliver(step.ItemHit(), step.action == DialogStep::Action::Event ? &record : nullptr);
    }
    // The script ran out while the dialog was still open. A broken run already recorded why it
    // stopped, and an unscripted run already recorded its missing script.
    if (result == 0 && !broken && scripted)
        Fail(Describe(*layout) + ": the script ended with the dialog still open");

    if (mShow) mShow(*layout, false);
    itemHit = kDialogSetdownEvent;
    handler(dialogID, itemHit, nullptr, userData);
    // Counted after set-down: its alerts may take steps too.
    if (result != 0 && next < steps.size())
        Fail(Describe(*layout) + " closed with " + std::to_string(steps.size() - next) +
             " script steps left");
    // The pops undo the pushes in reverse order. The result is the OK or Cancel item, or 0 when
    // the dialog never closed.
    mPlaying.pop_back();
    mRunning.pop_back();
    return result;
}

bool DialogService::Apply(DialogLayout& layout, const DialogStep& step)
{
    using Action = DialogStep::Action;
    // OK and Cancel steps always target the fixed OK and Cancel items, whatever item the step
    // names.
    const int32_t itemID = step.action == Action::OK       ? kDialogOKItem
                           : step.action == Action::Cancel ? kDialogCancelItem
                                                           : step.item;
    DialogItem* item = layout.Find(itemID);
    const std::string where = Describe(layout) + ", item " + std::to_string(itemID);
    if (item == nullptr)
    {
        Fail(where + ": the layout has no such item");
        return false;
    }
    // Every action, including ones with no case below, fails on a disabled or hidden item.
    if (!item->enabled || !item->visible)
    {
        Fail(where + ": a user cannot reach a disabled or hidden item");
        return false;
    }

    switch (step.action)
    {
    case Action::SetText:
        if (!item->editable)
        {
            Fail(where + ": the text is not editable");
            return false;
        }
        item->text = step.text;
        break;
    // Edit fields take the number as text. Each popup keeps it in its own field, choice kinds
    // select it as an index, and any other kind stores it as its value.
    case Action::SetValue:
        switch (item->kind)
        {
        case ItemKind::EditInteger:
        case ItemKind::EditText:
            item->text = std::to_string(step.value);
            break;
        case ItemKind::ColorPopup:
            item->colorIndex = static_cast<int16_t>(step.value);
            break;
        case ItemKind::PatternPopup:
            item->pattern = static_cast<int16_t>(step.value);
            break;
        case ItemKind::LineStylePopup:
            item->lineStyle = static_cast<int16_t>(step.value);
            break;
        case ItemKind::LineWeightPopup:
            item->lineWeight = static_cast<int16_t>(step.value);
            break;
        case ItemKind::ThumbnailPopup:
            item->selectedImage = static_cast<int16_t>(step.value);
            break;
        default:
            if (TakesChoices(item->kind))
            {
                // This is the same clear-then-select pair that Choose uses, so only step.value
                // ends up selected.
                SelectChoiceOf(*item, -1, false);
                SelectChoiceOf(*item, step.value, true);
            }
            else
                item->value = step.value;
            break;
        }
        // Every SetValue clears the indeterminate state, whatever the item's kind.
        item->indeterminate = false;
        break;
    // SetReal writes text for any kind of item and, unlike SetText, does not check that the item
    // is editable.
    case Action::SetReal:
        item->text = FormatReal(step.real);
        break;
    case Action::Choose:
    {
        // A non-empty text overrides the index. When several choices have that text, the last one
        // wins; when none has it, the index stays -1 and the step fails.
        int32_t index = step.value;
        if (!step.text.empty())
        {
            index = -1;
            for (std::size_t i = 0; i < item->choices.size(); ++i)
                if (item->choices[i] == step.text) index = static_cast<int32_t>(i);
        }
        if (index < 0 || index >= static_cast<int32_t>(item->choices.size()))
        {
            Fail(where + ": no such choice" + (step.text.empty() ? "" : " \"" + step.text + "\""));
            return false;
        }
        SelectChoiceOf(*item, -1, false); // a click chooses only this one
        SelectChoiceOf(*item, index, true);
        break;
    }
    case Action::ListBrowserEvent:
        // Every list-browser step records its event on the item, whatever the kind; the two
        // adjustments below apply only to list browsers, and a double click leaves the selection
        // as it was.
        item->listBrowserEvent = step.browserEvent;
        // A click that changes a cell of an image-choice column moves it to the
        // column's next choice before the host reports the change.
        if (item->kind == ItemKind::ListBrowser && step.browserEvent.type == kListBrowserChoiceChanged)
            NextColumnChoice(*item, step.browserEvent.row, step.browserEvent.column);
        // A click on a row chooses that row alone, as the user's click does.
        if (item->kind == ItemKind::ListBrowser && !step.doubleClick && step.browserEvent.row >= 0 &&
            step.browserEvent.row < static_cast<int32_t>(item->rows.size()))
            for (std::size_t r = 0; r < item->rows.size(); ++r)
                item->rows[r].selected = static_cast<int32_t>(r) == step.browserEvent.row;
        break;
    case Action::Select:
    {
        // List browsers select rows, not choices, through their own selection rules.
        if (item->kind == ItemKind::ListBrowser) return SelectRows(*item, step, where);
        if (!TakesChoices(item->kind))
        {
            Fail(where + ": the item has no choices to select");
            return false;
        }
        // Pull-downs and popups take exactly one index and cannot add to a selection.
        if (item->kind != ItemKind::ListBox && (step.add || step.indexes.size() != 1))
        {
            Fail(where + ": only a list box keeps several choices selected");
            return false;
        }
        // Every index is checked before anything changes, so one bad index leaves the whole
        // selection as it was.
        for (int16_t index : step.indexes)
            if (index < 0 || index >= static_cast<int32_t>(item->choices.size()))
            {
                Fail(where + ": no such choice " + std::to_string(index));
                return false;
            }
        // With add, the indexes join the current selection; otherwise they replace it.
        if (!step.add) SelectChoiceOf(*item, -1, false);
        for (int16_t index : step.indexes)
            SelectChoiceOf(*item, index, true);
        break;
    }
    default:
        break;
    }
    return true;
}

// Rows of a list browser chosen as the user would, with the list's own
// selection rules: several rows at once or added to the selection. The host
// then reports no list-browser event of its own.
bool DialogService::SelectRows(DialogItem& item, const DialogStep& step, const std::string& where)
{
    // The rows are validated before any change. With no indexes and no add, the step simply clears
    // the selection.
    for (int16_t index : step.indexes)
        if (index < 0 || index >= static_cast<int32_t>(item.rows.size()))
        {
            Fail(where + ": no such row " + std::to_string(index));
            return false;
        }
    if (item.browser.singleLineSelection && (step.add || step.indexes.size() > 1))
    {
        Fail(where + ": the list browser selects one row at a time");
        return false;
    }
    if (!step.add)
        for (ListBrowserRow& row : item.rows)
            row.selected = false;
    for (int16_t index : step.indexes)
        item.rows[static_cast<std::size_t>(index)].selected = true;
    // This drops any event an earlier ListBrowserEvent step left on the item.
    item.listBrowserEvent.reset();
    return true;
}

// The platform's shift key in the modifiers of a mouse event.
namespace
{
constexpr uint32_t kShiftKeyModifier = 1u << 9;
} // namespace

bool DialogService::PlayClick(DialogLayout& layout, const DialogStep& step)
{
    DialogItem* item = layout.Find(step.item);
    const std::string where = Describe(layout) + ", item " + std::to_string(step.item);
    auto refuse = [&](const std::string& why)
    {
        Fail(where + ": " + why);
        return false;
    };
    if (item == nullptr) return refuse("the layout has no such item");
    if (!item->enabled || !item->visible) return refuse("a user cannot reach a disabled or hidden item");
    // A click needs a custom-drawn control and a desktop window to receive the mouse event.
    if (item->custom.handler == nullptr || layout.desktop.window == nullptr)
        return refuse("only a custom-drawn control takes a click");
    const ViewRect& frame = item->custom.frame;
    // The point is relative to the control's frame, so a frame of zero width or height refuses
    // every point.
    if (step.data.x < 0 || step.data.y < 0 || step.data.x >= frame.right - frame.left ||
        step.data.y >= frame.bottom - frame.top)
        return refuse("the point (" + std::to_string(step.data.x) + ", " + std::to_string(step.data.y) +
                      ") lies outside the control");
    // The window's content starts at the layout's position on the screen.
    DesktopWindows::MouseEvent event;
    // For example, layout.left 100, frame.left 20 and x 5 give a screen x of 125.
    event.x = static_cast<float>(layout.left + frame.left + step.data.x);
    event.y = static_cast<float>(layout.top + frame.top + step.data.y);
    event.modifiers = step.shift ? kShiftKeyModifier : 0;
    // The release makes the click (the framework takes a press for a click of
    // its own as well), so each click is played as its release; a double
    // click as a click, then the release that counts two.
    event.kind = Desktop::kEventMouseUp;
    // This sends one release with clickCount 1, and for a double click a second release with
    // clickCount 2; no press is ever sent. The handler is not called here, so the result is not
    // checked.
    for (uint32_t clicks = 1; clicks <= (step.doubleClick ? 2u : 1u); ++clicks)
    {
        event.clickCount = clicks;
        DesktopWindows::SendMouseEvent(layout.desktop.window, event);
    }
    return true;
}

// The host's three drop messages: "next is drop info", the drop info, and,
// once the rows are placed, "drag and drop end". Rows dropped between rows
// move there and stay selected; rows dropped onto a row stay where they are,
// for the dialog to act on.
bool DialogService::PlayDrop(DialogLayout& layout, const DialogStep& step, const Deliver& deliver)
{
    DialogItem* item = layout.Find(step.item);
    const std::string where = Describe(layout) + ", item " + std::to_string(step.item);
    auto refuse = [&](const std::string& why)
    {
        Fail(where + ": " + why);
        return false;
    };
    if (item == nullptr) return refuse("the layout has no such item");
    if (!item->enabled || !item->visible) return refuse("a user cannot reach a disabled or hidden item");
    if (item->kind != ItemKind::ListBrowser) return refuse("only a list browser takes dropped rows");
    if (!item->browser.dragAndDrop) return refuse("the list browser's drag and drop is not enabled");

    // The dragged indexes are sorted into a copy, so the step may list them in any order.
    const auto rowCount = static_cast<int32_t>(item->rows.size());
    std::vector<int32_t> dragged(step.indexes.begin(), step.indexes.end());
    std::sort(dragged.begin(), dragged.end());
    if (dragged.empty() || dragged.front() < 0 || dragged.back() >= rowCount)
        return refuse("the dragged rows are not rows of the list");
    if (std::adjacent_find(dragged.begin(), dragged.end()) != dragged.end())
        return refuse("a row is dragged twice");
    const int32_t target = step.browserEvent.row;
    const int32_t column = step.browserEvent.column;
    // A list without columns still takes column 0.
    if (column < 0 || column >= std::max<int32_t>(1, static_cast<int32_t>(item->columns.size())))
        return refuse("no such column " + std::to_string(column));
    // Dropping onto a row needs the row to exist and lie within the list's drop-on range with its
    // flag set. Dropping between rows allows any place from 0 to rowCount, where rowCount means
    // after the last row.
    if (step.onRow)
    {
        const auto& [first, last, on] = item->browser.dropOnIndices;
        if (target < 0 || target >= rowCount)
            return refuse("no row " + std::to_string(target) + " to drop on");
        if (on == 0 || target < first || target > last)
            return refuse("the list takes no drop onto row " + std::to_string(target));
        if (std::binary_search(dragged.begin(), dragged.end(), target))
            return refuse("rows cannot be dropped onto themselves");
    }
    else if (target < 0 || target > rowCount)
        return refuse("no place before row " + std::to_string(target));

    // The recorded event names the first dragged row in sorted order.
    item->listBrowserEvent = ListBrowserEvent{step.browserEvent.type, dragged.front(), column};
    SDialogEventRecord next{kListBrowserNextIsDropInfo, 0, 0};
    if (!deliver(step.item, &next)) return false;
    // info points into dragged, which stays alive until PlayDrop returns.
    SListBrowserDropInfo info{
        step.item, target, column, step.onRow ? 1 : 0, static_cast<int32_t>(dragged.size()), dragged.data()};
    // Any delivery that closes the dialog stops the drop before rows move, and the end message is
    // then not sent.
    if (!deliver(step.item, &info)) return false;

    // The dialog may have changed the list while it had the drop info.
    item = layout.Find(step.item);
    // Rows move only when the changed list still holds every dragged index and the target.
    if (!step.onRow && item != nullptr && dragged.back() < static_cast<int32_t>(item->rows.size()) &&
        target <= static_cast<int32_t>(item->rows.size()))
    {
        std::vector<ListBrowserRow> moved;
        // Erasing from the highest index down keeps the lower indexes valid, and inserting at the
        // front keeps the moved rows in their old order.
        for (auto r = dragged.rbegin(); r != dragged.rend(); ++r)
        {
            moved.insert(moved.begin(), std::move(item->rows[static_cast<std::size_t>(*r)]));
            item->rows.erase(item->rows.begin() + *r);
        }
        // The dragged rows that stood before the target shift the insertion point back by their
        // count. For example, rows 0 to 4 with rows 1 and 3 dragged to 4 give above = 2, so they
        // go in at 2 of the remaining 0, 2, 4, which gives 0, 2, 1, 3, 4.
        const auto above = std::lower_bound(dragged.begin(), dragged.end(), target) - dragged.begin();
        const auto at = item->rows.begin() + (target - above);
        for (ListBrowserRow& row : item->rows)
            row.selected = false;
        for (ListBrowserRow& row : moved)
            row.selected = true;
        item->rows.insert(at, std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()));
    }
    // The end message is sent for drops onto a row as well, after nothing was moved.
    SDialogEventRecord end{kListBrowserDragAndDropEnd, 0, 0};
    return deliver(step.item, &end);
}

// Queued answers are used only by questions that no step answered, first queued first used.
void DialogService::QueueAlertAnswer(int16_t button)
{
    mAlertAnswers.push_back(button);
}

int16_t DialogService::Alert(AlertRecord::Kind kind, std::string text, std::string advice,
                             int16_t defaultButton)
{
    int16_t answer = 0;
    std::optional<DialogStep> step;
    // The step is copied because the script's steps are const. While a dialog runs,
    // NextOutsideStep gives nothing, so such an alert falls back to the answer queue.
    if (!mPlaying.empty() && mPlaying.back().next < mPlaying.back().steps->size() &&
        (*mPlaying.back().steps)[mPlaying.back().next].action == DialogStep::Action::Alert)
        step = (*mPlaying.back().steps)[mPlaying.back().next++];
    else
        step = NextOutsideStep(DialogStep::Action::Alert);
    if (step)
    {
        // Every kind of alert takes its step, so the steps answer the alerts in order.
        if (kind == AlertRecord::Kind::Question) answer = static_cast<int16_t>(step->value);
    }
    else if (kind == AlertRecord::Kind::Question)
    {
        // A question that no step and no queued answer covers returns defaultButton; critical and
        // inform alerts always return 0.
        answer = defaultButton;
        if (!mAlertAnswers.empty())
        {
            answer = mAlertAnswers.front();
            mAlertAnswers.pop_front();
        }
    }
    // Every alert is logged, answered or not.
    mAlerts.push_back(
        {kind, std::move(text), std::move(advice), answer, step.has_value() || mAlertsExpected});
    return answer;
}

std::vector<std::string> DialogService::TakeFailures()
{
    // Hands over the collected failures and leaves the list empty.
    return std::exchange(mFailures, {});
}

// Failures are only recorded, and the caller decides whether to stop.
void DialogService::Fail(std::string what)
{
    mFailures.push_back(std::move(what));
}
} // namespace StandIn
