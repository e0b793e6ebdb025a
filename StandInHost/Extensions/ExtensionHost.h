// The host's side of the module's extensions: it creates them through the
// module's entry, keeps each with its event sink, sends them events the way
// the host's menus, tool palettes and drawing do, and destroys them again.
#pragma once

#include "Quadrix/ExtensionEvents.h"
#include "Quadrix/ExtensionInterfaces.h"
#include "WorldGeometry.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace StandIn
{
class Registry;
class ToolFeedback;

// What the host offers one object-update interface: the codes it asked for and
// the notification being delivered to it.
class UpdateContext : public Quadrix::Extension::IObjUpdateSupportContext
{
public:
    bool AcceptNotification(uint32_t code) override;
    void GetNotification(uint32_t& code, uint32_t& data) override;
    bool Wants(uint32_t code) const;

    std::vector<uint32_t> codes;
    uint32_t currentCode = 0;
    uint32_t currentData = 0;
};

class ExtensionHost
{
public:
    // One extension the host has created and not yet destroyed.
    struct Extension
    {
        QXIID iid;
        // The object as the entry hands it over, and the same as an extension; an
        // object-update interface is no extension, so `object` is null for it.
        IQXUnknown* root;
        Quadrix::Extension::IExtension* object;
        Quadrix::Extension::ILegacyEventSink* sink; // null until first asked for
        size_t noticeMark;                          // deletion notices before this one are not its own
        bool adopted = false;                       // not the module's: destroying only lets go of it
        std::unique_ptr<UpdateContext> update;      // an object-update interface's, given at Init
    };

    // A notification as the host queues it.
    struct Notification
    {
        uint32_t code;
        uint32_t data;
    };

    // How the host calls the module's entry: the action, its parameter and the
    // slot of the interface handed back.
    using ModuleCall = std::function<intptr_t(intptr_t action, void* ioParam, void** ioInterface)>;

    // The registry tells the groups the module registered and the deletions it
    // noticed; the tool feedback holds a tool's points and mode bar.
    ExtensionHost(ModuleCall callModule, Registry& registry, ToolFeedback& tools)
        : mCallModule(std::move(callModule)), mRegistry(registry), mTools(tools)
    {
    }
    ExtensionHost(const ExtensionHost&) = delete;
    ExtensionHost& operator=(const ExtensionHost&) = delete;

    // Asks the module for the extension (action -4) and takes a reference to it.
    // Null when the module refuses; `code` receives the entry's answer.
    Extension* Create(const QXIID& iid, intptr_t* code = nullptr);
    // An extension the host was handed otherwise (another plug-in's, a test's):
    // kept and sent events like the module's; it must outlive its adoption.
    Extension* Adopt(const QXIID& iid, Quadrix::Extension::IExtension* object);
    // Gives up the host's reference and has the module destroy the extension
    // (action -5); answers the entry's code.
    intptr_t Destroy(Extension& extension);
    void DestroyAll();
    const std::vector<std::unique_ptr<Extension>>& Created() const { return mCreated; }

    // The extension's event sink, asked for once (QueryEventSink); null when it has none.
    Quadrix::Extension::ILegacyEventSink* Sink(Extension& extension);
    // The menu command's sub-commands (QueryEventSink); null when it has none. The
    // host holds one reference, which it gives back on destroying the extension.
    Quadrix::Extension::IMenuChunk2Provider* MenuChunks(Extension& extension);
    Quadrix::Extension::IParametricParamsProvider* Parameters(Extension& extension);

    // One event to the extension's sink. Throws std::runtime_error when it has none.
    intptr_t Send(Extension& extension, intptr_t action, intptr_t message1, intptr_t message2);

    // The host's usual events.
    intptr_t ChooseMenuItem(Extension& extension, int16_t subCommand);
    intptr_t QueryMenuItemEnabled(Extension& extension, int16_t subCommand);
    intptr_t Recalculate(Extension& extension, TQObjectHandle object);
    // The user pressed one of the object's buttons in the object info palette.
    intptr_t PaletteButtonHit(Extension& extension, TQObjectHandle object, int32_t button);

    // ---- A tool played as the user plays it (points and mode bar in the session's tool feedback) ----
    // Set-up starts a fresh mode bar; `restore` after a temporary set-down.
    intptr_t SetUpTool(Extension& tool, bool restore = false);
    intptr_t SetDownTool(Extension& tool, bool suspend = false);
    // One click: the point joins the click's points, the tool hears PointAdded,
    // then its status is asked; a tool that wants one, two or three points and
    // has them is completed. True when the click completed the tool.
    // `completion` receives the completion's answer.
    bool ClickTool(Extension& tool, const WorldPt3& point, intptr_t* completion = nullptr);
    // Completion, after which the click's points are gone.
    intptr_t CompleteTool(Extension& tool);
    // The user takes back the last point, or all of them.
    intptr_t RemoveToolPoints(Extension& tool, bool all);
    // A press on the mode bar; group and value count from 0, as the tool counts
    // them. A radio group takes the value first; the old value goes along.
    intptr_t ToolModeEvent(Extension& tool, int32_t group, int32_t value = 0);
    // The two messages of that press as the host sends them: the group from 1; the
    // value from 1 in the low half of the second word (0 for a press that names no
    // value, `value` < 0), the group's old value in the high half. A radio group
    // shows a named value before the tool hears of it.
    std::pair<intptr_t, intptr_t> ModeEventMessages(int32_t group, int32_t value);

    // True when the module has told the registry that the extension's count reached zero.
    bool DeleteNotified(const Extension& extension) const;

    // ---- Notifications to object-update interfaces ----
    // Queues one for the interfaces that asked for its code; the same code already
    // waiting is not queued twice. Delivered when the running event returns, or at
    // once by Deliver when none runs.
    void Notify(uint32_t code, uint32_t data = 0);
    // Delivers the queue, then what the deliveries queued, round by round, until
    // it is empty; the rounds it took. Does nothing inside an event.
    int Deliver();
    const std::deque<Notification>& Pending() const { return mPending; }
    // Notifications delivered, one per interface reached, in order.
    const std::vector<Notification>& Delivered() const { return mDelivered; }
    int LastRounds() const { return mLastRounds; }
    // Events to the module now running, deliveries included.
    int Depth() const { return mDepth; }

private:
    void ReleaseProviders(Extension& extension);
    void StartUpdateSupport(Extension& extension);

    ModuleCall mCallModule;
    Registry& mRegistry;
    ToolFeedback& mTools;
    std::vector<std::unique_ptr<Extension>> mCreated;
    std::vector<std::pair<Extension*, IQXUnknown*>> mHeldProviders;
    std::deque<Notification> mPending;
    std::vector<Notification> mDelivered;
    int mDepth = 0;
    int mLastRounds = 0;
};
} // namespace StandIn
