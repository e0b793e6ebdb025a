/*
 * Holds the runner's table of commands and builds the usage text from it. Each Command gives a
 * name, an optional form word, a usage line, help text with lines separated by '\n', a boolean and
 * the function that runs it. FindCommand picks the entry for a command name and its arguments, and
 * UsageText lays out every entry in two columns between a fixed header and footer. Entries that
 * share a name, such as the three tool entries, are told apart by their form word, which must
 * equal the argument after EXTENSION.
 */
#include "Commands.h"

#include "ExtensionEvents.h"
#include "LayoutJobs.h"
#include "ReferenceJobs.h"
#include "ScenarioRunner.h"

#include <cstring>

namespace StandIn
{
namespace
{
// The order here is both the order UsageText prints and the order FindCommand scans. A name may
// appear once without a form and any number of times with distinct forms; plain entries of one
// name after the first would shadow the earlier ones, since FindCommand keeps the last plain
// match. Help lines are split only at '\n', so each line in a help string must stay short enough
// to read after the 16-column indent.
constexpr Command kCommands[] = {
    {"extensions", nullptr, "extensions",
     "register the module's extensions (actions -1 and -3), list them\n"
     "in registration order with their group and identifier, then\n"
     "create and destroy each one (actions -4 and -5) and report the\n"
     "result codes and universal names",
     false, &ListExtensions},
    {"menu", nullptr, "menu EXTENSION [SUBCOMMAND]",
     "create a menu command (action -4), list its sub-commands, ask\n"
     "for its event sink and choose SUBCOMMAND (event 3 with the\n"
     "host's menu record; 0, the default, for a command without\n"
     "sub-commands); prints the answer, then destroys the command.\n"
     "A sub-command the command does not list is refused",
     true, &RunMenuCommand},
    {"tool", nullptr, "tool EXTENSION ACTION [MESSAGE1 [MESSAGE2]]",
     "create a tool and send it one event: ACTION with the two\n"
     "message words (0 by default); event 121 without MESSAGE1 hands\n"
     "the tool a text for its cursor and prints it (0 hands none);\n"
     "event 113 takes the custom-bar code (1 to 5) as MESSAGE1 and\n"
     "the field index as MESSAGE2, and qxhost builds the bar's record",
     true, &RunToolEvent},
    {"tool", "click", "tool EXTENSION click X Y",
     "click a tool once at the point (X, Y) on a design layer of a\n"
     "new drawing: set-up, one point, completion and set-down, as the\n"
     "host plays a click; prints each event's answer, then every\n"
     "object the click created with its parameters' values",
     true, &RunToolClick},
    {"tool", "mode", "tool EXTENSION mode GROUP [CHOICE]",
     "choose on a tool's mode bar: set-up, then the mode event of\n"
     "GROUP (counted from 0) with CHOICE (counted from 0; none for a\n"
     "button) encoded as the host does (both plus 1, the choice in\n"
     "the low half of message 2), then set-down; prints the mode bar\n"
     "after set-up and after the event, with its help text",
     true, &RunToolMode},
    {"recalculate", nullptr, "recalculate EXTENSION [OBJECT]",
     "create a parametric object type, list its parameters and send\n"
     "it a recalculation (event 3) of the object with handle OBJECT\n"
     "(0, the default: no object); any other handle must name an\n"
     "object of the current drawing",
     true, &RunRecalculate},
    {"layout", nullptr, "layout IN OUT",
     "import the dialog layout IN (XML, or a Kestrin .kx or Python .py\n"
     "script that embeds one) onto a design layer of a new drawing\n"
     "through the dialog builder's import (DBMenu 7), then export it\n"
     "to OUT through its export (DBMenu 8); the file choosers answer\n"
     "from a folder of the run's own. Prints how many controls came\n"
     "in and the file written; a missing or unreadable file, a file\n"
     "that is no layout or a failed export end with status 1",
     true, &RunLayout},
    {"export", nullptr, "export LAYOUT KIND DIR [--form FORM]",
     "import LAYOUT as `layout` does, then export it with the test-run\n"
     "tool (DBTestRun, mode group 4) as KIND: kestrin, python or cpp,\n"
     "into the folder DIR (made when missing); the file chooser\n"
     "answers LAYOUT's name with the KIND's extension in DIR, and the\n"
     "form question FORM: self (the default; texts in the script),\n"
     "legacy (a resource file beside it) or plugin (texts into\n"
     "DIR/NAME.kxo, made empty when missing). Lists the files written;\n"
     "a Kestrin file is checked as the host's script engine reads\n"
     "it, and a failed check or a critical alert ends with status 1",
     true, &RunExport},
    {"reference", nullptr, "reference code|html|wiki|python|def DB.xml OUT [--locale CODE] [--names A,B]",
     "play the function reference as its user would: the command opens\n"
     "the database DB.xml (its folder is read only: no database or\n"
     "translation file is written), the editor shows the language of\n"
     "CODE when given (a code the editor does not offer is a usage\n"
     "error), and the export button of the kind runs with its choosers\n"
     "answered inside the existing folder OUT, where nothing but the\n"
     "export's own files is made. code (button 96): OUT is a source\n"
     "tree, the host's application folder lies three levels below it\n"
     "(never made), so the engine sources go to OUT/Source/CoreKestrin/\n"
     "Source and OUT/Source/Core/MacResources and the Python binding\n"
     "beside them and to OUT/Source/SDKLib/Include. html (button 97,\n"
     "choice 0): OUT is the help folder, the pages go to OUT/Pages, and\n"
     "the lists of new and earlier pages are printed. wiki (button 97,\n"
     "choice 1): OUT/kx.wiki.xml, with the entries --names gives\n"
     "(separated by commas, ignoring case), else those of version 1900.\n"
     "def (button 99): OUT/StandardMethodDefs.def. Every messages\n"
     "window is printed and closed, then the editor is cancelled. Lists\n"
     "the files written and removed; a critical alert (printed with its\n"
     "advice, naming file and line), an ERROR message, a cancelled or\n"
     "failed export, engine files left holding the error line, or a\n"
     "window or alert the road does not expect (named) end with status\n"
     "1; an unknown kind, a missing argument or --names with another\n"
     "kind with status 2. With stderr a terminal, the progress shows\n"
     "there as a bar",
     true, &RunReference},
    {"run", nullptr, "run SCENARIO [--out DIR]",
     "play the scenario SCENARIO (JSON: an optional layout XML to\n"
     "start from and steps of tool clicks, handle drags, palette\n"
     "buttons, mode-bar choices and menu items, each with the scripts\n"
     "of the dialogs, choosers and alerts it opens; see\n"
     "StandInHost/Runner/SCENARIOS.md) on a design layer of a new\n"
     "drawing; the file choosers answer from DIR (by default a folder\n"
     "of the run's own). A failing step is named by its number",
     true, &RunScenario},
};

// The header ends with "Commands:" and a newline, so the first usage line follows at once.
constexpr const char* kHeader = R"(usage: qxhost [--module PATH] COMMAND [ARGUMENTS]

Loads the developer-tools module into the stand-in Quadrix host.

Commands:
)";

// The footer's leading newline leaves one blank line after the last command's help. Its text is
// printed as it stands, with no re-indenting, so its own columns must be kept by hand.
constexpr const char* kFooter = R"(
  EXTENSION is a universal name as `extensions` lists it (DBMenu, DBCheckBox,
  DialogBuilderControl...), a number in the registration order (1 to the count `extensions`
  reports), or
  the 16 identifier bytes in hexadecimal. Numbers are decimal or 0x-prefixed
  hexadecimal. Each event also lists the host SDK operations it asked for.

Options:
  --module PATH the module's shared library (default: libQXDevTools.so next to qxhost)
  --script FILE the dialog script (JSON, as the tests write them: {"dialog": TITLE,
                "steps": [...]} or a plain array of steps) that answers the dialog
                the command opens; a dialog without one, a script left unplayed
                or any other failure of the dialog service ends with status 1.
                A step {"chooser": {"file": NAME}} or {"chooser": "cancel"}
                answers the next file chooser (steps at the script's start:
                the choosers raised before any dialog opens); NAME is relative
                to the run's filing folder, and an absolute NAME or one leading
                out of it with ".." cancels the chooser. Given again, each
                further script answers the next dialog, in the order they open.
                A step {"alert": BUTTON} answers the next alert and accepts it;
                a script of chooser and alert steps alone answers, in order,
                those raised while no dialog runs (after the dialog closed)
  --folder DIR  the run's filing folder (made when missing): the host's folders and
                the choosers' answers lie in it; without it a run gets a folder of
                its own, removed when it ends. A step {"chooser": {"folder": NAME}}
                answers the next folder chooser
  --show        prints each dialog as it opens and as it closes: its title and
                resource, then per item one line "item ID KIND enabled|disabled
                visible|hidden "TEXT" value V [selected S]" followed by its
                choices, list-browser columns and rows, and the custom controls'
                drawing (StandInHost/Dialogs/DialogShow.h gives the form); and each
                script the host's script engine runs (the dialog a test run shows):
                a line script runs (result R), then its lines indented by two blanks
  --help        show this text

Environment:
  QXHOST_KILL_AT=STEP:N        kills the run (SIGKILL) at the Nth STEP of the host's file
                               writes (write, close, rename or remove), as a crash would
  QXHOST_FAIL_AT=STEP:N:ERROR  makes that step fail with ERROR (EIO, EACCES, ENOSPC, EROFS
                               or EPERM), as a failing disk would; the run goes on

Exit status: 0 on success, 1 when the module misbehaves or raises a critical alert that
no script step accepted, 2 on a usage or load error.
)";

// The column the help of each command starts in; a longer usage stands on a line of its own.
constexpr std::size_t kHelpColumn = 16;
} // namespace

std::span<const Command> Commands()
{
    // The span views the static array, so it stays valid for the whole run.
    return kCommands;
}

const Command* FindCommand(const std::string& name, const std::vector<std::string>& arguments)
{
    // A formed entry whose form matches returns at once; otherwise the plain entry of that name is
    // kept and returned after the scan.
    const Command* plain = nullptr;
    for (const Command& command : kCommands)
    {
        if (name != command.name) continue;
        if (command.form == nullptr)
            plain = &command;
        else if (arguments.size() >= 2 && arguments[1] == command.form)
            return &command;
    }
    return plain;
}

std::string UsageText()
{
    std::string text = kHeader;
    const std::string indent(kHelpColumn, ' ');
    for (const Command& command : kCommands)
    {
        // Usages are indented two spaces and padded to column 16. "  extensions" is 12 characters,
        // so 4 spaces follow before its help. "  menu EXTENSION [SUBCOMMAND]" is 16 or more, so
        // its help starts on the next line after 16 spaces.
        std::string line = "  " + std::string(command.usage);
        if (line.size() < kHelpColumn)
            line.append(kHelpColumn - line.size(), ' ');
        else
            line += "\n" + indent;
        text += line;
        for (const char* help = command.help; *help != '\0';)
        {
            // Each pass takes one help line, up to the next '\n' or, on the last line, up to the
            // terminator.
            const char* end = std::strchr(help, '\n');
            const std::size_t length =
                end != nullptr ? static_cast<std::size_t>(end - help) : std::strlen(help);
            // The first line continues the usage line, which already reaches column 16; every
            // later line needs the indent to line up under it.
            if (help != command.help) text += indent;
            text.append(help, length);
            text += '\n';
            // Stepping past the '\n' starts the next line; after the last line, help points at the
            // terminator and the loop ends.
            help += length + (end != nullptr ? 1 : 0);
        }
    }
    // The footer goes after every command, so its options and exit codes always close the text.
    return text + kFooter;
}
} // namespace StandIn
