#!/usr/bin/env python3
"""Two sessions of the reference editor at once, through `qxhost run` over copies
of the sample database and its German file. B starts first and is held by
strace's fault injection (a delay of its flock calls) while A runs: at its
second flock, between its read and its save (the save's lock), or at its first,
before its read.

First a table. B renames an entry and saves the database too, while A gives the
renamed entry a German text, writes a new language file with a text for it,
edits another entry's German text, edits the database, removes the entry's
German text or one of its parameters; then B edits a German text while A
renames, and B edits the database while A gives a German text. After each: no
translation file names an entry the database lacks; A's save stays whole; B's
save, made from files A changed since B read them, is refused, ending non-zero
and naming the files changed and the changes not kept, or, depending on none of
them, lands.

Then a save whose wait for the lock runs out: B, held between its read and its
German edit's save, while C's rename and save is killed with its journal
written, and the lock is then held (as flock(1) holds it) until just after B
gives up waiting. B writes nothing, takes no lock and ends non-zero, saying the
lock was kept; the next session finishes C's save, and the files agree.

usage: reference-two-sessions.py QXHOST SOURCE_DIR
"""
import concurrent.futures
import fcntl
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True
from reference_runs import (DB, DE, FRENCH, GERMAN, GERMAN_TEXT, LINE_LENGTH_GERMAN, LOCK, RENAME_SAVE, clean,
                            configure, copy_sample, items, killed_before_the_moves, run, scenario,
                            snapshot)

configure(sys.argv)
FR = "Kestrin Reference.fr-fr.xml"
CREATE_LINE, LINE_LENGTH, FOR_EACH = 0, 1, 3  # rows of the editor's list
SAVE = [{"alert": 1}]
EXAMPLE = "LineLength(h); { geändert }"
FOR_EACH_GERMAN = "Für jedes Objekt."
CREATE_LINE_FRENCH = "Crée une ligne."
CREATE_LINE_GERMAN = "Erzeugt eine Linie von"
# Patience of a save waiting for the lock, in seconds.
PATIENCE = 20


def row(number):
    return {"list-browser-event": 14, "type": 3, "row": number, "column": 0}


def renamed(number, name):
    return [row(number), {"press": 29}], [{"steps": [{"set-text": 5, "text": name}, "ok"]}, SAVE]


def translated(language, number, text):
    return [language, row(number), {"set-text": 43, "text": text}], []


BASE_EDIT = [row(LINE_LENGTH), {"set-text": 68, "text": EXAMPLE}], [SAVE]
# ForEachObject's second parameter deleted, the question answered yes.
PARAMETER_REMOVED = [row(FOR_EACH), {"list-browser-event": 46, "type": 3, "row": 1, "column": 0}, {"press": 48},
                     {"alert": 1}], [SAVE]


def field(path, name, tag):
    return items(path).get(clean(name), {}).get(tag)


def parameters(path, name):
    for item in ET.parse(path).getroot().iter("Item"):
        if clean(item.findtext("Name")) == clean(name):
            return [param.findtext("Name") for param in item.iter("Param")]
    return None


def holds(file, name, tag, text):
    """A check that the file's entry has that text."""
    def check(case):
        found = field(os.path.join(case, file), name, tag)
        return [] if found == text else ["%s holds %r as %s's %s" % (file, found, name, tag)]
    return check


def named(name):
    def check(case):
        return [] if clean(name) in items(os.path.join(case, DB)) else ["the database lacks " + name]
    return check


def both(*checks):
    return lambda case: [problem for check in checks for problem in check(case)]


def create_line_german_cleared(case):
    german = items(os.path.join(case, DE)).get("createline")
    return [] if german is not None and not german.get("Description") else \
        ["the German file does not hold CreateLine without its description"]


def parameter_removed(case):
    return [] if parameters(os.path.join(case, DB), "ForEachObject") == ["actionProc"] else \
        ["the database does not hold ForEachObject without its second parameter"]


def create_line_followed(case):
    """CreateLine's German text is under the name the database gives the entry."""
    db, de = items(os.path.join(case, DB)), items(os.path.join(case, DE))
    names = [name for name in ("createline", "drawline") if name in db]
    if len(names) != 1:
        return ["the database holds %s of CreateLine and DrawLine" % (names or "neither")]
    return [] if names[0] in de else ["the German file lost CreateLine's text"]


REFUSED = "Nothing was saved: another save changed %s of the database's folder since you opened it."

# name | B held at its Nth flock | B's steps and dialogs | A's | None when B's save lands, else the
# files it names as changed and the changes it names as not kept | what A saved | what B saved, when it lands
ROWS = [
    ("a rename against a German text for the renamed entry", 2, renamed(FOR_EACH, "EachObject"),
     translated(GERMAN, FOR_EACH, FOR_EACH_GERMAN), ([DE], ["ForEachObject renamed to EachObject"]),
     both(named("ForEachObject"), holds(DE, "ForEachObject", "Description", FOR_EACH_GERMAN)), None),
    ("a rename against a new language file", 2, RENAME_SAVE, translated(FRENCH, CREATE_LINE, CREATE_LINE_FRENCH),
     ([FR], ["CreateLine renamed to DrawLine"]),
     both(named("CreateLine"), holds(FR, "CreateLine", "Description", CREATE_LINE_FRENCH)), None),
    ("a rename against a German edit of another entry", 2, renamed(FOR_EACH, "EachObject"), (LINE_LENGTH_GERMAN, []),
     ([DE], ["ForEachObject renamed to EachObject"]), holds(DE, "LineLength", "Description", GERMAN_TEXT), None),
    ("a rename against a base edit", 2, renamed(FOR_EACH, "EachObject"), BASE_EDIT,
     ([DB], ["ForEachObject renamed to EachObject"]), holds(DB, "LineLength", "Example", EXAMPLE), None),
    ("a rename against the renamed entry's German text removed", 2, RENAME_SAVE,
     translated(GERMAN, CREATE_LINE, ""), ([DE], ["CreateLine renamed to DrawLine"]),
     both(named("CreateLine"), create_line_german_cleared), None),
    ("a rename against a parameter of the renamed entry removed", 2, renamed(FOR_EACH, "EachObject"),
     PARAMETER_REMOVED, ([DB], ["ForEachObject renamed to EachObject"]), parameter_removed, None),
    ("a German edit against a rename", 2, (LINE_LENGTH_GERMAN, []), RENAME_SAVE,
     ([DB, DE], ["German - Germany text of LineLength"]), named("DrawLine"), None),
    ("a base edit against a German text", 2, BASE_EDIT, translated(GERMAN, FOR_EACH, FOR_EACH_GERMAN), None,
     holds(DE, "ForEachObject", "Description", FOR_EACH_GERMAN), holds(DB, "LineLength", "Example", EXAMPLE)),
    ("a German edit held before its read against a rename", 1, (LINE_LENGTH_GERMAN, []), RENAME_SAVE, None,
     named("DrawLine"), holds(DE, "LineLength", "Description", GERMAN_TEXT)),
]


def held(b_scenario, trace, delay, at):
    """B under strace, its `at`th flock delayed by `delay` seconds."""
    # LeakSanitizer cannot work under ptrace: a sanitized qxhost held by strace checks no leaks.
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    return subprocess.Popen(["strace", "-f", "-qq", "-ttt", "-o", trace, "-e", "trace=flock", "-e",
                             "inject=flock:delay_enter=%d:when=%d" % (delay * 1000000, at)] + b_scenario,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)


def read_done(b, trace):
    """Waits until B holds the lock for its read, or ends."""
    while b.poll() is None and not (os.path.exists(trace) and re.search(r"flock\(.*= 0", open(trace).read())):
        time.sleep(0.01)


def two_sessions(work, at, b_run, a_run):
    """A's run while B, started first, is held at its `at`th flock: the case, A's status
    and log, B's, and the files as A left them. None when B was not held that long,
    even with the longest delay."""
    for delay in (3, 8, 20, 40):
        case = os.path.join(work, "delay-%d" % delay, "out")
        copy_sample(case)
        trace = os.path.join(os.path.dirname(case), "trace")
        b = held(scenario(case, "b", *b_run), trace, delay, at)
        # Held at its save, B has read under the folder's lock: A, started once B holds it, reads after.
        if at > 1:
            read_done(b, trace)
        status, log = run(scenario(case, "a", *a_run))
        left = snapshot(case)
        still = b.poll() is None
        b_log = b.communicate(timeout=120)[0].replace("\r", "\n")
        if still:
            return case, (status, log), (b.returncode, b_log), left
    return None


def translations_named(case):
    """Every translation file names only entries the database holds."""
    db = items(os.path.join(case, DB))
    return ["%s holds %s, which the database lacks" % (name, entry)
            for name in sorted(os.listdir(case)) if name.startswith("Kestrin Reference.") and name != DB
            for entry in items(os.path.join(case, name)) if entry not in db]


def table_row(work, number, name, at, b_run, a_run, refused, a_saved, b_saved):
    ran = two_sessions(os.path.join(work, "row-%d" % number), at, b_run, a_run)
    if ran is None:
        return ["A's run did not end while B was held"]
    case, (status, log), (b_status, b_log), left = ran
    said = [] if status == 0 else ["A's save ended with status %d" % status]
    flat = b_log.replace("\n", " ")
    if refused is None:
        if b_status != 0:
            said.append("B's save ended with status %d" % b_status)
        said += b_saved(case)
    else:
        files, lost = refused
        count = "1 file" if len(files) == 1 else "%d files" % len(files)
        not_kept = "1 change of yours is" if len(lost) == 1 else "%d changes of yours are" % len(lost)
        if b_status == 0:
            said.append("B's save ended with status 0")
        if (REFUSED % count) not in flat or not_kept + " not kept" not in flat or \
                "Changed since the open: " + ", ".join(files) not in b_log or \
                "Not kept: " + "\n".join(lost) not in b_log:
            said.append("B's refusal does not count and name the files changed and the changes not kept")
        if snapshot(case) != left:
            said.append("B wrote over A's save")
    said += a_saved(case) + translations_named(case) + create_line_followed(case)
    expected = {DB, DE} | ({FR} if os.path.join(case, FR) in left else set())
    if set(os.listdir(case)) - {LOCK} != expected:
        said.append("the folder holds " + ", ".join(sorted(os.listdir(case))))
    return ["%s\nA:\n%s\nB:\n%s" % ("; ".join(said), log, b_log)] if said else []


LOCK_KEPT = ("Nothing was saved: another session kept the database's folder locked for %d seconds, longer than a "
             "save waits. 1 change of yours is not kept" % PATIENCE)
FINISHED = "Files of a save interrupted in the database's folder, finished before the database was read: 2."


def released_after_the_wait(b, trace, fd):
    """Lets go of the lock once B's wait has run out: at its first refused flock after
    its deadline (its save's delayed flock, when the wait began, and the patience),
    else a little after the deadline or when B ends. Answers whether B was refused
    the lock while it waited."""
    deadline, refused, pending = None, False, ""
    with open(trace) as f:
        while True:
            lines = (pending + f.read()).split("\n")
            pending = lines.pop()
            for line in lines:
                if line.endswith("(DELAYED)"):
                    deadline = float(line.split()[1]) + PATIENCE
                elif "EAGAIN" in line:
                    refused = True
                    if deadline is not None and float(line.split()[1]) >= deadline:
                        os.close(fd)
                        return True
            if b.poll() is not None or (deadline is not None and time.time() > deadline + 0.2):
                os.close(fd)
                return refused
            # Polled closely only near the deadline.
            time.sleep(0.0005 if deadline is not None and time.time() > deadline - 0.1 else 0.05)


def wait_run_out(work):
    """B's German edit held between its read and its save, C's rename killed with its
    journal written, the lock held until just after B's wait runs out."""
    kill = killed_before_the_moves(os.path.join(work, "probe"))
    if kill is None:
        return ["no kill left the journal before the moves"]
    for delay in (3, 8):
        case = os.path.join(work, "delay-%d" % delay, "out")
        copy_sample(case)
        trace = os.path.join(os.path.dirname(case), "trace")
        b = held(scenario(case, "b", LINE_LENGTH_GERMAN, []), trace, delay, 2)
        read_done(b, trace)
        status, _ = run(scenario(case, "c", *RENAME_SAVE), kill)
        fd = os.open(os.path.join(case, LOCK), os.O_RDWR | os.O_CREAT)
        fcntl.flock(fd, fcntl.LOCK_EX)
        if b.poll() is not None or status != -9:
            os.close(fd)
            b.communicate()
            continue
        left = snapshot(case)
        refused = released_after_the_wait(b, trace, fd)
        b_log = b.communicate(timeout=120)[0].replace("\r", "\n")
        if not refused:
            continue  # B's save took the lock before it was held: held longer
        problems = [] if b.returncode != 0 else ["B ended with status 0"]
        if LOCK_KEPT not in b_log.replace("\n", " ") or "Not kept: German - Germany text of LineLength" not in b_log:
            problems.append("B does not say the lock was kept and what is not kept")
        with open(trace) as f:
            flocks = [line for line in f.read().splitlines() if "flock(" in line]
        first_refused = next(i for i, line in enumerate(flocks) if "EAGAIN" in line)
        if any("= 0" in line for line in flocks[first_refused:]):
            problems.append("B took a lock after its wait ran out")
        if snapshot(case) != left:
            problems.append("B changed the folder")
        status, after = run(scenario(case, "open", [], []))
        if status != 0 or FINISHED not in after:
            problems.append("the next session ended with status %d, or did not tell it finished C's save" % status)
        problems += translations_named(case)
        if set(os.listdir(case)) - {LOCK} != {DB, DE}:
            problems.append("the folder holds " + ", ".join(sorted(os.listdir(case))))
        elif not (field(os.path.join(case, DE), "DrawLine", "Description") or "").startswith(CREATE_LINE_GERMAN) \
                or field(os.path.join(case, DE), "LineLength", "Description") == GERMAN_TEXT:
            problems.append("the German file is not C's")
        return [p + "\nB:\n" + b_log + "\nafter:\n" + after for p in problems[:1]] + problems[1:]
    return ["B's save was never held while its wait ran out"]


failed = []
if shutil.which("strace") is None:
    print("FAILED: strace is not installed (Scripts/setup.sh installs it)")
    sys.exit(1)
with tempfile.TemporaryDirectory(prefix="reference-two-sessions.") as work:
    # The wait is mostly idle: the table's rows run beside it.
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        waited = pool.submit(wait_run_out, os.path.join(work, "wait"))
        rows = [(spec[0], pool.submit(table_row, work, number, *spec)) for number, spec in enumerate(ROWS)]
        for name, done in rows + [("a save whose wait for the lock runs out", waited)]:
            for problem in done.result():
                failed.append(name)
                print("FAILED: %s: %s" % (name, problem))

if failed:
    sys.exit(1)
print("reference two-session checks passed: %d rows, and a save whose wait ran out" % len(ROWS))
