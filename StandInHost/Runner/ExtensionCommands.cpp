/*
 * Command-line jobs that drive a loaded module's extensions. Each public Run function wraps its
 * work in Guarded, which turns a UsageError into the usage exit status and any other exception
 * into the module-failure status, with the message on stderr. A job registers the module's
 * extensions and creates the one named through CreateNamed. It sends events with SendEvent or the
 * extension host's own calls, printing each answer and the SDK calls an event caused, and ends
 * with Finish, whose destroy answer becomes the exit status. The dialog builder jobs queue chooser
 * and alert answers before choosing the menu item or mode that opens them, with a temporary
 * Sandbox folder as the filing root.
 */
#include "ExtensionCommands.h"

#include "Session/HostSession.h"
#include "Core/TextReceivers.h"
#include "IIDText.h"
#include "Scripting/KestrinChecker.h"

#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <cstring>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace StandIn
{
namespace
{
using namespace Quadrix::Extension;

// A usage error: reported by the command's caller with the usage text.
struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Decimal, or hexadecimal after 0x: a leading zero does not make a number octal.
std::optional<intptr_t> ParseNumber(const std::string& text)
{
    // A single leading minus is taken: "-0x10" gives -16, "010" gives 10, and "0x" alone stays
    // base 10 and is refused for its x.
    const bool negative = !text.empty() && text[0] == '-';
    std::string digits = text.substr(negative ? 1 : 0);
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
    {
        base = 16;
        digits.erase(0, 2);
    }
    const char* allowed = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
    // Only digits of the base are allowed, so a blank, a plus sign or a second minus means the
    // text is not a number.
    if (digits.empty() || digits.find_first_not_of(allowed) != std::string::npos) return std::nullopt;
    try
    {
        const unsigned long long magnitude = std::stoull(digits, nullptr, base);
        // A negative magnitude may be one more than INTPTR_MAX, so the most negative intptr_t is
        // reachable; larger values, like those stoull throws on as out of range, give nullopt.
        if (magnitude > static_cast<unsigned long long>(INTPTR_MAX) + (negative ? 1 : 0)) return std::nullopt;
        // The negation is done in unsigned arithmetic before the cast, which is how a magnitude of
        // INTPTR_MAX + 1 becomes the minimum.
        return negative ? static_cast<intptr_t>(0 - magnitude) : static_cast<intptr_t>(magnitude);
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

intptr_t NumberArgument(const std::vector<std::string>& arguments, size_t index, const char* what,
                        intptr_t fallback)
{
    // An argument that is not given takes the fallback, but one that is given must parse.
    if (index >= arguments.size()) return fallback;
    const auto value = ParseNumber(arguments[index]);
    if (!value) throw UsageError(std::string(what) + " is not a number: " + arguments[index]);
    return *value;
}

// The 16 identifier bytes, as hexadecimal digits with or without blanks.
std::optional<QXIID> ParseIID(const std::string& text)
{
    std::string digits;
    // Blanks and dashes are dropped anywhere, so the identifier can be written in groups.
    for (char c : text)
        if (c != ' ' && c != '-') digits += c;
    if (digits.size() != 32 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    QXIID iid{};
    for (int i = 0; i < 16; ++i)
        iid.bytes[i] = static_cast<uint8_t>(std::stoi(digits.substr(2 * i, 2), nullptr, 16));
    return iid;
}

std::string Article(const std::string& noun)
{
    // Only a lowercase vowel as first letter gives "an": "object type" takes "an"; "menu command"
    // and "tool" take "a".
    return std::string(noun.find_first_of("aeiou") == 0 ? "an " : "a ");
}

// Registers the module's extensions and creates the one named: by its universal
// name, its number in the registration order, or its identifier. It must be of `group`.
ExtensionHost::Extension& CreateNamed(HostSession& session, const std::string& name, const QXIID& group,
                                      const char* groupName)
{
    // Registration runs on every call, so the registry lists the module's extensions before one is
    // picked.
    const intptr_t registered =
        session.CallModule(kPluginAction_Register, session.RegistrationContext(), nullptr);
    if (registered != 0)
        throw std::runtime_error("registration (action -3) answered " + std::to_string(registered));
    const auto registrations = session.Registry().Registrations();
    const auto number = ParseNumber(name);
    const auto iid = ParseIID(name);
    // Registrations are walked in order and only those of the group are created. Each created one
    // that is not the one named is destroyed before the next, so the loop leaves at most one
    // alive: the one returned, which the caller must pass to Finish.
    for (size_t i = 0; i < registrations.size(); ++i)
    {
        const Registration& r = registrations[i];
        // A number counts from 1 over all registrations, not just the group's: "2" names the
        // second registered extension.
        const bool named = (number && *number == static_cast<intptr_t>(i + 1)) || (iid && *iid == r.iid);
        // A number or identifier that picks an extension of another group fails at once, without
        // falling back to a search by universal name.
        if (named && r.group != group) throw UsageError(name + " is not " + Article(groupName) + groupName);
        if (r.group != group) continue;
        intptr_t code = 0;
        ExtensionHost::Extension* extension = session.Extensions().Create(r.iid, &code);
        if (extension == nullptr)
            throw std::runtime_error("creating " + IIDText(r.iid) + " (action -4) answered " +
                                     std::to_string(code));
        // Otherwise the universal name tells, which only the extension itself knows.
        const char* universal = extension->object != nullptr ? extension->object->GetUniversalName() : "";
        // By universal name, the first extension of the group in registration order that answers
        // the name is chosen.
        if (named || name == universal)
        {
            std::printf("%s %s (%s)\n", groupName, universal, IIDText(r.iid).c_str());
            return *extension;
        }
        session.Extensions().Destroy(*extension);
    }
    throw UsageError("no " + std::string(groupName) + " named " + name);
}

intptr_t SendEvent(HostSession& session, ExtensionHost::Extension& extension, intptr_t action,
                   intptr_t message1, intptr_t message2)
{
    // Events go through the extension's event sink, so an extension without one can be sent none.
    if (session.Extensions().Sink(extension) == nullptr)
        throw std::runtime_error("the extension hands out no event sink");
    // Clearing first leaves only the calls this one event made in the printed list.
    session.SDK().ClearCalls();
    const intptr_t answer = session.Extensions().Send(extension, action, message1, message2);
    // What the event asked of the host's SDK, in order.
    for (const SDKCall& call : session.SDK().Calls())
    {
        std::printf("  sdk %d", call.operation);
        for (intptr_t n : call.numbers)
            std::printf(" %" PRIdPTR, n);
        for (const std::string& t : call.texts)
            std::printf(" \"%s\"", t.c_str());
        std::printf("\n");
    }
    return answer;
}

int Finish(HostSession& session, ExtensionHost::Extension& extension)
{
    // Any nonzero destroy answer makes the job a module failure, even when its own work succeeded.
    const intptr_t destroyed = session.Extensions().Destroy(extension);
    if (destroyed != 0)
    {
        std::fprintf(stderr, "qxhost: destroying the extension (action -5) answered %" PRIdPTR "\n",
                     destroyed);
        return kExitModuleFailed;
    }
    return kExitOK;
}

template <class Command> int Guarded(Command command)
{
    try
    {
        return command();
    }
    catch (const UsageError& e)
    {
        std::fprintf(stderr, "qxhost: %s (see qxhost --help)\n", e.what());
        return kExitUsage;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "qxhost: %s\n", e.what());
        return kExitModuleFailed;
    }
}
} // namespace

int RunMenuCommand(HostSession& session, const std::vector<std::string>& arguments)
{
    return Guarded(
        [&]
        {
            // Arguments are a menu command's name, number or identifier, then an optional
            // sub-command that defaults to 0.
            if (arguments.empty() || arguments.size() > 2)
                throw UsageError("menu needs a menu command and at most one sub-command");
            const auto subCommand = NumberArgument(arguments, 1, "the sub-command", 0);
            // Checked before the extension is created, since MenuChunkInfo carries the choice as
            // an int16_t.
            if (subCommand < INT16_MIN || subCommand > INT16_MAX)
                throw UsageError("the sub-command is not a 16-bit number");
            ExtensionHost::Extension& menu =
                CreateNamed(session, arguments[0], GROUPID_ExtensionMenu, "menu command");
            uint32_t count = 0;
            if (IMenuChunk2Provider* items = session.Extensions().MenuChunks(menu))
            {
                count = items->GetItemsCount();
                // Titles are listed from 1, the numbering the command line uses for sub-commands.
                for (uint32_t i = 0; i < count; ++i)
                    std::printf("  sub-command %u: %s\n", i + 1, items->GetItemTitle(i));
            }
            // The host offers only the sub-commands the menu lists, or 0 when it lists none.
            if (count == 0 && subCommand != 0)
                throw UsageError(arguments[0] + " has no sub-commands: the sub-command is 0");
            // A menu listing 9 items takes sub-commands 1 to 9; 0 and 10 are refused.
            if (count != 0 && (subCommand < 1 || subCommand > static_cast<intptr_t>(count)))
                throw UsageError(arguments[0] + " has sub-commands 1 to " + std::to_string(count) + ", not " +
                                 std::to_string(subCommand));
            // The record stays on this stack frame through SendEvent, which hands its address to
            // the menu as message 1.
            MenuChunkInfo choice{{0, 0, 0}, static_cast<int16_t>(subCommand)};
            const intptr_t answer =
                SendEvent(session, menu, kMenuAction_Do, reinterpret_cast<intptr_t>(&choice), 0);
            std::printf("sub-command %" PRIdPTR " answered %" PRIdPTR "\n", subCommand, answer);
            return Finish(session, menu);
        });
}

namespace
{
// A finite real given in full, or a usage error.
double RealArgument(const std::string& text, const char* what)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod must consume the whole text and give a finite value: "2.5" passes, while "2.5mm", ""
    // and "1e999" (infinite) do not.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
        throw UsageError(std::string(what) + " is not a number: " + text);
    return value;
}

// A click of a tool as the host plays it: set-up, one point, completion and
// set-down; then the objects the click made, each with its parameters.
int RunToolClick(HostSession& session, const std::vector<std::string>& arguments)
{
    // The arguments are the tool, the word click, X and Y.
    if (arguments.size() != 4) throw UsageError("tool NAME click takes the point's X and Y");
    const double x = RealArgument(arguments[2], "X");
    const double y = RealArgument(arguments[3], "Y");
    // The tool draws on the current layer, so a design layer "Layout" is made current before the
    // tool exists.
    const Handle layer = session.Drawing().CreateLayer("Layout", kDesignLayer);
    session.Drawing().SetCurrentLayer(layer);
    ExtensionHost::Extension& tool = CreateNamed(session, arguments[0], GROUPID_ExtensionTool, "tool");
    // A snapshot of the layer, so that only the objects the click adds are reported.
    const std::vector<Handle> before = session.Drawing().Find(layer)->members;
    // Played as the host plays a click: the tool asks for as many points as it wants.
    ExtensionHost& host = session.Extensions();
    std::printf("set-up (action %ld) answered %" PRIdPTR "\n", static_cast<long>(kToolAction_SetUp),
                host.SetUpTool(tool));
    intptr_t completion = 0;
    // If ClickTool answers true it has already filled in completion; otherwise the completion
    // event is sent here, so completion is printed either way.
    if (!host.ClickTool(tool, WorldPt3{x, y, 0}, &completion)) completion = host.CompleteTool(tool);
    std::printf("completion (action %ld) answered %" PRIdPTR "\n", static_cast<long>(kToolAction_Complete),
                completion);
    std::printf("set-down (action %ld) answered %" PRIdPTR "\n", static_cast<long>(kToolAction_SetDown),
                host.SetDownTool(tool));
    for (Handle h : session.Drawing().Find(layer)->members)
    {
        // Objects that were on the layer before the click, and members that are not parametric,
        // are skipped.
        if (std::find(before.begin(), before.end(), h) != before.end()) continue;
        const ParametricType* type = session.Parametrics().TypeOf(h);
        if (type == nullptr) continue;
        std::printf("created %s:\n", type->universalName.c_str());
        for (const auto& [name, value] : session.Parametrics().ParameterValues(h))
            std::printf("  %s = %s\n", name.c_str(), value.c_str());
    }
    return Finish(session, tool);
}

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
    // Reached only for a value outside the five enumerators.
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
        // The radio group's value counts from 1 and the command line counts choices from 0, so a
        // value of 3 prints as choice 2.
        if (group.kind == ModeGroupKind::kRadio) std::printf(", choice %d", group.value - 1);
        for (const std::string& image : group.images)
            std::printf(" %s", image.c_str());
        std::printf("\n");
    }
    if (!session.Tools().modeBarHelpText.empty())
        std::printf("  help text \"%s\"\n", session.Tools().modeBarHelpText.c_str());
}

// A choice on a tool's mode bar as the host plays it: set-up, which builds the
// bar, the mode event, and set-down.
int RunToolMode(HostSession& session, const std::vector<std::string>& arguments)
{
    // The arguments are the tool, the word mode, a group and an optional choice.
    if (arguments.size() < 3 || arguments.size() > 4)
        throw UsageError("tool NAME mode takes a group and at most one choice");
    const intptr_t group = NumberArgument(arguments, 2, "the group", 0);
    const intptr_t choice = NumberArgument(arguments, 3, "the choice", -1);
    // Both numbers must stay below INT16_MAX, so 32767 is refused along with negatives.
    if (group < 0 || group >= INT16_MAX) throw UsageError("the group is not a number from 0 to 32766: " + arguments[2]);
    if (arguments.size() == 4 && (choice < 0 || choice >= INT16_MAX))
        throw UsageError("the choice is not a number from 0 to 32766: " + arguments[3]);
    const Handle layer = session.Drawing().CreateLayer("Layout", kDesignLayer);
    session.Drawing().SetCurrentLayer(layer);
    ExtensionHost::Extension& tool = CreateNamed(session, arguments[0], GROUPID_ExtensionTool, "tool");
    // Set-up goes straight through Send rather than SendEvent, so its SDK calls are not printed;
    // it builds the mode bar printed next.
    std::printf("set-up (action %ld) answered %" PRIdPTR "\n", static_cast<long>(kToolAction_SetUp),
                session.Extensions().Send(tool, kToolAction_SetUp, 0, 0));
    PrintModeBar(session);
    // With no choice given, -1 goes to ModeEventMessages, which derives the two messages printed
    // below.
    const auto [message1, message2] = session.Extensions().ModeEventMessages(
        static_cast<int32_t>(group), arguments.size() == 4 ? static_cast<int32_t>(choice) : -1);
    const intptr_t answer = SendEvent(session, tool, kToolAction_ModeEvent, message1, message2);
    std::printf("mode group %" PRIdPTR, group);
    if (arguments.size() == 4) std::printf(" choice %" PRIdPTR, choice);
    std::printf(" (action %ld, messages %" PRIdPTR " 0x%" PRIxPTR ") answered %" PRIdPTR "\n",
                static_cast<long>(kToolAction_ModeEvent), message1, message2, answer);
    // The bar is printed again after the event, so any change of its state shows by comparison.
    PrintModeBar(session);
    std::printf("set-down (action %ld) answered %" PRIdPTR "\n", static_cast<long>(kToolAction_SetDown),
                session.Extensions().Send(tool, kToolAction_SetDown, 0, 0));
    return Finish(session, tool);
}
} // namespace

int RunToolEvent(HostSession& session, const std::vector<std::string>& arguments)
{
    return Guarded(
        [&]
        {
            // click and mode are dispatched before any count check, so each checks its own
            // arguments.
            if (arguments.size() >= 2 && arguments[1] == "click") return RunToolClick(session, arguments);
            if (arguments.size() >= 2 && arguments[1] == "mode") return RunToolMode(session, arguments);
            // Otherwise the arguments are the tool, a numeric action and up to two messages that
            // default to 0.
            if (arguments.size() < 2 || arguments.size() > 4)
                throw UsageError("tool needs a tool, an action and at most two messages");
            const intptr_t action = NumberArgument(arguments, 1, "the action", 0);
            intptr_t message1 = NumberArgument(arguments, 2, "message 1", 0);
            intptr_t message2 = NumberArgument(arguments, 3, "message 2", 0);
            // Two events carry the address of a host record in message 1: qxhost builds
            // the record, and a number given there is never taken for an address.
            TextOut cursor;
            CustomBarEventData customBar{};
            unsigned char lockValue[2 + 1] = {}; // field index, then an empty text
            // For the cursor event, a message 1 that is left out becomes the address of cursor,
            // which the tool may write; a given 0 is passed as 0, and any other number is refused.
            if (action == kToolAction_GetCursor)
            {
                if (arguments.size() >= 3 && message1 != 0)
                    throw UsageError("event 121 takes no message 1 but 0 (a missing text)");
                if (arguments.size() < 3)
                    message1 = reinterpret_cast<intptr_t>(static_cast<IHostTextOut*>(&cursor));
            }
            else if (action == kToolAction_CustomBar && message1 != 0)
            {
                // For the custom-bar event with a nonzero message 1, message 1 becomes the
                // record's code and message 2 a 16-bit field index or datum; the event then gets
                // the record's address with message 2 cleared.
                if (message2 < INT16_MIN || message2 > INT16_MAX)
                    throw UsageError("the custom-bar field index is not a 16-bit number");
                customBar.code = static_cast<int32_t>(message1);
                // For a lock value, data points at lockValue, with the index copied at
                // kCustomBarLockIndexOffset; other codes carry message 2 itself as data.
                if (customBar.code == kCustomBar_LockValue)
                {
                    const auto index = static_cast<int16_t>(message2);
                    std::memcpy(lockValue + kCustomBarLockIndexOffset, &index, sizeof index);
                    customBar.data = reinterpret_cast<intptr_t>(lockValue);
                }
                else
                    customBar.data = message2;
                message1 = reinterpret_cast<intptr_t>(&customBar);
                message2 = 0;
            }
            // The records are locals of this lambda, so they outlive the SendEvent that passes
            // their addresses.
            ExtensionHost::Extension& tool =
                CreateNamed(session, arguments[0], GROUPID_ExtensionTool, "tool");
            const intptr_t answer = SendEvent(session, tool, action, message1, message2);
            std::printf("action %" PRIdPTR " answered %" PRIdPTR "\n", action, answer);
            // Printed only when the tool wrote a cursor text.
            if (!cursor.text.empty()) std::printf("cursor %s\n", cursor.text.c_str());
            return Finish(session, tool);
        });
}

int RunRecalculate(HostSession& session, const std::vector<std::string>& arguments)
{
    return Guarded(
        [&]
        {
            // The arguments are an object type and an optional object handle given as a number.
            if (arguments.empty() || arguments.size() > 2)
                throw UsageError("recalculate needs an object type and at most one object handle");
            const intptr_t object = NumberArgument(arguments, 1, "the object handle", 0);
            // A nonzero handle must belong to the current drawing, since it goes to the extension
            // as message 1; 0 is sent as is.
            if (object != 0 && !session.Drawing().Contains(reinterpret_cast<Handle>(object)))
                throw UsageError("no object of the current drawing has the handle " + arguments[1]);
            ExtensionHost::Extension& type =
                CreateNamed(session, arguments[0], GROUPID_ExtensionParametric, "object type");
            if (IParametricParamsProvider* params = session.Extensions().Parameters(type))
                for (uint32_t i = 0; i < params->GetParamsCount(); ++i)
                {
                    TextOut name;
                    EFieldStyle style = 0;
                    // GetParamAt gives the name and field style printed here, and GetParamNameAt
                    // the quoted text.
                    params->GetParamAt(i, name, style);
                    std::printf("  parameter %u: %s \"%s\" (field style %d)\n", i + 1, name.text.c_str(),
                                params->GetParamNameAt(i), style);
                }
            const intptr_t answer = SendEvent(session, type, kParametricAction_Recalculate, object, 0);
            std::printf("recalculation answered %" PRIdPTR "\n", answer);
            return Finish(session, type);
        });
}

namespace
{
// The newest alert since `before`, or null.
const AlertRecord* AlertSince(HostSession& session, std::size_t before)
{
    const auto& alerts = session.Dialogs().Alerts();
    // Only the newest alert is answered, even when the command raised several.
    return alerts.size() > before ? &alerts.back() : nullptr;
}

// Runs one of the dialog builder's file sub-commands with the chooser answered;
// a critical alert (or none at all) is the command's failure.
void RunFileItem(HostSession& session, ExtensionHost::Extension& menu, int16_t item,
                 const std::string& answer, const std::string& what)
{
    // The answer is queued before the item is chosen, so the chooser that the item opens takes it.
    session.Filing().QueueChooserAnswer(answer);
    const std::size_t before = session.Dialogs().Alerts().size();
    const intptr_t result = session.Extensions().ChooseMenuItem(menu, item);
    const AlertRecord* alert = AlertSince(session, before);
    // A nonzero result fails before the alert is looked at; with result 0, a missing alert also
    // fails, and a non-critical one counts as success.
    if (result != 0) throw std::runtime_error(what + " answered " + std::to_string(result));
    if (alert == nullptr) throw std::runtime_error(what + " told nothing");
    if (alert->kind == AlertRecord::Kind::Critical)
        throw std::runtime_error(what + " failed: " + alert->text +
                                 (alert->advice.empty() ? "" : " (" + alert->advice + ")"));
}

// A folder of the run's own, which the choosers answer from; gone with the run.
struct Sandbox
{
    // The folder is named by the process id under the temporary directory, and anything left there
    // is removed first, so each run starts empty.
    Sandbox() : root(std::filesystem::temp_directory_path() / ("qxhost-layout-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    ~Sandbox()
    {
        std::error_code error;
        // The error_code form keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(root, error);
    }
    std::filesystem::path root;
};
} // namespace

namespace
{
namespace fs = std::filesystem;

// Copies a layout file into the run's folder and imports it onto a new design
// layer through the menu's import; the number of controls it made.
std::size_t ImportLayoutFile(HostSession& session, const fs::path& in, const fs::path& root,
                             ExtensionHost::Extension& menu)
{
    std::error_code error;
    if (!fs::is_regular_file(in, error)) throw std::runtime_error("no layout file " + in.string());
    std::string extension = in.extension().string();
    // Lowercasing lets "A.XML" pass as ".xml" and be copied as "layout-in.xml".
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".xml" && extension != ".kx" && extension != ".py")
        throw UsageError("the layout file must be XML (.xml) or a generated script (.kx, .py): " + in.string());
    const std::string inName = "layout-in" + extension;
    // The copy sits under the filing root, so the chooser answer can be its bare name.
    fs::copy_file(in, root / inName, fs::copy_options::overwrite_existing, error);
    if (error) throw std::runtime_error("cannot read " + in.string() + ": " + error.message());
    const Handle layer = session.Drawing().CreateLayer("Layout", kDesignLayer);
    session.Drawing().SetCurrentLayer(layer);
    // Sub-command 7 is the menu's import, kImportLayout in DialogBuilderNames.h.
    RunFileItem(session, menu, 7, inName, "the import of " + in.string());
    std::size_t controls = 0;
    // Only objects of type "DialogBuilderControl" on the new layer are counted.
    for (Handle h : session.Drawing().Find(layer)->members)
        if (const ParametricType* type = session.Parametrics().TypeOf(h);
            type != nullptr && type->universalName == "DialogBuilderControl")
            ++controls;
    std::printf("imported %zu controls from %s onto design layer \"Layout\"\n", controls, in.string().c_str());
    return controls;
}

// Every regular file under `folder` with its last write time.
std::map<fs::path, fs::file_time_type> FilesUnder(const fs::path& folder)
{
    std::map<fs::path, fs::file_time_type> files;
    std::error_code error;
    // An error stops the walk quietly, keeping the files found so far; a missing folder gives an
    // empty map.
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        if (it->is_regular_file(error)) files[it->path()] = it->last_write_time(error);
    return files;
}

// choice holds the values of ExportChoice; hasForms says whether the export asks the form
// question, which the C++ export does not.
struct SExportKind
{
    const char* name;
    uint32_t choice;         // of the test-run tool's commands group
    const char* extension;   // the script or source file chosen
    bool hasForms;
};
constexpr SExportKind kExportKinds[] = {
    {"kestrin", 2, "kx", true},
    {"cpp", 3, "cpp", false},
    {"python", 4, "py", true},
};
// The form question's buttons as the host answers them: the first (plug-in
// form) 1, the second (legacy form, the Cancel slot) 0, the third (self-contained) 2.
constexpr int16_t kPlugInForm = 1;
const std::pair<const char*, int16_t> kForms[] = {{"plugin", kPlugInForm}, {"legacy", 0}, {"self", 2}};
} // namespace

int RunExport(HostSession& session, const std::vector<std::string>& arguments)
{
    return Guarded(
        [&]
        {
            // Three arguments, or five with "--form NAME" after the folder.
            if (arguments.size() != 3 && arguments.size() != 5)
                throw UsageError("export needs a layout file, kestrin, python or cpp, and a folder");
            const SExportKind* kind = nullptr;
            for (const SExportKind& k : kExportKinds)
                if (arguments[1] == k.name) kind = &k;
            if (kind == nullptr) throw UsageError("export writes kestrin, python or cpp, not " + arguments[1]);
            std::string formName = "self";
            if (arguments.size() == 5)
            {
                if (arguments[3] != "--form") throw UsageError("export takes only --form after the folder");
                if (!kind->hasForms) throw UsageError("a C++ export has no forms; --form is for kestrin and python");
                formName = arguments[4];
            }
            // -1 marks a form name not in kForms, refused below; without --form the name is
            // "self".
            int16_t form = -1;
            for (const auto& [name, answer] : kForms)
                if (formName == name) form = answer;
            if (form < 0) throw UsageError("the form is plugin, self or legacy, not " + formName);
            const fs::path out = arguments[2];
            std::error_code error;
            // Nothing is made for a layout that is not there.
            if (!fs::is_regular_file(arguments[0], error))
                throw std::runtime_error("no layout file " + arguments[0]);
            fs::create_directories(out, error);
            if (error || !fs::is_directory(out)) throw std::runtime_error("cannot make the folder " + out.string());

            // The sandbox lasts until the lambda ends and is removed on every exit, thrown errors
            // included.
            Sandbox sandbox;
            session.Filing().SetRoot(sandbox.root);
            ExtensionHost::Extension& menu = CreateNamed(session, "DBMenu", GROUPID_ExtensionMenu, "menu command");
            ImportLayoutFile(session, arguments[0], sandbox.root, menu);
            // The menu's Finish status is not used; the job's status comes from the tool's Finish.
            Finish(session, menu);

            // The export's choosers answer in the output folder: the script or source
            // file, then for the plug-in form a plug-in file to hold the texts.
            session.Filing().SetRoot(fs::absolute(out));
            // A file counts as written later if it is new or its write time changed.
            const auto before = FilesUnder(out);
            const std::string stem = fs::path(arguments[0]).stem().string();
            session.Filing().QueueChooserAnswer(stem + "." + kind->extension);
            if (kind->hasForms && form == kPlugInForm)
            {
                // A new plug-in file holds no string lists yet.
                const fs::path plugIn = out / (stem + ".kxo");
                // Made only when missing, so an existing plug-in file keeps its string lists.
                if (!fs::exists(plugIn)) std::ofstream(plugIn, std::ios::binary) << "{\"lists\": []}\n";
                session.Filing().QueueChooserAnswer(stem + ".kxo");
            }
            // The form question gets the answer of the chosen form, e.g. 1 for "plugin".
            if (kind->hasForms) session.Dialogs().QueueAlertAnswer(form);

            ExtensionHost::Extension& tool = CreateNamed(session, "DBTestRun", GROUPID_ExtensionTool, "tool");
            session.Extensions().Send(tool, kToolAction_SetUp, 0, 0);
            const std::size_t alerts = session.Dialogs().Alerts().size();
            // Group 4 is kCommandsGroup, and choice picks the export: 2 Kestrin, 3 C++, 4 Python.
            const intptr_t answer = session.Extensions().ToolModeEvent(tool, 4, kind->choice);
            session.Extensions().Send(tool, kToolAction_SetDown, 0, 0);
            // The tool is destroyed before its answer is checked, so it is gone even when the
            // export fails; success is an answer of 1.
            const int finished = Finish(session, tool);
            if (answer != 1) throw std::runtime_error("the export's mode event answered " + std::to_string(answer));
            // Every alert raised since set-up is checked, not just the last; the first critical
            // one fails the job.
            for (std::size_t i = alerts; i < session.Dialogs().Alerts().size(); ++i)
            {
                const AlertRecord& alert = session.Dialogs().Alerts()[i];
                if (alert.kind == AlertRecord::Kind::Critical)
                    throw std::runtime_error("the export failed: " + alert.text +
                                             (alert.advice.empty() ? "" : " (" + alert.advice + ")"));
            }

            int written = 0;
            for (const auto& [file, time] : FilesUnder(out))
            {
                const auto old = before.find(file);
                if (old != before.end() && old->second == time) continue;
                ++written;
                std::printf("wrote %s\n", file.string().c_str());
                // Only .kx outputs are checked as Kestrin.
                if (file.extension() != ".kx") continue;
                // A Kestrin file is checked as the host's script engine would read it.
                std::ifstream in(file, std::ios::binary);
                std::stringstream text;
                text << in.rdbuf();
                const Kestrin::CheckResult checked = Kestrin::Check(text.str(), true);
                if (!checked.ok)
                    throw std::runtime_error(file.string() + ", line " + std::to_string(checked.line) + ", column " +
                                             std::to_string(checked.column) + ": " + checked.message);
                std::printf("  checked as Kestrin\n");
            }
            // A run that changed no file in the folder fails, even when the mode event answered 1.
            if (written == 0) throw std::runtime_error("the export wrote nothing into " + out.string());
            return finished;
        });
}

int RunLayout(HostSession& session, const std::vector<std::string>& arguments)
{
    return Guarded(
        [&]
        {
            namespace fs = std::filesystem;
            // Exactly a layout file to read and a path to write.
            if (arguments.size() != 2)
                throw UsageError("layout needs a layout file to read and one to write");
            const fs::path out = arguments[1];
            Sandbox sandbox;
            session.Filing().SetRoot(sandbox.root);
            ExtensionHost::Extension& menu =
                CreateNamed(session, "DBMenu", GROUPID_ExtensionMenu, "menu command");
            ImportLayoutFile(session, arguments[0], sandbox.root, menu);

            // Sub-command 8 is kExportLayout. It writes a fixed name in the sandbox, which is
            // copied to the output path before the sandbox is removed at the lambda's end.
            RunFileItem(session, menu, 8, "layout-out.xml", "the export to " + out.string());
            std::error_code error;
            fs::copy_file(sandbox.root / "layout-out.xml", out, fs::copy_options::overwrite_existing, error);
            if (error) throw std::runtime_error("cannot write " + out.string() + ": " + error.message());
            std::printf("wrote %s\n", out.string().c_str());
            return Finish(session, menu);
        });
}
} // namespace StandIn
