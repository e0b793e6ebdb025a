/*
 * Implements the host's side of the module's extensions. Create and Adopt wrap each object in an
 * Extension record owned by mCreated. Send routes every event through the extension's legacy sink,
 * which is fetched lazily. Destroy gives back the held providers and the root reference, then has
 * the entry destroy module-made objects. Object-update interfaces get an UpdateContext at
 * creation; Notify queues codes and Deliver hands them out in rounds. mDepth, raised around every
 * call into the module, keeps deliveries and dropped-point reports out of nested events. The tool
 * methods keep a click's points in the shared ToolFeedback.
 */
#include "ExtensionHost.h"

#include "PluginEntry.h"
#include "Registry/Registry.h"
#include "ToolFeedback/ToolFeedback.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace StandIn
{
using namespace Quadrix::Extension;

namespace
{
// Rounds after which a handler that keeps changing the selection is a fault.
constexpr int kMostNotificationRounds = 32;

// Counts an event to the module for as long as it runs, even when it throws.
class EventScope
{
public:
    // Raising the count in the constructor and lowering it in the destructor keeps mDepth balanced
    // even when the module's call throws, so a failing event does not block Deliver for good.
    explicit EventScope(int& depth) : mDepth(depth) { ++mDepth; }
    ~EventScope() { --mDepth; }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

private:
    int& mDepth;
};
} // namespace

// Records each code once, so asking twice for the same code leaves one entry. Always answers true,
// so every code asked for is accepted.
bool UpdateContext::AcceptNotification(uint32_t code)
{
    if (!Wants(code)) codes.push_back(code);
    return true;
}

// Reads the code and data that Deliver sets just before OnNotification; outside a delivery both
// read 0.
void UpdateContext::GetNotification(uint32_t& code, uint32_t& data)
{
    code = currentCode;
    data = currentData;
}

bool UpdateContext::Wants(uint32_t code) const
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The entry writes the new object into the interface slot. A nonzero answer or an empty slot
// counts as refusal, and nothing is recorded. The IID is copied because the entry's parameter is a
// non-const pointer.
ExtensionHost::Extension* ExtensionHost::Create(const QXIID& iid, intptr_t* code)
{
    QXIID requested = iid;
    void* object = nullptr;
    const intptr_t answer = mCallModule(kPluginAction_Create, &requested, &object);
    if (code != nullptr) *code = answer;
    if (answer != 0 || object == nullptr) return nullptr;
    // The entry hands the object over as its root interface; every extension group's
    // interface starts with IExtension, an object-update interface's does not.
    auto* root = static_cast<IQXUnknown*>(object);
    // Registration of this IID in the object-update group decides how the root is read. Such an
    // object is not an IExtension, so its `object` stays null and it gets an UpdateContext
    // instead.
    const auto& registrations = mRegistry.Registrations();
    const bool updateSupport = std::any_of(registrations.begin(), registrations.end(),
                                           [&](const Registration& r)
                                           { return r.iid == iid && r.group == GROUPID_ObjUpdateSupport; });
    // This is the host's own reference, given back in Destroy. noticeMark stores the current count
    // of deletion notices, so DeleteNotified only counts notices that arrive after creation.
    root->AddRef();
    mCreated.push_back(std::make_unique<Extension>(
        Extension{iid, root, updateSupport ? nullptr : static_cast<IExtension*>(root), nullptr,
                  mRegistry.DeleteNotices().size(), false, nullptr}));
    if (updateSupport) StartUpdateSupport(*mCreated.back());
    return mCreated.back().get();
}

void ExtensionHost::StartUpdateSupport(Extension& extension)
{
    // The entry's root interface of an object-update extension is the interface itself.
    auto* support = static_cast<IObjUpdateSupport*>(extension.root);
    // The context must exist before Init, which receives it and may call AcceptNotification on it.
    // Init runs inside an event scope, so anything it queues stays queued until a later Deliver.
    extension.update = std::make_unique<UpdateContext>();
    const EventScope scope(mDepth);
    support->Init(extension.update.get());
}

// Coalesces by code. For example, if code 7 is waiting with data 1, Notify(7, 2) is dropped and
// data 1 is what gets delivered.
void ExtensionHost::Notify(uint32_t code, uint32_t data)
{
    const bool waiting = std::any_of(mPending.begin(), mPending.end(),
                                     [code](const Notification& n) { return n.code == code; });
    if (!waiting) mPending.push_back({code, data});
}

// Returns 0 while any event runs; the outermost Send calls it once its event has returned.
int ExtensionHost::Deliver()
{
    if (mDepth != 0) return 0;
    int rounds = 0;
    while (!mPending.empty())
    {
        // A handler that keeps queuing codes would otherwise loop forever. After 32 rounds the
        // queue is dropped and the error thrown, so a 33rd round never starts.
        if (++rounds > kMostNotificationRounds)
        {
            mPending.clear();
            throw std::runtime_error("notifications still queued after " +
                                     std::to_string(kMostNotificationRounds) + " rounds");
        }
        // Swapping the queue out lets handlers queue into the now-empty mPending; what they queue
        // forms the next round instead of lengthening this one.
        std::deque<Notification> round;
        round.swap(mPending);
        for (const Notification& n : round)
            // By index: a handler may create extensions.
            for (std::size_t i = 0; i < mCreated.size(); ++i)
            {
                Extension& e = *mCreated[i];
                // Only interfaces that accepted the code receive it, and each one reached adds one
                // entry to mDelivered.
                if (e.update == nullptr || !e.update->Wants(n.code)) continue;
                e.update->currentCode = n.code;
                e.update->currentData = n.data;
                mDelivered.push_back(n);
                {
                    // Because the depth is raised, any Send the handler makes skips its own
                    // Deliver, so delivery is never reentered.
                    const EventScope scope(mDepth);
                    static_cast<IObjUpdateSupport*>(e.root)->OnNotification(e.update.get());
                }
                // The reset makes GetNotification read zeros again between deliveries.
                e.update->currentCode = 0;
                e.update->currentData = 0;
            }
    }
    // This is reached only when the queue empties; a run that throws leaves the earlier count.
    mLastRounds = rounds;
    return rounds;
}

// A null object gives null. The object serves as both root and extension. adopted=true makes
// Destroy release it without calling the entry, and no UpdateContext is made whatever its IID.
ExtensionHost::Extension* ExtensionHost::Adopt(const QXIID& iid, IExtension* object)
{
    if (object == nullptr) return nullptr;
    object->AddRef();
    mCreated.push_back(std::make_unique<Extension>(
        Extension{iid, object, object, nullptr, mRegistry.DeleteNotices().size(), true, nullptr}));
    return mCreated.back().get();
}

// Held providers are released before the root reference. The record is erased at the end, after
// which `extension` no longer refers to anything and must not be used.
intptr_t ExtensionHost::Destroy(Extension& extension)
{
    ReleaseProviders(extension);
    extension.root->Release();
    if (extension.adopted)
    {
        std::erase_if(mCreated, [&](const auto& e) { return e.get() == &extension; });
        return 0;
    }
    // The entry receives pointers to local copies of the IID and the object, not to the record's
    // fields.
    QXIID iid = extension.iid;
    void* object = extension.root;
    const intptr_t code = mCallModule(kPluginAction_Destroy, &iid, &object);
    std::erase_if(mCreated, [&](const auto& e) { return e.get() == &extension; });
    return code;
}

// Each Destroy erases the record it was given, so taking back() each time ends the loop and
// destroys the newest first.
void ExtensionHost::DestroyAll()
{
    while (!mCreated.empty())
        Destroy(*mCreated.back());
}

// A sink is cached after the first successful query. A null answer is not cached, so the query
// repeats on every call.
ILegacyEventSink* ExtensionHost::Sink(Extension& extension)
{
    if (extension.object == nullptr) return nullptr; // an object-update interface has no sink
    if (extension.sink == nullptr)
        extension.sink =
            static_cast<ILegacyEventSink*>(extension.object->QueryEventSink(IID_LegacyEventSink));
    return extension.sink;
}

// Unlike Sink, each call queries again and adds an entry to mHeldProviders; ReleaseProviders
// releases each entry once.
IMenuChunk2Provider* ExtensionHost::MenuChunks(Extension& extension)
{
    if (extension.object == nullptr) return nullptr;
    IEventSink* provider = extension.object->QueryEventSink(IID_MenuChunk2Provider);
    if (provider == nullptr) return nullptr;
    mHeldProviders.emplace_back(&extension, provider);
    return static_cast<IMenuChunk2Provider*>(provider);
}

// Holds its provider under the same rule as MenuChunks.
IParametricParamsProvider* ExtensionHost::Parameters(Extension& extension)
{
    if (extension.object == nullptr) return nullptr;
    IEventSink* provider = extension.object->QueryEventSink(IID_ParametricParamsProvider);
    if (provider == nullptr) return nullptr;
    mHeldProviders.emplace_back(&extension, provider);
    return static_cast<IParametricParamsProvider*>(provider);
}

// Releases before erasing, since erase_if alone would drop the pointers without giving back their
// references.
void ExtensionHost::ReleaseProviders(Extension& extension)
{
    for (auto& [owner, provider] : mHeldProviders)
        if (owner == &extension) provider->Release();
    std::erase_if(mHeldProviders, [&](const auto& held) { return held.first == &extension; });
}

intptr_t ExtensionHost::Send(Extension& extension, intptr_t action, intptr_t message1, intptr_t message2)
{
    ILegacyEventSink* sink = Sink(extension);
    if (sink == nullptr) throw std::runtime_error("the extension hands out no event sink");
    intptr_t answer = 0;
    {
        const EventScope scope(mDepth);
        answer = sink->LegacyMain(action, message1, message2);
        // Points the tool dropped come back to it as removals of the last point,
        // once its event is over.
        int& dropped = mTools.pointsToReport;
        // Only the outermost event reports dropped points, and each becomes a PointRemoved event
        // with zero messages. For example, pointsToReport 2 gives two extra calls, while a nested
        // Send leaves the count to the outer one.
        while (mDepth == 1 && dropped > 0)
        {
            --dropped;
            sink->LegacyMain(kToolAction_PointRemoved, 0, 0);
        }
    }
    // What the event changed is told once it has returned, never inside it.
    Deliver();
    return answer;
}

intptr_t ExtensionHost::ChooseMenuItem(Extension& extension, int16_t subCommand)
{
    // The MenuChunkInfo lives on this frame and its address travels as message1, so it is valid
    // only during the call.
    MenuChunkInfo info{{0, 0, 0}, subCommand};
    return Send(extension, kMenuAction_Do, reinterpret_cast<intptr_t>(&info), 0);
}

intptr_t ExtensionHost::QueryMenuItemEnabled(Extension& extension, int16_t subCommand)
{
    // The enabled query passes the sub-command by value, not inside a MenuChunkInfo.
    return Send(extension, kMenuAction_GetEnabled, subCommand, 0);
}

intptr_t ExtensionHost::Recalculate(Extension& extension, TQObjectHandle object)
{
    return Send(extension, kParametricAction_Recalculate, reinterpret_cast<intptr_t>(object), 0);
}

intptr_t ExtensionHost::PaletteButtonHit(Extension& extension, TQObjectHandle object, int32_t button)
{
    // The object goes first, as for every object event; the button is the event's data.
    return Send(extension, kParametricAction_ObjectUIButtonHit, reinterpret_cast<intptr_t>(object), button);
}

intptr_t ExtensionHost::SetUpTool(Extension& tool, bool restore)
{
    // Clearing first means the bar holds only what the tool builds during this set-up.
    mTools.ClearModeBar();
    return Send(tool, kToolAction_SetUp, restore ? 1 : 0, 0);
}

intptr_t ExtensionHost::SetDownTool(Extension& tool, bool suspend)
{
    return Send(tool, kToolAction_SetDown, suspend ? 1 : 0, 0);
}

bool ExtensionHost::ClickTool(Extension& tool, const WorldPt3& point, intptr_t* completion)
{
    ToolFeedback& tools = mTools;
    tools.toolPoints.push_back(point);
    Send(tool, kToolAction_PointAdded, 0, 0);
    // Clearing the status first means a tool that reports none leaves it empty, so the click never
    // completes.
    tools.lastStatus.clear();
    Send(tool, kToolAction_GetStatus, 0, 0);
    std::size_t wanted = 0;
    if (tools.lastStatus == "OnePointToolStatus") wanted = 1;
    if (tools.lastStatus == "TwoPointToolStatus") wanted = 2;
    if (tools.lastStatus == "ThreePointToolStatus") wanted = 3;
    // For example, TwoPointToolStatus with one point stored returns false; a second click makes it
    // complete.
    if (wanted == 0 || tools.toolPoints.size() < wanted) return false;
    const intptr_t answer = CompleteTool(tool);
    if (completion != nullptr) *completion = answer;
    return true;
}

intptr_t ExtensionHost::CompleteTool(Extension& tool)
{
    const intptr_t answer = Send(tool, kToolAction_Complete, 0, 0);
    // The points are cleared after the event, so the tool can still read them while completing.
    mTools.toolPoints.clear();
    return answer;
}

intptr_t ExtensionHost::RemoveToolPoints(Extension& tool, bool all)
{
    auto& points = mTools.toolPoints;
    // The host's list changes before the tool hears of it. On an empty list nothing is removed,
    // but the event still goes out, with message1 1 for all.
    if (all)
        points.clear();
    else if (!points.empty())
        points.pop_back();
    return Send(tool, kToolAction_PointRemoved, all ? 1 : 0, 0);
}

intptr_t ExtensionHost::ToolModeEvent(Extension& tool, int32_t group, int32_t value)
{
    const auto [message1, message2] = ModeEventMessages(group, value);
    return Send(tool, kToolAction_ModeEvent, message1, message2);
}

// Worked example: group 0, value 2, on a radio bar holding 1. sent is 3, old is 1, and the bar
// becomes 3; the messages are {1, 0x00010003}. A value of -1 sends 0 and leaves the bar alone.
std::pair<intptr_t, intptr_t> ExtensionHost::ModeEventMessages(int32_t group, int32_t value)
{
    // The host counts groups and values from 1.
    const int32_t sent = value < 0 ? 0 : value + 1;
    int32_t old = 0;
    // A group the tool feedback does not have leaves old at 0.
    if (ModeGroup* bar = mTools.Group(group + 1))
    {
        old = bar->value;
        if (bar->kind == ModeGroupKind::kRadio && value >= 0) bar->value = static_cast<int16_t>(sent);
    }
    const auto halves = static_cast<intptr_t>((static_cast<uint32_t>(sent) & 0xFFFF) |
                                              ((static_cast<uint32_t>(old) & 0xFFFF) << 16));
    return {group + 1, halves};
}

// Searches only notices recorded since the extension's creation; the min keeps the start inside
// the list should it hold fewer notices than the mark.
bool ExtensionHost::DeleteNotified(const Extension& extension) const
{
    const auto& notices = mRegistry.DeleteNotices();
    const IQXUnknown* object = extension.root;
    return std::find(notices.begin() +
                         static_cast<std::ptrdiff_t>(std::min(extension.noticeMark, notices.size())),
                     notices.end(), object) != notices.end();
}
} // namespace StandIn
