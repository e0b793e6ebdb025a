/*
 * Plays a JSON scenario against a host session and fails on the first step that goes wrong.
 * RunScenario checks the command line and the scenario's top-level keys, makes the run folder and
 * hands it to a Runner. The Runner copies the scenario's files, places earlier layout objects,
 * imports an optional starting layout, then plays each step in order. Each step queues its dialog
 * scripts and alert answers, dispatches on the key that names its kind, and ends in Finished,
 * which turns dialog failures, filing problems, unplayed scripts and unexpected critical alerts
 * into a StepError. Extensions are created by universal name on first use and kept until Finish
 * destroys them; SetRoot must come before Start.
 */
#include "ScenarioRunner.h"

#include "DialogBuilderNames.h"
#include "Dialogs/JsonFields.h"
#include "EarlierLayouts.h"
#include "Filing/FilingText.h"
#include "RunnerTools.h"
#include "Scripting/KestrinChecker.h"
#include "Session/HostSession.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

namespace StandIn
{
namespace
{
namespace fs = std::filesystem;
using namespace Quadrix::Extension;
using nlohmann::json;

// A step that cannot be played; the runner names the step.
struct StepError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Holds the state shared by the steps of one run: the layout layer, the run's folder, whether the
// module has registered, how many alerts have been reported, and the extensions created so far.
class Runner
{
public:
    // scenarioFolder is where the scenario's relative names ("layout", "files") are looked up.
    Runner(HostSession& session, const fs::path& scenarioFolder) : mSession(session), mFolder(scenarioFolder)
    {
    }

    void Start(const json& scenario)
    {
        // Made current before anything else, so the layer exists when Controls, Show and
        // PlaySelect read its members; every later lookup of a control goes through mLayer.
        mLayer = mSession.Drawing().CreateLayer(DialogBuilder::kLayoutLayer, kDesignLayer);
        mSession.Drawing().SetCurrentLayer(mLayer);
        CopyFiles(scenario);
        // Objects of the builder's previous version, for its conversion to find.
        if (scenario.contains("drawing"))
            std::printf("drawing: %zu objects of earlier layouts\n",
                        PlaceEarlierLayoutObjects(mSession, scenario["drawing"]));
        // Without a layout the run begins from the copied files and placed drawing objects alone.
        if (!scenario.contains("layout")) return;
        if (!scenario["layout"].is_string()) throw StepError("\"layout\" is not a file name");
        const fs::path layout = mFolder / scenario["layout"].get<std::string>();
        std::error_code error;
        // The error_code form never throws: a missing path, a folder or an unreadable one all give
        // false and are reported as no layout file.
        if (!fs::is_regular_file(layout, error)) throw StepError("no layout file " + layout.string());
        {
            // Scoped so the ImportedFile, and any copy it made, goes as soon as the import is
            // done, before the steps may export over the file.
            const ImportedFile imported(mSession, layout, mRoot, "scenario-start.xml");
            // A single dialog script whose chooser answers with the imported file's path or copy
            // name, so the import's file dialog is played without a user.
            QueueScripts(json::array({json::array({{{"chooser", {{"file", imported.Answer()}}}}})}));
            // Finished also proves the chooser script was played; a script left queued fails the
            // start with no step number.
            Finished(mSession.Extensions().ChooseMenuItem(Menu(), DialogBuilder::kImportLayout),
                     "the layout import");
        }
        // The count comes from the layer after the import, so it shows how many controls the
        // import made.
        std::printf("layout %s: %zu controls\n", layout.filename().c_str(), Controls().size());
    }

    // The scenario's "files" (relative to it) are copied into the run's folder
    // first, each under its own name, for the commands' choosers to answer with.
    void CopyFiles(const json& scenario)
    {
        // No "files" key copies nothing; a present one must be a list of strings.
        if (!scenario.contains("files")) return;
        if (!scenario["files"].is_array()) throw StepError("\"files\" is not a list of file names");
        for (const json& name : scenario["files"])
        {
            if (!name.is_string()) throw StepError("\"files\" holds " + name.dump() + ", not a file name");
            const fs::path file = mFolder / name.get<std::string>();
            std::error_code error;
            if (!fs::is_regular_file(file, error)) throw StepError("no file " + file.string());
            // Only the file name is kept, so "a/x.xml" and "b/x.xml" land on the same target and
            // the later overwrites the earlier; mRoot must be set first.
            fs::copy_file(file, mRoot / file.filename(), fs::copy_options::overwrite_existing, error);
            if (error) throw StepError("cannot copy " + file.string() + ": " + error.message());
        }
    }

    // Sets the root both for the runner's own copies and for the session's filing, so the module's
    // writes and the scenario's files share one folder.
    void SetRoot(const fs::path& root)
    {
        mRoot = root;
        mSession.Filing().SetRoot(root);
    }

    // One step: its dialog scripts are queued, it is played, and every script must have been played.
    void Play(const json& step)
    {
        // Keys are checked before anything is queued, so a refused step leaves no scripts or alert
        // answers behind.
        if (!step.is_object()) throw StepError("a step is an object");
        CheckKeys(step);
        // A step without "scripts" queues an empty list, which adds nothing.
        QueueScripts(step.contains("scripts") ? step["scripts"] : json::array());
        // Answers of alerts raised outside any dialog, in order; a step that answers
        // alerts expects them, critical ones too.
        mSession.Dialogs().ExpectAlerts(step.contains("alerts"));
        // An empty "alerts" list still passes true to ExpectAlerts while queueing no answer; each
        // button must be 0 to 3 and is narrowed to int16_t.
        if (step.contains("alerts"))
        {
            if (!step["alerts"].is_array()) throw StepError("\"alerts\" is not a list of buttons");
            for (const json& button : step["alerts"])
                mSession.Dialogs().QueueAlertAnswer(
                    static_cast<int16_t>(Small(button, "an alert's button", 0, 3)));
        }
        // A progress dialog the step opens is cancelled from that step of its own on (0: never).
        mSession.Progress().CancelAtStep(
            step.contains("cancel-progress-at")
                ? static_cast<int32_t>(
                      Small(step["cancel-progress-at"], "\"cancel-progress-at\"", 0, INT32_MAX))
                : 0);
        // The first key present wins, in the same order as CheckKeys' table; since CheckKeys
        // refuses a second kind key, at most one branch can apply to a checked step.
        if (step.contains("tool"))
            PlayTool(step);
        else if (step.contains("drag"))
            PlayDrag(step);
        else if (step.contains("palette"))
            PlayPalette(step);
        else if (step.contains("menu"))
            PlayMenu(step);
        else if (step.contains("show"))
            Show();
        else if (step.contains("select"))
            PlaySelect(step);
        else if (step.contains("move"))
            PlayMove(step);
        else if (step.contains("delete"))
            PlayDelete(step);
        else if (step.contains("set"))
            PlaySet(step);
        else
            throw StepError("unknown step: " + step.dump());
        // Reached only when the step succeeded; a throwing step ends the run anyway.
        TrimLogs();
    }

    // What the session logs for tests is read by the step that made it; dropped
    // afterwards, a long scenario's memory stays bounded whatever its length.
    void TrimLogs()
    {
        // Every log is emptied after each step, so the next step sees only what it caused.
        mSession.Tools().ClearCalls();
        mSession.Tools().ClearArcs();
        mSession.SDK().ClearCalls();
        mSession.Dialogs().ClearAlerts();
        mSession.Dialogs().ClearDrawLog();
        mSession.Filing().ClearChooserRuns();
        mSession.Scripting().ClearRuns();
        // Reset because ClearAlerts empties the list; a stale count would make NewAlerts start
        // past the end of the new list.
        mAlertsSeen = 0;
    }

    // Destroys every cached extension and empties the cache, so a second call does nothing;
    // RunScenario calls it on success and on failure.
    void Finish()
    {
        for (auto& [name, extension] : mExtensions)
            mSession.Extensions().Destroy(*extension);
        mExtensions.clear();
    }

private:
    // A key the step's kind does not read is refused, so a misspelt one
    // ("alert" for "alerts", "colour") never passes unnoticed.
    static void CheckKeys(const json& step)
    {
        // One row per kind: the key that names it and the other keys it may carry.
        struct SKind
        {
            const char* key; // the key that makes the step this kind
            std::vector<std::string> keys;
        };
        // The three "tool" rows are told apart by their first key: a step with "click" takes the
        // first, with "clicks" the second, with only "mode" the third. So {"tool", "click",
        // "mode"} is refused, while "clicks" with "mode" passes.
        static const SKind kKinds[] = {
            {"tool", {"click"}},
            {"tool", {"clicks", "mode"}},
            {"tool", {"mode"}},
            {"drag", {"handle", "onto", "to"}},
            {"palette", {"button"}},
            {"menu", {"item"}},
            {"show", {}},
            {"select", {}},
            {"move", {"to"}},
            {"delete", {}},
            {"set", {"parameter", "value"}},
        };
        // Rows are tried in order; a non-tool row matches on its kind key alone, a tool row also
        // needs its first listed key.
        const SKind* kind = nullptr;
        for (const SKind& k : kKinds)
            if (step.contains(k.key) &&
                (k.keys.empty() || k.key != std::string("tool") || step.contains(k.keys[0])))
            {
                kind = &k;
                break;
            }
        // No row matches when no kind key is present, or a tool step lacks click, clicks and mode;
        // Play or PlayTool then throws its own message.
        if (kind == nullptr) return; // Play names the unknown step
        for (const auto& [key, value] : step.items())
        {
            // "scripts" and "alerts" pass on every kind.
            if (key == kind->key || key == "scripts" || key == "alerts") continue;
            if (std::find(kind->keys.begin(), kind->keys.end(), key) != kind->keys.end()) continue;
            throw StepError(std::string("a ") + kind->key + " step does not know the key \"" + key + "\"");
        }
        // Only an object "mode" is checked here; a mode of any other type is refused by PlayTool
        // as needing a group.
        if (step.contains("mode") && step["mode"].is_object())
            for (const auto& [key, value] : step["mode"].items())
                if (key != "group" && key != "choice")
                    throw StepError("a tool's \"mode\" does not know the key \"" + key + "\"");
    }

    // A name found in the cache is returned whatever group is asked; otherwise every registration
    // of the group is created in turn and kept only when its universal name matches, so among
    // duplicates the first in registration order wins.
    ExtensionHost::Extension& Named(const std::string& name, const QXIID& group)
    {
        if (auto found = mExtensions.find(name); found != mExtensions.end()) return *found->second;
        if (!mRegistered)
        {
            // Registration runs at most once per Runner, on the first lookup that misses the
            // cache; a non-zero answer stops the run as a plain runtime error.
            if (mSession.CallModule(kPluginAction_Register, mSession.RegistrationContext(), nullptr) != 0)
                throw std::runtime_error("the module's registration failed");
            mRegistered = true;
        }
        for (const Registration& r : mSession.Registry().Registrations())
        {
            if (!(r.group == group)) continue;
            ExtensionHost::Extension* extension = mSession.Extensions().Create(r.iid);
            // A creation that fails is skipped; one without an object cannot be matched and is
            // destroyed below.
            if (extension == nullptr) continue;
            if (extension->object != nullptr && name == extension->object->GetUniversalName())
                return *(mExtensions[name] = extension);
            // Each non-matching candidate is destroyed at once, so only the returned extension
            // stays alive.
            mSession.Extensions().Destroy(*extension);
        }
        throw StepError("no extension named " + name);
    }

    // The dialog builder's own menu, cached like any other extension after first use.
    ExtensionHost::Extension& Menu() { return Named(DialogBuilder::kMenu, GROUPID_ExtensionMenu); }

    // Scripts are queued in the list's order; a script FromJson rejects becomes a StepError
    // prefixed "dialog script:".
    void QueueScripts(const json& scripts)
    {
        if (!scripts.is_array()) throw StepError("\"scripts\" is not a list of dialog scripts");
        for (const json& script : scripts)
        {
            try
            {
                mSession.Dialogs().QueueScript(DialogScript::FromJson(script));
            }
            catch (const std::runtime_error& e)
            {
                throw StepError(std::string("dialog script: ") + e.what());
            }
        }
    }

    // The event's answer and what the dialog service saw: any failure or unplayed script fails the step.
    void Finished(intptr_t answer, const std::string& what)
    {
        // Failures gather in a fixed order (dialog service, filing problems, unplayed script,
        // critical alerts) and only the first is reported, e.g. "menu item 3: a dialog script was
        // never played".
        std::vector<std::string> failures = mSession.Dialogs().TakeFailures();
        // A file the host could not write or name fails the step, whatever the module
        // made of it; told before a script left unplayed, which it may have caused.
        for (std::string& problem : mSession.Filing().TakeProblems())
            failures.push_back(std::move(problem));
        // Unplayed scripts are dropped so the queue is empty whatever follows.
        if (mSession.Dialogs().PendingScripts() != 0)
        {
            failures.push_back("a dialog script was never played");
            mSession.Dialogs().DropPendingScripts();
        }
        // The advice names what an alert refused (a field, a file), so it is shown too. A
        // critical alert the step did not answer is a failure: the module refused to go on
        // (a file it may not write, say) and the host may have noted nothing.
        for (const AlertRecord& alert : NewAlerts())
        {
            // Every new alert is printed before any throw, so the log shows all of them even when
            // an earlier failure is the one reported.
            const std::string text = AlertWords(alert, " -- ", "");
            std::printf("  alert: %s\n", text.c_str());
            if (UnexpectedCritical(alert)) failures.push_back("critical alert: " + text);
        }
        if (!failures.empty()) throw StepError(what + ": " + failures.front());
        std::printf("%s answered %" PRIdPTR "\n", what.c_str(), answer);
        // Written scripts are checked only once the step has otherwise passed.
        CheckWrittenScripts();
    }

    // A Kestrin file the step wrote is checked as the host's script engine reads it; only
    // those: a file the run did not write, or one reached through a link, is none of its business.
    void CheckWrittenScripts()
    {
        // TakeWritten empties the session's list, so each written file is checked once.
        for (const fs::path& file : mSession.Filing().TakeWritten())
        {
            // The match is exact and case-sensitive: "a.kx" is checked, "a.KX" or "a.kx.bak" is
            // not.
            if (file.extension() != ".kx") continue;
            // An unreadable file throws from ReadWholeFile as a runtime error rather than a
            // StepError, and still fails the step.
            const Kestrin::CheckResult checked = Kestrin::Check(ReadWholeFile(file), true);
            if (!checked.ok)
                throw StepError(file.filename().string() + ", line " + std::to_string(checked.line) +
                                ", column " + std::to_string(checked.column) + ": " + checked.message);
            std::printf("  %s checked as Kestrin\n", file.filename().c_str());
        }
    }

    // Returns the alerts after the first mAlertsSeen and advances the count, so each alert is
    // reported once; this needs mAlertsSeen never above the list's size, which TrimLogs keeps.
    std::vector<AlertRecord> NewAlerts()
    {
        const auto& alerts = mSession.Dialogs().Alerts();
        std::vector<AlertRecord> fresh(alerts.begin() + static_cast<std::ptrdiff_t>(mAlertsSeen),
                                       alerts.end());
        mAlertsSeen = alerts.size();
        return fresh;
    }

    // Only JSON integers pass: 1.0 is refused as not whole, and 4 for an alert's button (0 to 3)
    // gives "an alert's button is not from 0 to 3".
    static int32_t Small(const json& value, const char* what, int32_t low, int32_t high)
    {
        if (!value.is_number_integer()) throw StepError(std::string(what) + " is not a whole number");
        const auto n = value.get<int64_t>();
        if (n < low || n > high)
            throw StepError(std::string(what) + " is not from " + std::to_string(low) + " to " +
                            std::to_string(high));
        return static_cast<int32_t>(n);
    }

    // Integers and reals are both accepted and read as double.
    static double Real(const json& value, const char* what)
    {
        if (!value.is_number() || !std::isfinite(value.get<double>()))
            throw StepError(std::string(what) + " is not a number");
        return value.get<double>();
    }

    void PlayTool(const json& step)
    {
        // Checked before the assignment below, which would otherwise throw the library's own type
        // error.
        if (!step["tool"].is_string()) throw StepError("\"tool\" is not a tool's name");
        const std::string name = step["tool"];
        ExtensionHost::Extension& tool = Named(name, GROUPID_ExtensionTool);
        ExtensionHost& host = mSession.Extensions();
        // One tool session per click: set up, click, complete only when the click did not complete
        // the tool itself, then set down; the completion answer is what Finished reports.
        if (step.contains("click"))
        {
            const json& at = step["click"];
            if (!at.is_array() || at.size() != 2) throw StepError("\"click\" is not a point [X, Y]");
            const WorldPt3 point{Real(at[0], "X"), Real(at[1], "Y"), 0};
            host.SetUpTool(tool);
            intptr_t completion = 0;
            const bool completed = host.ClickTool(tool, point, &completion);
            if (!completed) completion = host.CompleteTool(tool);
            host.SetDownTool(tool);
            Finished(completion, name + " click");
        }
        else if (step.contains("clicks"))
        {
            // One tool session: every click before the tool is completed, as a user
            // picks several controls in turn.
            const json& points = step["clicks"];
            if (!points.is_array() || points.empty()) throw StepError("\"clicks\" is not a list of points");
            // The whole list shares one session, so the tool sees the clicks as one pick of
            // several points.
            host.SetUpTool(tool);
            // A mode pressed first, in the same session (the renumber tool's picking by clicks).
            if (step.contains("mode"))
            {
                const json& mode = step["mode"];
                if (!mode.is_object() || !mode.contains("group")) throw StepError("\"mode\" needs a group");
                // The mode event's own answer is ignored here; a missing choice passes -1.
                host.ToolModeEvent(
                    tool, Small(mode["group"], "the group", 0, INT16_MAX - 1),
                    mode.contains("choice") ? Small(mode["choice"], "the choice", 0, INT16_MAX - 1) : -1);
            }
            intptr_t completion = 0;
            bool completed = false;
            // The loop stops at the first click that completes the tool; later points are not
            // sent, though the label still counts them all.
            for (const json& at : points)
            {
                if (!at.is_array() || at.size() != 2) throw StepError("a click is not a point [X, Y]");
                completed =
                    host.ClickTool(tool, WorldPt3{Real(at[0], "X"), Real(at[1], "Y"), 0}, &completion);
                if (completed) break;
            }
            if (!completed) completion = host.CompleteTool(tool);
            host.SetDownTool(tool);
            Finished(completion, name + " " + std::to_string(points.size()) + " clicks");
        }
        else if (step.contains("mode"))
        {
            const json& mode = step["mode"];
            if (!mode.is_object() || !mode.contains("group")) throw StepError("\"mode\" needs a group");
            const int32_t group = Small(mode["group"], "the group", 0, INT16_MAX - 1);
            const int32_t choice =
                mode.contains("choice") ? Small(mode["choice"], "the choice", 0, INT16_MAX - 1) : -1;
            // Its own session around one mode event, whose answer is what Finished reports.
            host.SetUpTool(tool);
            const intptr_t answer = host.ToolModeEvent(tool, group, choice);
            host.SetDownTool(tool);
            Finished(answer, name + " mode group " + std::to_string(group));
        }
        else
            throw StepError("a tool step needs \"click\" or \"mode\"");
    }

    // Maps each control's constant name to its handle, in layer order; when two controls share a
    // name, emplace keeps the first. It expects Start to have made mLayer.
    std::map<std::string, Handle> Controls() const
    {
        std::map<std::string, Handle> controls;
        for (Handle h : mSession.Drawing().Find(mLayer)->members)
        {
            const ParametricType* type = mSession.Parametrics().TypeOf(h);
            if (type == nullptr || type->universalName != DialogBuilder::kControlType) continue;
            for (const auto& [parameter, value] : mSession.Parametrics().ParameterValues(h))
                if (parameter == "constName") controls.emplace(value, h);
        }
        return controls;
    }

    // The map is rebuilt on every lookup, so a name follows the current drawing after moves,
    // deletes and imports.
    Handle Control(const json& name)
    {
        if (!name.is_string()) throw StepError("a control is named by its constant name");
        const auto controls = Controls();
        const auto found = controls.find(name.get<std::string>());
        if (found == controls.end()) throw StepError("unknown control " + name.get<std::string>());
        return found->second;
    }

    // A missing parameter, or text strtod cannot read, gives 0; "12.5" gives 12.5.
    double Parameter(Handle h, const std::string& name)
    {
        for (const auto& [parameter, value] : mSession.Parametrics().ParameterValues(h))
            if (parameter == name) return std::strtod(value.c_str(), nullptr);
        return 0;
    }

    // The right or bottom handle dropped on the middle of another control; the
    // control is then regenerated, as after the user's drag.
    void PlayDrag(const json& step)
    {
        const Handle dragged = Control(step["drag"]);
        // A missing "handle" reads as "" and is refused with the same message as a wrong one.
        const std::string handle = step.value("handle", "");
        if (handle != "right" && handle != "bottom") throw StepError("\"handle\" is \"right\" or \"bottom\"");
        // Exactly one of the two: both or neither is refused.
        if (step.contains("onto") == step.contains("to"))
            throw StepError("a drag needs \"onto\" a control or \"to\" a point");
        // The handle's parameters are relative to the dragged control's own offset, so both
        // targets are turned into offsets from this point.
        const WorldPt3 own = mSession.Drawing().EntityMatrix(dragged).Row(TransformMatrix::kRowOffset);
        double x = 0;
        double y = 0;
        std::string where;
        if (step.contains("to"))
        {
            // A point of the drawing, as where the user lets go of the handle.
            const json& at = step["to"];
            if (!at.is_array() || at.size() != 2) throw StepError("\"to\" is not a point [X, Y]");
            x = Real(at[0], "X") - own.x;
            y = Real(at[1], "Y") - own.y;
            where = "to " + at.dump();
        }
        else
        {
            const Handle target = Control(step["onto"]);
            const WorldPt3 other = mSession.Drawing().EntityMatrix(target).Row(TransformMatrix::kRowOffset);
            // The target's middle: with the target at (100, 50), 40 wide and 20 high, and the
            // dragged control at (10, 50), x = 100 + 20 - 10 = 110 and y = 50 - 10 - 50 = -10,
            // height counting downward from the offset.
            x = other.x + Parameter(target, "__fVisControlWidth") / 2 - own.x;
            y = other.y - Parameter(target, "__fVisControlHeight") / 2 - own.y;
            where = "onto " + step["onto"].get<std::string>();
        }
        // The right handle is ControlPoint00, the bottom one ControlPoint01.
        const std::string point = handle == "right" ? "ControlPoint00" : "ControlPoint01";
        // X is set first, so a refused Y may leave X already moved when the step fails.
        if (!mSession.Parametrics().SetParameterReal(dragged, point + "X", x) ||
            !mSession.Parametrics().SetParameterReal(dragged, point + "Y", y))
            throw StepError("the control's handle cannot be moved");
        // Regenerated as after the user's drag; no event answers, so Finished is given 0.
        mSession.Parametrics().Reset(dragged);
        Finished(0, "drag " + step["drag"].get<std::string>() + " " + handle + " " + where);
    }

    void PlayPalette(const json& step)
    {
        const Handle control = Control(step["palette"]);
        if (!step.contains("button")) throw StepError("a palette step needs \"button\"");
        // Buttons count from 1, up to INT16_MAX.
        const int32_t button = Small(step["button"], "the button", 1, INT16_MAX);
        // The control type's extension is named like any other and cached by the same map.
        ExtensionHost::Extension& type = Named(DialogBuilder::kControlType, GROUPID_ExtensionParametric);
        Finished(mSession.Extensions().PaletteButtonHit(type, control, button),
                 "palette button " + std::to_string(button) + " of " + step["palette"].get<std::string>());
    }

    // The named controls become the selection, the layer's others leave it; the
    // host tells the extensions the selection changed.
    void PlaySelect(const json& step)
    {
        // An empty list clears the selection of every control on the layer; objects on other
        // layers keep theirs.
        const json& names = step["select"];
        if (!names.is_array()) throw StepError("\"select\" is a list of controls");
        std::vector<Handle> chosen;
        for (const json& name : names)
            chosen.push_back(Control(name));
        // A member the drawing cannot find is skipped.
        for (Handle h : mSession.Drawing().Find(mLayer)->members)
            if (DrawingObject* object = mSession.Drawing().Find(h))
                object->selected = std::find(chosen.begin(), chosen.end(), h) != chosen.end();
        mSession.Drawing().SelectionChanged();
        // The count includes a control named twice.
        Finished(0, "selection of " + std::to_string(chosen.size()) + " controls");
    }

    // The control's place set, then the control regenerated, as after the user's move.
    void PlayMove(const json& step)
    {
        const Handle control = Control(step["move"]);
        // A missing "to" becomes a null value, which fails the point check below.
        const json& at = step.contains("to") ? step["to"] : json();
        if (!at.is_array() || at.size() != 2) throw StepError("a move needs \"to\": [X, Y]");
        TransformMatrix matrix = mSession.Drawing().EntityMatrix(control);
        // Only the offset row changes, with Z set to 0; the rest of the matrix is kept.
        matrix.SetRow(TransformMatrix::kRowOffset, WorldPt3{Real(at[0], "X"), Real(at[1], "Y"), 0});
        mSession.Drawing().SetEntityMatrix(control, matrix);
        mSession.Parametrics().Reset(control);
        Finished(0, "move " + step["move"].get<std::string>() + " to " + at.dump());
    }

    void PlayDelete(const json& step)
    {
        const Handle control = Control(step["delete"]);
        mSession.Drawing().Delete(control);
        Finished(0, "delete " + step["delete"].get<std::string>());
    }

    // A number typed into the object-info palette's field of the parameter; the
    // control is regenerated, as after the user's edit.
    void PlaySet(const json& step)
    {
        const Handle control = Control(step["set"]);
        if (!step.contains("parameter") || !step["parameter"].is_string())
            throw StepError("a set step needs \"parameter\"");
        const std::string parameter = step["parameter"];
        if (!step.contains("value")) throw StepError("a set step needs \"value\"");
        // A false answer, taken as no such number parameter, fails the step before any
        // regeneration.
        if (!mSession.Parametrics().SetParameterReal(control, parameter, Real(step["value"], "the value")))
            throw StepError("the control has no number parameter " + parameter);
        mSession.Parametrics().Reset(control);
        Finished(0, "set " + parameter + " of " + step["set"].get<std::string>());
    }

    // The layer's controls, one line each in layer order: constant name, id,
    // kind, place and the controls its relations name (by constant name).
    void Show()
    {
        struct SShown
        {
            std::map<std::string, std::string> params;
            WorldPt3 at;
        };
        std::vector<SShown> shown;
        // Keyed by upper-cased UUID, so a relation written in either case finds its control.
        std::map<std::string, std::string> nameOfUUID;
        for (Handle h : mSession.Drawing().Find(mLayer)->members)
        {
            const ParametricType* type = mSession.Parametrics().TypeOf(h);
            if (type == nullptr || type->universalName != DialogBuilder::kControlType) continue;
            // The place is the control's offset row, the same point the drag and move steps use.
            SShown control{{}, mSession.Drawing().EntityMatrix(h).Row(TransformMatrix::kRowOffset)};
            for (const auto& [parameter, value] : mSession.Parametrics().ParameterValues(h))
                control.params[parameter] = FilingText::ToUTF8(value); // printed as UTF-8
            // operator[] makes empty entries for missing parameters, so a control without __UUID
            // maps "" to its name and a later such control replaces it.
            nameOfUUID[Upper(control.params["__UUID"])] = control.params["constName"];
            shown.push_back(std::move(control));
        }
        std::printf("show: %zu controls\n", shown.size());
        const auto related = [&](const std::string& uuid)
        {
            const auto found = nameOfUUID.find(Upper(uuid));
            // A UUID no shown control carries is printed in parentheses as it stands.
            return found != nameOfUUID.end() ? found->second : "(" + uuid + ")";
        };
        for (SShown& c : shown)
        {
            std::printf("  %s id %s %s at (%g, %g)", c.params["constName"].c_str(), c.params["id"].c_str(),
                        c.params["type"].c_str(), c.at.x, c.at.y);
            // An empty relation prints nothing; a missing one reads as empty through operator[].
            if (!c.params["__RightUUID"].empty())
                std::printf(" right %s", related(c.params["__RightUUID"]).c_str());
            if (!c.params["__BottomUUID"].empty())
                std::printf(" below %s", related(c.params["__BottomUUID"]).c_str());
            std::printf("\n");
        }
    }

    static std::string Upper(std::string text)
    {
        // The cast to unsigned char keeps toupper defined for bytes above 127.
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }

    // A number is an item of the dialog builder's menu; a text names any menu
    // command by its universal name, with its sub-command as "item" (0 for none).
    void PlayMenu(const json& step)
    {
        // A named menu may be any menu extension; its sub-command defaults to 0 and runs 0 to
        // INT16_MAX.
        if (step["menu"].is_string())
        {
            const std::string name = step["menu"].get<std::string>();
            const int32_t item =
                step.contains("item") ? Small(step["item"], "the sub-command", 0, INT16_MAX) : 0;
            Finished(mSession.Extensions().ChooseMenuItem(Named(name, GROUPID_ExtensionMenu),
                                                          static_cast<int16_t>(item)),
                     "menu " + name);
            return;
        }
        // CheckKeys lets "item" through on every menu step, so a numbered menu refuses it here.
        if (step.contains("item")) throw StepError("\"item\" goes with a menu named by its universal name");
        // The builder's own items run from 1 to kLastMenuItem.
        const int32_t item = Small(step["menu"], "the menu item", 1, DialogBuilder::kLastMenuItem);
        Finished(mSession.Extensions().ChooseMenuItem(Menu(), static_cast<int16_t>(item)),
                 "menu item " + std::to_string(item));
    }

    HostSession& mSession;
    fs::path mFolder;
    // Empty until SetRoot.
    fs::path mRoot;
    // Null until Start creates the layer.
    Handle mLayer = nullptr;
    // Set once the module's registration has answered 0.
    bool mRegistered = false;
    // Alerts of the current step already reported by NewAlerts.
    std::size_t mAlertsSeen = 0;
    // Pointers from Create, by universal name; each is destroyed by Finish.
    std::map<std::string, ExtensionHost::Extension*> mExtensions;
};
} // namespace

// Parses "SCENARIO [--out DIR]", reads and checks the scenario, then plays it; usage and
// scenario-shape errors give kExitUsage, any failure while running gives kExitModuleFailed.
int RunScenario(HostSession& session, const std::vector<std::string>& arguments)
{
    std::string scenarioPath, out;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        // "--out" consumes the next argument; given twice, the later folder wins. ["a.json",
        // "--out", "d"] gives scenario a.json and folder d.
        if (arguments[i] == "--out" && i + 1 < arguments.size())
            out = arguments[++i];
        else if (scenarioPath.empty() && arguments[i] != "--out")
            scenarioPath = arguments[i];
        else
        {
            // Reached by a second scenario or by "--out" as the last argument.
            std::fprintf(stderr, "qxhost: run takes a scenario and at most --out DIR (see qxhost --help)\n");
            return kExitUsage;
        }
    }
    if (scenarioPath.empty())
    {
        std::fprintf(stderr, "qxhost: run needs a scenario (see qxhost --help)\n");
        return kExitUsage;
    }
    json scenario;
    try
    {
        // A scenario that cannot be read or parsed counts as a usage error, not a module failure.
        scenario = JsonFields::ReadFile(scenarioPath);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "qxhost: %s\n", e.what());
        return kExitUsage;
    }
    if (!scenario.is_object() || !scenario.contains("steps") || !scenario["steps"].is_array())
    {
        std::fprintf(stderr, "qxhost: %s: a scenario is an object with a list of \"steps\"\n",
                     scenarioPath.c_str());
        return kExitUsage;
    }
    // Only these four top-level keys are known; any other stops the run before the folder is made.
    for (const auto& [key, value] : scenario.items())
        if (key != "steps" && key != "layout" && key != "files" && key != "drawing")
        {
            std::fprintf(stderr, "qxhost: %s: a scenario does not know the key \"%s\"\n",
                         scenarioPath.c_str(), key.c_str());
            return kExitUsage;
        }
    // Steps count from 1; 0 means the failure came from the folder, the runner's setup or Start,
    // and is reported without a step number.
    std::size_t number = 0;
    try
    {
        // Declared before the runner so the folder, private or given, outlives Finish; a private
        // one goes when this block ends.
        const RunFolder root(out, "qxhost-run");
        // A bare scenario name has an empty parent, so its files are looked up relative to the
        // working directory.
        Runner runner(session, fs::path(scenarioPath).parent_path());
        runner.SetRoot(root.Path());
        // Extensions are destroyed before the error is reported, then the exception goes on to the
        // outer handler.
        try
        {
            runner.Start(scenario);
            for (const json& step : scenario["steps"])
            {
                ++number;
                runner.Play(step);
            }
        }
        catch (...)
        {
            runner.Finish();
            throw;
        }
        runner.Finish();
    }
    catch (const std::exception& e)
    {
        if (number == 0)
            std::fprintf(stderr, "qxhost: %s: %s\n", scenarioPath.c_str(), e.what());
        else
            std::fprintf(stderr, "qxhost: %s: step %zu: %s\n", scenarioPath.c_str(), number, e.what());
        return kExitModuleFailed;
    }
    return kExitOK;
}
} // namespace StandIn
