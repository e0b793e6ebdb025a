#!/usr/bin/env python3
"""Two dialogs exported in the plug-in form through `qxhost run` into one folder,
their texts into one plug-in file that holds another dialog's list (OtherDialog,
20000). Beta's labels are at 13000, Alpha's at 1000; the help texts of both, past
32767 beside their labels, take list 11001. So whichever lands first owns 11001,
and the other's export must be refused.

Rows:
- Beta's export failing (EIO) and killed at each of its moves (the renames at
  which a kill leaves its journal), then Alpha's export into the same folder: that
  export first finishes Beta's set, then is refused on the file as it then stands;
- two sessions, one held by strace (a delay of its flock) between its read of the
  plug-in file and its folder's lock while the other's export lands whole: the held
  one is refused.

Whatever the plug-in file ends with: OtherDialog's list as it was; no dialog's
labels without its own help list, one list of each kind; every script in place,
evaluated as the host would run its look-ups against the file's lists, hands each
control its own label and help text. The refused export ends with status 1 and
one critical alert naming the list in the way and the plug-in file, and writes
nothing of its own: the plug-in file is byte for byte what the other's export
alone makes.

SCRIPT_FOLDERS puts the scripts into other folders than the plug-in file's, one
round of rows per layout. Each folder's part of an interrupted set is finished
by the next writer into that folder: with Beta's script elsewhere, Alpha's
export finishes only what waited beside the plug-in file, and a writer into
Beta's folder the rest.

usage: plugin-shared-lists.py QXHOST
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

qxhost = sys.argv[1]
PLUGIN = "Shared.kxo"
OTHER = {"name": "OtherDialog", "id": 20000, "strings": ["o1", "o2"]}
HELP_LIST = 11001
# Each dialog's labels' list and its largest control ID, which moves its help texts to HELP_LIST.
DIALOGS = {"Beta": (13000, 12001), "Alpha": (1000, 20000)}
# The script's extension and the test-run tool's choice of each language.
LANGUAGES = {"kestrin": ("kx", 2), "python": ("py", 4)}
REFUSAL = ('The help texts need string list %d, but the plug-in file holds another list there: "%s" in %s')
SETTLED = "Files of a save or export interrupted in this folder, finished first: "


def layout(name):
    start, last = DIALOGS[name]
    control = ('<Control name="DialogBuilderControl" x="0" y="%d"><Parameter Name="__UUID">'
               "{00000000-0000-4000-8000-00000000000%d}</Parameter>%s"
               '<Parameter Name="type">kStaticText</Parameter><Parameter Name="id">%d</Parameter>'
               '<Parameter Name="constName">k%s</Parameter><Parameter Name="label">%s %s</Parameter>'
               '<Parameter Name="helpText">%s %s help</Parameter></Control>')
    below = '<Parameter Name="__BottomUUID">{00000000-0000-4000-8000-000000000001}</Parameter>'
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<DialogBuilder><LayoutData><Name>%s</Name>'
            "<Title>%s Title</Title><StringsStartID>%d</StringsStartID></LayoutData><Controls>\n%s\n%s\n"
            "</Controls></DialogBuilder>\n" % (
                name, name, start,
                control % (0, 0, below, 4, "First", name, "First", name, "first"),
                control % (-20, 1, "", last, "Last", name, "Last", name, "last")))


def expected(name):
    """What the dialog's script must hand the host: its title, and each control's label and help text."""
    last = DIALOGS[name][1]
    return {"title": name + " Title", "labels": {4: name + " First", last: name + " Last"},
            "helps": {4: name + " first help", last: name + " last help"}}


def first_lists(lists):
    """The strings of the first list at each ID, as the host's look-ups find them."""
    found = {}
    for entry in lists:
        found.setdefault(entry["id"], entry["strings"])
    return found


def entry(lists, list_id, index):
    strings = lists.get(list_id, [])
    return strings[index - 1] if 1 <= index <= len(strings) else None


def kestrin_handed(text, lists):
    """The look-ups of a plug-in form Kestrin script run against the lists: GetPluginString
    numbers the strings of the dialog's own list from its ID."""
    consts = {m[1]: int(m[2]) for m in re.finditer(r"^\s*(\w+)\s*=\s*(-?\d+);", text, re.M)}

    def value(expression, ndx=0):
        expression = expression.strip()
        if not re.fullmatch(r"[\w\s+\-()]+", expression):
            raise ValueError("not a sum: " + expression)
        return eval(expression, {"__builtins__": {}}, dict(consts, ndx=ndx))

    def look(function, ndx):
        body = re.search(r"FUNCTION %s\(ndx :INTEGER\) :STRING;\s*BEGIN\s*(.*?);?\s*END;" % function, text,
                         re.S)[1]
        plugin = re.fullmatch(r"%s := GetPluginString\((.*)\)" % function, body)
        if plugin:
            table = consts["kTextStrTableID"]
            return entry(lists, table, value(plugin[1], ndx) - table + 1)
        resource = re.fullmatch(r"GetResourceString\(%s, (.*), (.*)\)" % function, body)
        if resource:
            return entry(lists, value(resource[1]), value(resource[2], ndx))
        raise ValueError("a look-up of another shape: " + body)

    helps_to = int(re.search(r"FOR cnt := 1 TO (\d+) DO SetHelpText\(dialog, cnt, GetHelpStr\(cnt\)\);", text)[1])
    labels = {value(m[1]): look("GetStr", value(m[2]))
              for m in re.finditer(r"^\s*Create\w+\( dialog, (\w+), GetStr\((\w+)\)", text, re.M)}
    title = look("GetStr", value(re.search(r"dialog := Create\w*Layout\(GetStr\((\w+)\)", text)[1]))
    return {"title": title, "labels": labels,
            "helps": {i: look("GetHelpStr", i) for i in labels if i <= helps_to}}


# A "kx" module that answers the lists' strings and keeps what the dialog is given.
RECORDING_KX = """import json
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'lists.json')) as f:
    _given = json.load(f)
_lists = {int(k): v for k, v in _given['lists'].items()}
handed = {'labels': {}, 'helps': {}}


def _entry(list_id, index):
    strings = _lists.get(list_id, [])
    return strings[index - 1] if 1 <= index <= len(strings) else None


def GetPluginString(number):
    return _entry(_given['table'], number - _given['table'] + 1)


def GetResourceString(result, list_id, index):
    return _entry(list_id, index)


def SetHelpText(dialog, number, text):
    handed['helps'][number] = text


def _layout(title, *rest):
    handed['title'] = title
    return 1


CreateLayout = CreateResizableLayout = _layout


def __getattr__(name):
    def call(*args):
        if name.startswith('Create'):
            handed['labels'][args[1]] = args[2]
        return 1
    return call
"""

RUN_DIALOG = """import json
import generated
import kx

generated.CreateDialog()
labels = kx.handed['labels']
print(json.dumps({'title': kx.handed['title'], 'labels': labels,
                  'helps': {i: kx.handed['helps'].get(i) for i in labels}}))
"""


def python_handed(path, lists, work):
    """The plug-in form Python script run by python3 against the recording kx module."""
    run = tempfile.mkdtemp(dir=work)
    shutil.copy(path, os.path.join(run, "generated.py"))
    with open(os.path.join(run, "kx.py"), "w") as f:
        f.write(RECORDING_KX)
    table = int(re.search(r"kTextStrTableID\s*=\s*(\d+)", open(path).read())[1])
    with open(os.path.join(run, "lists.json"), "w") as f:
        json.dump({"table": table, "lists": lists}, f)
    with open(os.path.join(run, "run.py"), "w") as f:
        f.write(RUN_DIALOG)
    done = subprocess.run([sys.executable, "run.py"], cwd=run, capture_output=True, text=True)
    if done.returncode != 0:
        raise ValueError(done.stderr)
    handed = json.loads(done.stdout)
    return {"title": handed["title"], "labels": {int(k): v for k, v in handed["labels"].items()},
            "helps": {int(k): v for k, v in handed["helps"].items()}}


class Case:
    """A folder of its own: OUT holds the plug-in file; each dialog's script goes into the
    folder `scripts` names for it under OUT, OUT itself when it names none."""

    def __init__(self, work, scripts=None):
        # Short, so that the alerts name the plug-in file by its whole path.
        self.root = tempfile.mkdtemp(dir=work, prefix="c")
        self.out = os.path.join(self.root, "out")
        self.scripts = scripts or {}
        os.makedirs(self.out)
        with open(self.plugin(), "w") as f:
            json.dump({"lists": [OTHER]}, f)
        for name in DIALOGS:
            with open(os.path.join(self.root, name + ".xml"), "w") as f:
                f.write(layout(name))

    def plugin(self):
        return os.path.join(self.out, PLUGIN)

    def script(self, name, language):
        return os.path.join(self.out, self.scripts.get(name, ""), "%s.%s" % (name, LANGUAGES[language][0]))

    def command(self, name, language):
        """The test-run tool's export of the dialog, its choosers answered with its script and the plug-in file."""
        scenario = os.path.join(self.root, "%s-%s.json" % (name, language))
        chosen = [{"chooser": {"file": os.path.relpath(self.script(name, language), self.out)}},
                  {"alert": 1}, {"chooser": {"file": PLUGIN}}]
        with open(scenario, "w") as f:
            json.dump({"layout": os.path.join(self.root, name + ".xml"),
                       "steps": [{"tool": "DBTestRun", "mode": {"group": 4, "choice": LANGUAGES[language][1]},
                                  "scripts": [chosen]}]}, f)
        return [qxhost, "run", scenario, "--out", self.out]

    def run(self, name, language, env=None):
        done = subprocess.run(self.command(name, language), capture_output=True, text=True,
                              env=dict(os.environ, **(env or {})))
        return done.returncode, done.stdout + done.stderr

    def left(self):
        """What interrupted or refused runs left: journals, locks, scratch files, anywhere in the case."""
        return sorted(os.path.relpath(os.path.join(d, f), self.out)
                      for d, _, files in os.walk(self.out) for f in files if f.startswith(".qx"))


# Where each dialog's script goes under the folder of the plug-in file, one layout per
# round of rows: {} puts every script beside the plug-in file.
SCRIPT_FOLDERS = ({}, {"Beta": "beta", "Alpha": "alpha"})


def named(scripts):
    return "".join(", %s's script in %s/" % item for item in sorted(scripts.items()))


def moves(work, language, scripts):
    """The renames of Beta's export at which a kill leaves the journal of its set's record,
    beside Beta's script, its first file: its files' moves. (A kill as the record's journal
    is written leaves only its part's, beside the plug-in file, which is undone.)"""
    found = []
    for n in range(1, 40):
        case = Case(work, scripts)
        status, _ = case.run("Beta", language, {"QXHOST_KILL_AT": "rename:%d" % n})
        if status == 0:
            break
        if os.path.exists(os.path.join(os.path.dirname(case.script("Beta", language)), ".qxexport.journal")):
            found.append(n)
        elif found:
            break
    return found


REFERENCES = {}


def reference(work, name, language):
    """The plug-in file the dialog's export alone makes of the starting one."""
    if (name, language) not in REFERENCES:
        case = Case(work)
        status, log = case.run(name, language)
        if status != 0:
            raise RuntimeError("%s's export alone ended with status %d:\n%s" % (name, status, log))
        REFERENCES[(name, language)] = open(case.plugin(), "rb").read()
    return REFERENCES[(name, language)]


def judge(work, case, landed, refused, refused_log, refused_status):
    """The folder after `landed` = (name, language) landed and `refused` = (name, language) was to be refused."""
    problems = []
    lists = json.load(open(case.plugin()))["lists"]
    if [entry for entry in lists if entry["name"] not in DIALOGS and not entry["name"].endswith("_HelpStrings")] \
            != [OTHER]:
        problems.append("OtherDialog's list is not as it was")
    for name in DIALOGS:
        labels = [entry["id"] for entry in lists if entry["name"] == name]
        helps = [entry["id"] for entry in lists if entry["name"] == name + "_HelpStrings"]
        if labels and helps != [HELP_LIST] or len(labels) > 1 or helps and not labels:
            problems.append("%s's lists: labels at %s, help texts at %s" % (name, labels, helps))
    found = first_lists(lists)
    for name in DIALOGS:
        for language in LANGUAGES:
            path = case.script(name, language)
            if not os.path.exists(path):
                continue
            handed = (kestrin_handed(open(path).read(), found) if language == "kestrin"
                      else python_handed(path, found, work))
            if handed != expected(name):
                problems.append("%s's %s script hands %s" % (name, language, handed))
    if not os.path.exists(case.script(*landed)):
        problems.append("%s's script is not in place" % landed[0])
    if os.path.exists(case.script(*refused)):
        problems.append("%s's script was written though refused" % refused[0])
    if open(case.plugin(), "rb").read() != reference(work, *landed):
        problems.append("the plug-in file is not what %s's export alone makes" % landed[0])
    alerts = re.findall(r"^qxhost: critical alert: (.*)$", refused_log, re.M)
    refusal = REFUSAL % (HELP_LIST, landed[0] + "_HelpStrings", case.plugin())
    # A path too long for the host's alert gives way, its folders first.
    told = alerts == [refusal] or (len(refusal.encode()) > 255 and len(alerts) == 1 and alerts[0].startswith(
        REFUSAL % (HELP_LIST, landed[0] + "_HelpStrings", "")) and alerts[0].endswith("/" + PLUGIN))
    if refused_status != 1 or not told:
        problems.append("%s's export ended with status %d, its critical alerts %s, not the one refusal"
                        % (refused[0], refused_status, alerts))
    if case.left():
        problems.append("left in the folder: " + ", ".join(case.left()))
    return problems


def export_into(case, folder):
    """Another dialog's self-contained script exported into `folder` alone, by a run that
    reaches the plug-in file's folder too: a writer there."""
    scenario = os.path.join(case.root, "writer.json")
    chosen = [{"chooser": {"file": os.path.relpath(os.path.join(folder, "Writer.kx"), case.out)}},
              {"alert": 2}]
    with open(scenario, "w") as f:
        json.dump({"layout": os.path.join(case.root, "Alpha.xml"),
                   "steps": [{"tool": "DBTestRun", "mode": {"group": 4, "choice": LANGUAGES["kestrin"][1]},
                              "scripts": [chosen]}]}, f)
    done = subprocess.run([qxhost, "run", scenario, "--out", case.out], capture_output=True, text=True)
    written = os.path.exists(os.path.join(folder, "Writer.kx"))
    return (done.returncode if written else 1), done.stdout + done.stderr


def faulted_rows(work, scripts):
    """Beta's export failing and killed at each of its moves, then Alpha's into the same folder."""
    problems = []
    for beta, alpha in (("kestrin", "python"), ("python", "kestrin")):
        found = moves(work, beta, scripts)
        if len(found) != 2:
            problems.append("%s: Beta's export has the moves %s, not the script's and the plug-in file's"
                            % (beta, found))
            continue
        for n in found:
            for fault, env, status in (("failing", "QXHOST_FAIL_AT", 1), ("killed", "QXHOST_KILL_AT", -9)):
                row = "Beta (%s) %s at move %d, then Alpha (%s)%s" % (beta, fault, n, alpha, named(scripts))
                case = Case(work, scripts)
                value = "rename:%d:EIO" % n if fault == "failing" else "rename:%d" % n
                beta_status, beta_log = case.run("Beta", beta, {env: value})
                said = [] if beta_status == status else ["Beta's export ended with status %d" % beta_status]
                waited = os.path.exists(os.path.join(case.out, ".qxexport.journal"))
                alpha_status, alpha_log = case.run("Alpha", alpha)
                # Alpha's lock took the folder first: what of Beta's set waited beside the
                # plug-in file was finished before Alpha's check, and told.
                if (SETTLED in alpha_log) != waited:
                    said.append("Alpha's export %s Beta's set first" % ("did not finish" if waited
                                                                         else "told it finished"))
                writer_log = ""
                if "Beta" in scripts:
                    # A writer into Beta's folder alone finishes what waits there.
                    writer_status, writer_log = export_into(case, os.path.join(case.out, scripts["Beta"]))
                    if writer_status != 0:
                        said.append("the writer into Beta's folder ended with status %d" % writer_status)
                said += judge(work, case, ("Beta", beta), ("Alpha", alpha), alpha_log, alpha_status)
                if said:
                    problems.append("%s: %s\nBeta:\n%s\nAlpha:\n%s\nWriter:\n%s"
                                    % (row, "; ".join(said), beta_log, alpha_log, writer_log))
    return problems


def read_then_lock(work, name, language, scripts):
    """The ordinal of the first flock after the export's read of the plug-in file: its first lock."""
    case = Case(work, scripts)
    trace = os.path.join(case.root, "trace")
    subprocess.run(["strace", "-f", "-qq", "-o", trace, "-e", "trace=flock,openat"] + case.command(name, language),
                   capture_output=True)
    read, flocks = False, 0
    for line in open(trace):
        if "flock(" in line:
            flocks += 1
            if read:
                return flocks
        read = read or ('/%s", O_RDONLY' % PLUGIN) in line
    return None


def two_sessions(work, held, other, scripts):
    """`held` = (name, language) held by strace after its read of the plug-in file, before its lock,
    while `other` exports whole: the case, both statuses and logs; None when it was not held that long."""
    at = read_then_lock(work, *held, scripts)
    if at is None:
        return None
    # LeakSanitizer cannot work under ptrace: a sanitized qxhost held by strace checks no leaks.
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    for delay in (3, 8, 20):
        case = Case(work, scripts)
        trace = os.path.join(case.root, "trace")
        process = subprocess.Popen(["strace", "-f", "-qq", "-o", trace, "-e", "trace=flock,openat", "-e",
                                    "inject=flock:delay_enter=%d:when=%d" % (delay * 1000000, at)]
                                   + case.command(*held), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                   text=True, env=env)
        # Once it has read the plug-in file, the other export lands.
        while process.poll() is None and not (
                os.path.exists(trace) and ('/%s", O_RDONLY' % PLUGIN) in open(trace).read()):
            time.sleep(0.01)
        other_status, other_log = case.run(*other)
        still = process.poll() is None
        held_log = process.communicate(timeout=120)[0]
        if still:
            return case, (process.returncode, held_log), (other_status, other_log)
    return None


def session_rows(work, scripts):
    if shutil.which("strace") is None:
        return ["strace is not installed (Scripts/setup.sh installs it)"]
    problems = []
    for held, other in ((("Alpha", "python"), ("Beta", "kestrin")), (("Beta", "python"), ("Alpha", "kestrin"))):
        row = "%s held between its read and its lock while %s lands%s" % (held[0], other[0], named(scripts))
        ran = two_sessions(work, held, other, scripts)
        if ran is None:
            problems.append("%s: %s's export was not held that long" % (row, held[0]))
            continue
        case, (held_status, held_log), (other_status, other_log) = ran
        said = [] if other_status == 0 else ["%s's export ended with status %d" % (other[0], other_status)]
        said += judge(work, case, other, held, held_log, held_status)
        if said:
            problems.append("%s: %s\n%s:\n%s\n%s:\n%s" % (row, "; ".join(said), held[0], held_log, other[0],
                                                         other_log))
    return problems


with tempfile.TemporaryDirectory(prefix="plugin-shared-lists.") as work:
    failed = [problem for scripts in SCRIPT_FOLDERS
              for problem in faulted_rows(work, scripts) + session_rows(work, scripts)]
for problem in failed:
    print("FAILED: " + problem)
if not failed:
    print("plug-in lists shared by two dialogs checked")
sys.exit(1 if failed else 0)
