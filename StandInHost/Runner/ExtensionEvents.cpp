/*
 * Drives a loaded module's extensions from the command line. It lists and creates/destroys each
 * registered extension, sends a menu choice, plays a tool click, a mode-bar event or a raw tool
 * action, and asks a parametric type to recalculate. Every command but the listing runs inside
 * Guarded, rejects bad arguments by throwing UsageError, creates the named extension with
 * CreateNamed, and sends events through SendEvent or the session's ExtensionHost. It prints each
 * answer and returns Finish's result. The click and mode commands first make a new current design
 * layer for the tool to draw on.
 */
#include "ExtensionEvents.h"

#include "Core/TextReceivers.h"
#include "DialogBuilderNames.h"
#include "IIDText.h"
#include "RunnerTools.h"
#include "Session/HostSession.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace StandIn
{
namespace
{
using namespace Quadrix::Extension;

// Gives a registration's group a short label for the listing; any group other than the four known
// ones prints as "other".
const char* GroupName(const QXIID& group)
{
    if (group == GROUPID_ExtensionMenu) return "menu";
    if (group == GROUPID_ExtensionParametric) return "parametric";
    if (group == GROUPID_ExtensionTool) return "tool";
    if (group == GROUPID_ObjUpdateSupport) return "object-update";
    return "other";
}

// A kind value outside the named enumerators falls through the switch to "group".
const char* KindName(ModeGroupKind kind)
{
    switch (kind)
    {
    case ModeGroupKind::kButton:
        return "button";
    case ModeGroupKind::kCheck:
        return "check";
    case ModeGroupKind::kRadio:
        return "radio";
    case ModeGroupKind::kPullDown:
        return "pull-down";
    case ModeGroupKind::kTextButton:
        return "text button";
    }
    return "group";
}

// The mode bar as the host shows it, groups and choices counted from 0 as the
// command line gives them; then its help text.
void PrintModeBar(HostSession& session)
{
    const auto& bar = session.Tools().ModeBar();
    for (std::size_t i = 0; i < bar.size(); ++i)
    {
        const ModeGroup& group = bar[i];
        std::printf("  group %zu: %s", i, KindName(group.kind));
        // A radio group's value counts from 1, so it is printed less one to match the 0-based
        // choice the mode command takes: a value of 3 prints as choice 2.
        if (group.kind == ModeGroupKind::kRadio) std::printf(", choice %d", group.value - 1);
        for (const std::string& image : group.images)
            std::printf(" %s", image.c_str());
        std::printf("\n");
    }
    if (!session.Tools().modeBarHelpText.empty())
        std::printf("  help text \"%s\"\n", session.Tools().modeBarHelpText.c_str());
}

// A new design layer, made current, for a job that draws.
Handle NewLayoutLayer(HostSession& session)
{
    // The layer is made current so objects the extension draws land on it, where the click command
    // finds them by handle.
    const Handle layer = session.Drawing().CreateLayer(DialogBuilder::kLayoutLayer, kDesignLayer);
    session.Drawing().SetCurrentLayer(layer);
    return layer;
}
} // namespace

// Sends Ask, then Register, then Create and Destroy for each registration in turn. It exits with
// kExitModuleFailed if any extension fails that pair, if Ask's answer is not kPluginAskAnswer, if
// Register is not OK, or if nothing was registered.
int ListExtensions(HostSession& session, const std::vector<std::string>&)
{
    int failures = 0;
    const intptr_t ask = session.CallModule(kPluginAction_Ask, nullptr, nullptr);
    std::printf("action %ld answered %ld\n", static_cast<long>(kPluginAction_Ask), static_cast<long>(ask));

    // Register gets the session's registration context; what the module registers through it is
    // then read back from session.Registry().
    const intptr_t registered =
        session.CallModule(kPluginAction_Register, session.RegistrationContext(), nullptr);
    const auto& registrations = session.Registry().Registrations();
    std::printf("action %ld answered %ld and registered %zu extensions:\n",
                static_cast<long>(kPluginAction_Register), static_cast<long>(registered),
                registrations.size());
    int index = 0;
    for (const auto& r : registrations)
        std::printf("  %2d  %-13s %s\n", ++index, GroupName(r.group), IIDText(r.iid).c_str());

    for (const auto& offered : session.DebugMenu().Offered())
        std::printf("debug menu offers %s\n", IIDText(offered).c_str());

    std::printf("create and destroy:\n");
    index = 0;
    for (const auto& r : registrations)
    {
        // Create takes the interface id by non-const pointer, so each id is copied into a local
        // first.
        QXIID iid = r.iid;
        void* object = nullptr;
        const intptr_t created = session.CallModule(kPluginAction_Create, &iid, &object);
        std::string name;
        // Only registrations outside the object-update group are cast to IExtension and asked for
        // a universal name; object-update ones print with no name.
        if (object != nullptr && r.group != GROUPID_ObjUpdateSupport)
            name = static_cast<IExtension*>(static_cast<IQXUnknown*>(object))->GetUniversalName();
        // Destroy is sent only when Create produced an object; otherwise -1 is printed, and the
        // missing object already marks the entry failed.
        const intptr_t destroyed =
            object != nullptr ? session.CallModule(kPluginAction_Destroy, &iid, &object) : -1;
        const bool ok = created == 0 && object != nullptr && destroyed == 0;
        failures += ok ? 0 : 1;
        std::printf("  %2d  create %ld, destroy %ld  %s%s\n", ++index, static_cast<long>(created),
                    static_cast<long>(destroyed), name.c_str(), ok ? "" : "  FAILED");
    }
    // These module-level checks add at most one failure between them, on top of one per failed
    // extension.
    if (ask != kPluginAskAnswer || registered != kPluginResult_OK || registrations.empty()) ++failures;
    return failures == 0 ? kExitOK : kExitModuleFailed;
}

int RunMenuCommand(HostSession& session, const std::vector<std::string>& arguments)
{
    return Guarded(
        [&]
        {
            if (arguments.empty() || arguments.size() > 2)
                throw UsageError("menu needs a menu command and at most one sub-command");
            // When the sub-command is not given, 0 is passed as the default.
            const auto subCommand = NumberArgument(arguments, 1, "the sub-command", 0);
            // The range check comes first because the value is narrowed to int16_t when it is
            // stored in MenuChunkInfo below.
            if (subCommand < INT16_MIN || subCommand > INT16_MAX)
                throw UsageError("the sub-command is not a 16-bit number");
            ExtensionHost::Extension& menu =
                CreateNamed(session, arguments[0], GROUPID_ExtensionMenu, "menu command");
            uint32_t count = 0;
            // When MenuChunks gives no provider, count stays 0 and only sub-command 0 is accepted.
            if (IMenuChunk2Provider* items = session.Extensions().MenuChunks(menu))
            {
                count = items->GetItemsCount();
                for (uint32_t i = 0; i < count; ++i)
                    std::printf("  sub-command %u: %s\n", i + 1, items->GetItemTitle(i));
            }
            // The host offers only the sub-commands the menu lists, or 0 when it lists none.
            if (count == 0 && subCommand != 0)
                throw UsageError(arguments[0] + " has no sub-commands: the sub-command is 0");
            // Listed sub-commands are numbered from 1, so with three items, 0 and 4 are both
            // rejected and 1 to 3 pass.
            if (count != 0 && (subCommand < 1 || subCommand > static_cast<intptr_t>(count)))
                throw UsageError(arguments[0] + " has sub-commands 1 to " + std::to_string(count) + ", not " +
                                 std::to_string(subCommand));
            // The record is a local, and its address sent as message 1 is valid only for the
            // duration of SendEvent.
            MenuChunkInfo choice{{0, 0, 0}, static_cast<int16_t>(subCommand)};
            const intptr_t answer =
                SendEvent(session, menu, kMenuAction_Do, reinterpret_cast<intptr_t>(&choice), 0);
            std::printf("sub-command %" PRIdPTR " answered %" PRIdPTR "\n", subCommand, answer);
            return Finish(session, menu);
        });
}

int RunToolClick(HostSession& session, const std::vector<std::string>& arguments)
{
    return Guarded(
        [&]
        {
            // The four arguments are the tool's name, the command word, then X and Y.
            if (arguments.size() != 4) throw UsageError("tool NAME click takes the point's X and Y");
            const double x = RealArgument(arguments[2], "X");
            const double y = RealArgument(arguments[3], "Y");
            const Handle layer = NewLayoutLayer(session);
            ExtensionHost::Extension& tool =
                CreateNamed(session, arguments[0], GROUPID_ExtensionTool, "tool");
            // A copy of the layer's members from before the click lets the later loop report only
            // objects the click added.
            const std::vector<Handle> before = session.Drawing().Find(layer)->members;
            // Played as the host plays a click: the tool asks for as many points as it wants.
            ExtensionHost& host = session.Extensions();
            std::printf("set-up (action %ld) answered %" PRIdPTR "\n", static_cast<long>(kToolAction_SetUp),
                        host.SetUpTool(tool));
            intptr_t completion = 0;
            // When ClickTool returns false, completion is asked for separately through
            // CompleteTool; otherwise the value ClickTool stored through the pointer is printed.
            if (!host.ClickTool(tool, WorldPt3{x, y, 0}, &completion)) completion = host.CompleteTool(tool);
            std::printf("completion (action %ld) answered %" PRIdPTR "\n",
                        static_cast<long>(kToolAction_Complete), completion);
            std::printf("set-down (action %ld) answered %" PRIdPTR "\n",
                        static_cast<long>(kToolAction_SetDown), host.SetDownTool(tool));
            // Then the objects the click made, each with its parameters.
            for (Handle h : session.Drawing().Find(layer)->members)
            {
                if (std::find(before.begin(), before.end(), h) != before.end()) continue;
                const ParametricType* type = session.Parametrics().TypeOf(h);
                // New members that are not parametric objects are skipped, since there are no
                // parameters to print.
                if (type == nullptr) continue;
                std::printf("created %s:\n", type->universalName.c_str());
                for (const auto& [name, value] : session.Parametrics().ParameterValues(h))
                    std::printf("  %s = %s\n", name.c_str(), value.c_str());
            }
            return Finish(session, tool);
        });
}

int RunToolMode(HostSession& session, const std::vector<std::string>& arguments)
{
    return Guarded(
        [&]
        {
            if (arguments.size() < 3 || arguments.size() > 4)
                throw UsageError("tool NAME mode takes a group and at most one choice");
            const intptr_t group = NumberArgument(arguments, 2, "the group", 0);
            const intptr_t choice = NumberArgument(arguments, 3, "the choice", -1);
            // Both bounds stop below INT16_MAX, so 32766 is the largest group or choice accepted,
            // as the messages say.
            if (group < 0 || group >= INT16_MAX)
                throw UsageError("the group is not a number from 0 to 32766: " + arguments[2]);
            if (arguments.size() == 4 && (choice < 0 || choice >= INT16_MAX))
                throw UsageError("the choice is not a number from 0 to 32766: " + arguments[3]);
            // The layer's handle is not kept; the tool only needs a current design layer.
            NewLayoutLayer(session);
            ExtensionHost::Extension& tool =
                CreateNamed(session, arguments[0], GROUPID_ExtensionTool, "tool");
            // Set-up builds the bar.
            std::printf("set-up (action %ld) answered %" PRIdPTR "\n", static_cast<long>(kToolAction_SetUp),
                        session.Extensions().Send(tool, kToolAction_SetUp, 0, 0));
            // The bar is printed before and after the mode event so its effect on the groups
            // shows.
            PrintModeBar(session);
            // With no choice given, -1 goes to ModeEventMessages in place of a choice.
            const auto [message1, message2] = session.Extensions().ModeEventMessages(
                static_cast<int32_t>(group), arguments.size() == 4 ? static_cast<int32_t>(choice) : -1);
            const intptr_t answer = SendEvent(session, tool, kToolAction_ModeEvent, message1, message2);
            std::printf("mode group %" PRIdPTR, group);
            if (arguments.size() == 4) std::printf(" choice %" PRIdPTR, choice);
            std::printf(" (action %ld, messages %" PRIdPTR " 0x%" PRIxPTR ") answered %" PRIdPTR "\n",
                        static_cast<long>(kToolAction_ModeEvent), message1, message2, answer);
            PrintModeBar(session);
            std::printf("set-down (action %ld) answered %" PRIdPTR "\n",
                        static_cast<long>(kToolAction_SetDown),
                        session.Extensions().Send(tool, kToolAction_SetDown, 0, 0));
            return Finish(session, tool);
        });
}

int RunToolEvent(HostSession& session, const std::vector<std::string>& arguments)
{
    return Guarded(
        [&]
        {
            if (arguments.size() < 2 || arguments.size() > 4)
                throw UsageError("tool needs a tool, an action and at most two messages");
            // Actions and messages left out are taken as 0.
            const intptr_t action = NumberArgument(arguments, 1, "the action", 0);
            intptr_t message1 = NumberArgument(arguments, 2, "message 1", 0);
            intptr_t message2 = NumberArgument(arguments, 3, "message 2", 0);
            // Two events carry the address of a host record in message 1: qxhost builds
            // the record, and a number given there is never taken for an address.
            TextOut cursor;
            CustomBarEventData customBar{};
            // Zero-filled, so the byte after the field index ends the empty text.
            unsigned char lockValue[2 + 1] = {}; // field index, then an empty text
            // For the cursor event, an omitted message 1 becomes the address of the local TextOut
            // for the tool to write into; an explicit 0 is sent as is, and any other number is
            // refused.
            if (action == kToolAction_GetCursor)
            {
                if (arguments.size() >= 3 && message1 != 0)
                    throw UsageError("event 121 takes no message 1 but 0 (a missing text)");
                if (arguments.size() < 3)
                    message1 = reinterpret_cast<intptr_t>(static_cast<IHostTextOut*>(&cursor));
            }
            else if (action == kToolAction_CustomBar && message1 != 0)
            {
                if (message2 < INT16_MIN || message2 > INT16_MAX)
                    throw UsageError("the custom-bar field index is not a 16-bit number");
                customBar.code = static_cast<int32_t>(message1);
                // For the lock-value code, the data is a pointer to the buffer holding message 2
                // as the field index, not the number itself.
                if (customBar.code == kCustomBar_LockValue)
                {
                    const auto index = static_cast<int16_t>(message2);
                    // The bytes are copied, so the offset into the buffer needs no alignment.
                    std::memcpy(lockValue + kCustomBarLockIndexOffset, &index, sizeof index);
                    customBar.data = reinterpret_cast<intptr_t>(lockValue);
                }
                else
                    customBar.data = message2;
                message1 = reinterpret_cast<intptr_t>(&customBar);
                message2 = 0;
            }
            ExtensionHost::Extension& tool =
                CreateNamed(session, arguments[0], GROUPID_ExtensionTool, "tool");
            const intptr_t answer = SendEvent(session, tool, action, message1, message2);
            std::printf("action %" PRIdPTR " answered %" PRIdPTR "\n", action, answer);
            // The text is nonempty only when the cursor event was handed the local TextOut and the
            // tool wrote to it.
            if (!cursor.text.empty()) std::printf("cursor %s\n", cursor.text.c_str());
            return Finish(session, tool);
        });
}

int RunRecalculate(HostSession& session, const std::vector<std::string>& arguments)
{
    return Guarded(
        [&]
        {
            if (arguments.empty() || arguments.size() > 2)
                throw UsageError("recalculate needs an object type and at most one object handle");
            // A handle of 0, also the default when none is given, sends the recalculation without
            // an object.
            const intptr_t object = NumberArgument(arguments, 1, "the object handle", 0);
            // A nonzero handle is checked against the current drawing before the type is created.
            if (object != 0 && !session.Drawing().Contains(reinterpret_cast<Handle>(object)))
                throw UsageError("no object of the current drawing has the handle " + arguments[1]);
            ExtensionHost::Extension& type =
                CreateNamed(session, arguments[0], GROUPID_ExtensionParametric, "object type");
            // Parameters can give no provider, in which case nothing is listed before the event is
            // sent.
            if (IParametricParamsProvider* params = session.Extensions().Parameters(type))
                for (uint32_t i = 0; i < params->GetParamsCount(); ++i)
                {
                    TextOut name;
                    EFieldStyle style = 0;
                    // Fills the parameter's name and field style; they print 1-based next to
                    // GetParamNameAt's text for the same index.
                    params->GetParamAt(i, name, style);
                    std::printf("  parameter %u: %s \"%s\" (field style %d)\n", i + 1, name.text.c_str(),
                                params->GetParamNameAt(i), style);
                }
            // The object handle, possibly 0, travels as message 1.
            const intptr_t answer = SendEvent(session, type, kParametricAction_Recalculate, object, 0);
            std::printf("recalculation answered %" PRIdPTR "\n", answer);
            return Finish(session, type);
        });
}
} // namespace StandIn
