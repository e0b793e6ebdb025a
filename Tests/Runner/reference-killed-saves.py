#!/usr/bin/env python3
"""A save of the database and its German file (CreateLine renamed to DrawLine,
then Save) killed at each rename and each removal of the host's file writes
(QXHOST_KILL_AT), over copies of the sample. Each kill is followed by one of:
open + OK; a German edit + OK; a base edit + Save; `qxhost reference html
--locale de-de`. Whatever the kill left is settled before anything reads the
folder: a save whose journal was written is finished, one stopped before is
undone, and the user is told which. After each the database and the German
file agree (no translation under a name the database lacks, none lost) and the
folder holds nothing but the two files: no journal, scratch file or lock. The
same holds for a folder reached through a symbolic link to it as well: a save
through the link killed at each rename is settled when the folder is opened by
its own path, and the reverse.

Then the same save with each move of its commit failing (QXHOST_FAIL_AT, EIO and
EACCES, each move found as the steps a kill leaves the journal at): the save
ends non-zero, saying which file was replaced and which waits; the journal and
the waiting file's scratch file stay, and each ordinary session after it (open
+ OK; a German edit + OK; `qxhost reference html --locale de-de`) finishes the
save first, so the two files agree. A move of an HTML export's commit failing
the same way is finished by the next export into the folder.

Then the hard cases: a finish kept out by a read-only German file refuses the
read and keeps the journal until the file is writable again; a journal copied
with its folder is finished in each folder alone, by the names there; an export into a folder holding
a killed save finishes it and tells what it finished.

Two sessions at once are reference-two-sessions.py's.

usage: reference-killed-saves.py QXHOST SOURCE_DIR
"""
import os
import re
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True
from reference_runs import (DB, DE, GERMAN, GERMAN_TEXT, JOURNAL, LINE_LENGTH, RENAME_SAVE, SCRATCH, configure,
                            items, killed_before_the_moves, run, scenario, snapshot)

qxhost, source, sample = configure(sys.argv)
EXAMPLE = "LineLength(h); { geändert }"
CREATE_LINE_GERMAN = "Erzeugt eine Linie von"
FINISHED = "Files of a save interrupted in the database's folder, finished before the database was read: 2."
UNDONE = "Unfinished files of a save interrupted in the database's folder, removed:"


def html(case):
    help_folder = os.path.join(os.path.dirname(case), "help")
    shutil.copytree(os.path.join(sample, "Help"), help_folder)
    return [qxhost, "reference", "html", os.path.join(case, DB), help_folder, "--locale", "de-de"]


def agree(case):
    """What is wrong between the database and the German file, and the name of CreateLine's entry."""
    db, de = items(os.path.join(case, DB)), items(os.path.join(case, DE))
    problems = ["the German file holds %s, which the database lacks" % name for name in de if name not in db]
    entry = [name for name in ("createline", "drawline") if name in db]
    if len(entry) != 1:
        return problems + ["the database holds %s of CreateLine and DrawLine" % (entry or "neither")], None
    if not de.get(entry[0], {}).get("Description", "").startswith(CREATE_LINE_GERMAN):
        problems.append("the German text of CreateLine is not under %s" % entry[0])
    if "linelength" not in de:
        problems.append("the German text of LineLength is lost")
    return problems, entry[0]


def check_german_edit(case, log):
    text = items(os.path.join(case, DE)).get("linelength", {}).get("Description")
    return [] if text == GERMAN_TEXT else ["the German file does not hold the edit of LineLength"]


def check_base_edit(case, log):
    text = items(os.path.join(case, DB)).get("linelength", {}).get("Example")
    return [] if text == EXAMPLE else ["the database does not hold the edit of LineLength"]


def check_page(case, log):
    """The page shows the entry under the database's name with its German text."""
    entry = "DrawLine" if "drawline" in items(os.path.join(case, DB)) else "CreateLine"
    with open(os.path.join(os.path.dirname(case), "help", "Pages", "ObjectsLines.html"), encoding="utf-8",
              errors="replace") as f:
        part = re.search(r"<!-- %s -->(.*?)(<!-- |\Z)" % entry, f.read(), re.S)
    return [] if part and CREATE_LINE_GERMAN in part.group(1) else [entry + "'s page has no German text"]


# name | the run after the kill | its own check
FOLLOW_UPS = [
    ("open + OK", lambda case: scenario(case, "open", [], []), lambda case, log: []),
    ("a German edit + OK",
     lambda case: scenario(case, "german", [GERMAN, LINE_LENGTH, {"set-text": 43, "text": GERMAN_TEXT}], []),
     check_german_edit),
    ("a base edit + Save",
     lambda case: scenario(case, "base", [LINE_LENGTH, {"set-text": 68, "text": EXAMPLE}], [[{"alert": 1}]]),
     check_base_edit),
    ("qxhost reference html --locale de-de", html, check_page),
]

failed = []
outcomes = set()


def killed_then(kill, saved, opened, label, command, check, between=None):
    """The save over `saved` killed at `kill`, then (after `between`, when given)
    `command` over `opened`: the same folder, or the same reached by another path. What
    the kill left to settle (finished, undone or nothing); None when the save ran to
    its end."""
    for file in (DB, DE):
        shutil.copy(os.path.join(sample, file), opened)
    status, log = run(scenario(saved, "rename", *RENAME_SAVE), kill)
    if status == 0:
        return None
    if status != -9:
        failed.append(kill)
        print("FAILED: %s: the save ended with status %d, not killed\n%s" % (kill, status, log))
        return "not killed"
    if between:
        between()
    left = os.listdir(opened)
    # A journal with files still to move is finished; scratch files without one are
    # undone; a journal whose files had all taken their places goes without a word.
    scratch = any(name.startswith(SCRATCH) for name in left)
    expected = ("finished" if JOURNAL in left and scratch else "undone" if scratch else "nothing")
    name = {"finished": "drawline", "undone": "createline"}.get(expected)
    outcomes.add(expected)

    status, log = run(command(opened))
    problems = [] if status == 0 else ["status %d" % status]
    for outcome, words in (("finished", FINISHED), ("undone", UNDONE)):
        if (words in log) != (expected == outcome):
            problems.append(("tells" if words in log else "does not tell") + " that a save was " + outcome)
    if expected == "finished" and not all(file in log for file in (DB, DE)):
        problems.append("the files finished are not named")
    if sorted(os.listdir(opened)) != sorted([DB, DE]):
        problems.append("the folder holds " + ", ".join(sorted(os.listdir(opened))))
    disagree, entry = agree(opened)
    problems += disagree
    if name and entry and entry != name:
        problems.append("the database names %s, not %s" % (entry, name))
    if not disagree:
        problems += check(opened, log)
    if problems:
        failed.append("%s, then %s" % (kill, label))
        print("FAILED: killed at %s (left %s), then %s: %s\n%s" % (
            kill, ", ".join(sorted(left)), label, "; ".join(problems), log))
    return expected


with tempfile.TemporaryDirectory(prefix="reference-killed-saves.") as work:
    for step in ("rename", "remove"):
        for n in range(1, 50):
            kill = "%s:%d" % (step, n)
            ran_through = False
            for number, (follow_up, command, check) in enumerate(FOLLOW_UPS):
                # A copy of its own for each: the journal names its files by their full paths.
                case = os.path.join(work, "%s-%d-%d" % (step, n, number), "out")
                os.makedirs(case)
                left = killed_then(kill, case, case, follow_up, command, check)
                if left is None:
                    ran_through = True  # the save ran to its end: every step of it was killed once
                    break
                if left == "not killed":
                    break
            if ran_through:
                break
        else:
            failed.append(step)
            print("FAILED: the save was killed at each of 49 %s steps: it never ran to its end" % step)

    # The folder reached through a symbolic link to it as well: a save through the
    # link killed at each move is settled from the folder's own path (the link
    # standing, removed, or pointed at another folder since), and the reverse.
    open_ok = FOLLOW_UPS[0]
    for through_link, link_after in ((True, "standing"), (True, "removed"), (True, "pointed elsewhere"),
                                     (False, "standing")):
        label = "%s %s, the link %s" % (open_ok[0], "by the folder's own path" if through_link
                                        else "through a link", link_after)
        settled = set()
        for n in range(1, 50):
            pair = os.path.join(work, "link-%s-%s-%d" % (through_link, link_after.split()[0], n))
            folder, link = os.path.join(pair, "out"), os.path.join(pair, "link")
            os.makedirs(folder)
            os.symlink(folder, link)
            saved, opened = (link, folder) if through_link else (folder, link)

            def change_link(link=link, pair=pair):
                if link_after == "standing":
                    return
                os.remove(link)
                if link_after == "pointed elsewhere":
                    elsewhere = os.path.join(pair, "elsewhere")
                    os.makedirs(elsewhere)
                    for file in (DB, DE):
                        shutil.copy(os.path.join(sample, file), elsewhere)
                    os.symlink(elsewhere, link)

            left = killed_then("rename:%d" % n, saved, opened, label, open_ok[1], open_ok[2], change_link)
            if left is None:
                break
            settled.add(left)
        if "finished" not in settled:
            failed.append(label)
            print("FAILED: no kill of a save (%s) left a journal to be finished" % label)

    # The table reached both ways a kill is settled.
    for outcome in ("finished", "undone"):
        if outcome not in outcomes:
            failed.append(outcome)
            print("FAILED: no kill left a save to be " + outcome)


# What a kill leaves for the hard cases below: the save killed as its first file was
# to take its place, the journal and both scratch files left.
NOT_FINISHED = "Files of a save or export interrupted in this folder that could not take their places: 1."
NOT_FOLLOWED = "left a journal that is not followed"
EXPORT_FINISHED = "Files of a save or export interrupted in this folder, finished first: 2."


def settled_as_drawline(case, log, told):
    """Problems of a folder the follow-up settled: finished, told, agreeing."""
    problems = [] if told in log and all(file in log for file in (DB, DE)) else ["it does not tell what it finished"]
    names = sorted(name for name in os.listdir(case) if not name.endswith(".def"))
    if names != sorted([DB, DE]):
        problems.append("the folder holds " + ", ".join(names))
    disagree, entry = agree(case)
    return problems + disagree + ([] if entry == "drawline" else ["the database names %s" % entry])


def finish_kept_out(work):
    """A read-only German file keeps the finish out: the read is refused, the journal and
    the German scratch file stay; once it is writable again the next open finishes it."""
    case = os.path.join(work, "kept-out", "out")
    if killed_before_the_moves(case) is None:
        return ["no kill left the journal before the moves"]
    german = os.path.join(case, DE)
    os.chmod(german, 0o444)
    before = snapshot(os.path.dirname(case))
    status, log = run(scenario(case, "open", [], []))
    problems = [] if status != 0 else ["the open ended with status 0"]
    if NOT_FINISHED not in log or DE + " (" not in log or JOURNAL not in log:
        problems.append("the refusal does not name the journal and the German file with its cause")
    left = os.listdir(case)
    if JOURNAL not in left or not any(name.startswith(SCRATCH) and name.endswith(DE) for name in left):
        problems.append("the journal or the German file's scratch file is gone: " + ", ".join(sorted(left)))
    if snapshot(os.path.dirname(case))[german] != before[german]:
        problems.append("the German file changed")
    os.chmod(german, 0o644)
    status, again = run(scenario(case, "open", [], []))
    if status != 0:
        problems.append("once writable, the open ended with status %d" % status)
    problems += settled_as_drawline(case, again, FINISHED)
    return [p + "\n" + log + "\n" + again for p in problems[:1]] + problems[1:]


def copied_journal(work):
    """A folder copied with its journal and scratch files: each journal is finished in
    the folder that holds it, by its files' names there, and moves nothing outside it."""
    first = os.path.join(work, "copied", "first")
    if killed_before_the_moves(first) is None:
        return ["no kill left the journal before the moves"]
    copy = os.path.join(work, "copied", "copy")
    shutil.copytree(first, copy, ignore=shutil.ignore_patterns(".qxexport.lock", "*.json"))
    before = snapshot(first)
    status, log = run(scenario(copy, "open", [], []))
    problems = [] if status == 0 else ["the open of the copy ended with status %d" % status]
    problems += settled_as_drawline(copy, log, FINISHED)
    if snapshot(first) != before:
        problems.append("a file of the first folder moved")
    status, again = run(scenario(first, "open", [], []))
    if status != 0:
        problems.append("the open of the first folder ended with status %d" % status)
    problems += settled_as_drawline(first, again, FINISHED)
    return [p + "\n" + log + "\n" + again for p in problems[:1]] + problems[1:]


def export_into_it(work):
    """A DEF export of another database into the folder finishes its dead journal and
    tells what it finished."""
    case = os.path.join(work, "export", "out")
    if killed_before_the_moves(case) is None:
        return ["no kill left the journal before the moves"]
    other = os.path.join(work, "export", "database")
    os.makedirs(other)
    for file in (DB, DE):
        shutil.copy(os.path.join(sample, file), other)
    status, log = run([qxhost, "reference", "def", os.path.join(other, DB), case])
    problems = [] if status == 0 else ["the export ended with status %d" % status]
    problems += settled_as_drawline(case, log, EXPORT_FINISHED)
    if "StandardMethodDefs.def" not in os.listdir(case):
        problems.append("the export wrote nothing")
    return [p + "\n" + log for p in problems[:1]] + problems[1:]


with tempfile.TemporaryDirectory(prefix="reference-killed-saves.") as work:
    for name, case in (("a finish kept out by a read-only file", finish_kept_out),
                       ("a journal copied with its folder", copied_journal),
                       ("an export into a folder holding a killed save", export_into_it)):
        problems = case(work)
        if problems:
            failed.append(name)
            print("FAILED: %s: %s" % (name, "; ".join(problems)))


# The commit's own moves: the steps at which a kill leaves the journal.
def commit_moves(work, command_of, limit=200):
    """The rename steps of the commit's moves, found by killing at each in turn (in a copy each)."""
    moves = []
    for n in range(1, limit):
        case = os.path.join(work, "find-%d" % n, "out")
        os.makedirs(case)
        for file in (DB, DE):
            shutil.copy(os.path.join(sample, file), case)
        status, _ = run(command_of(case), "rename:%d" % n)
        folder = command_of.folder(case) if hasattr(command_of, "folder") else case
        if status == 0:
            break
        if JOURNAL in os.listdir(folder):
            moves.append(n)
        elif moves:
            break
    return moves


SAVED_IN_PART = "Files of the database and its translations replaced: 1. Files waiting to take their places: 1"
CAUSES = {"EIO": "Input/output error", "EACCES": "Permission denied"}


def failed_moves(work):
    """The save with each move of its commit failing, then each ordinary session."""
    problems = []
    save = lambda case: scenario(case, "rename", *RENAME_SAVE)
    moves = commit_moves(os.path.join(work, "moves"), save)
    if len(moves) != 2:
        return ["the save's commit has not two moves: %s" % moves], 0
    rows = 0
    for n in moves:
        for error, cause in CAUSES.items():
            fault = "rename:%d:%s" % (n, error)
            for number, (follow_up, command, check) in enumerate(FOLLOW_UPS):
                if follow_up == "a base edit + Save":
                    continue
                rows += 1
                case = os.path.join(work, "fail-%d-%s-%d" % (n, error, number), "out")
                os.makedirs(case)
                for file in (DB, DE):
                    shutil.copy(os.path.join(sample, file), case)
                status, log = run(save(case), fail=fault)
                row = []
                if status == 0:
                    row.append("the save ended with status 0")
                left = sorted(os.listdir(case))
                waiting = [name for name in left if name.startswith(SCRATCH)]
                if JOURNAL not in left or len(waiting) != 1:
                    row.append("the journal and one scratch file do not stay")
                else:
                    waits = DE if waiting[0].endswith(DE) else DB
                    replaced = DB if waits == DE else DE
                    told = ["Replaced: " + replaced, "Waiting: %s (%s)" % (waits, cause), JOURNAL]
                    if SAVED_IN_PART not in log or not all(words in log for words in told):
                        row.append("the alert does not say which file was replaced and which waits")
                if "could not be saved" in log:
                    row.append("the alert says nothing was saved")
                if not row:
                    status, after = run(command(case))
                    if status != 0:
                        row.append("%s ended with status %d" % (follow_up, status))
                    row += settled_as_drawline(case, after, FINISHED)
                    if not row:
                        row += check(case, after)
                    log += "\n" + after
                if row:
                    problems.append("%s, then %s: %s\n%s" % (fault, follow_up, "; ".join(row), log))
    return problems, rows


EXPORT_STOPPED = "The export stopped midway, as the file system failed."
EXPORT_SETTLED = "Files of a save or export interrupted in this folder, finished first:"


def failed_export_move(work):
    """An HTML export whose commit's first move fails: the next export into the folder finishes it."""
    def export(case):
        help_folder = os.path.join(os.path.dirname(case), "help")
        if not os.path.isdir(help_folder):
            shutil.copytree(os.path.join(sample, "Help"), help_folder)
        return [qxhost, "reference", "html", os.path.join(case, DB), help_folder]
    export.folder = lambda case: os.path.join(os.path.dirname(case), "help", "Pages")
    moves = commit_moves(os.path.join(work, "export-moves"), export)
    if len(moves) < 2:
        return ["the export's commit has not several moves: %s" % moves]
    case = os.path.join(work, "export-fail", "out")
    os.makedirs(case)
    for file in (DB, DE):
        shutil.copy(os.path.join(sample, file), case)
    pages = export.folder(case)
    status, log = run(export(case), fail="rename:%d:EIO" % moves[0])
    problems = [] if status != 0 else ["the export ended with status 0"]
    if EXPORT_STOPPED not in log or "This file waits to take its place: " + pages not in log \
            or "(Input/output error)" not in log or "This file was replaced: " + pages not in log:
        problems.append("the messages do not say which pages were replaced and which waits")
    left = os.listdir(pages)
    if JOURNAL not in left or sum(name.startswith(SCRATCH) for name in left) != 1:
        problems.append("the journal and the waiting page's scratch file do not stay")
    status, again = run(export(case))
    if status != 0:
        problems.append("the next export ended with status %d" % status)
    if EXPORT_SETTLED not in again:
        problems.append("the next export does not tell what it finished")
    if any(name == JOURNAL or name.startswith(SCRATCH) for name in os.listdir(pages)):
        problems.append("the next export left " + ", ".join(sorted(os.listdir(pages))))
    return [p + "\n" + log + "\n" + again for p in problems[:1]] + problems[1:]


JOURNAL_LEFT = "Every file took its place, but the set's journal could not be removed"


def journal_left(work):
    """The save whose journal's removal fails (EPERM) after every file took its place: it ends
    non-zero saying so; the next open removes the journal without a word of an interrupted save."""
    for n in range(1, 6):
        case = os.path.join(work, "journal-left-%d" % n, "out")
        os.makedirs(case)
        for file in (DB, DE):
            shutil.copy(os.path.join(sample, file), case)
        status, log = run(scenario(case, "rename", *RENAME_SAVE), fail="remove:%d:EPERM" % n)
        if JOURNAL not in os.listdir(case):
            continue
        problems = [] if status != 0 else ["the save ended with status 0"]
        if JOURNAL_LEFT not in log or os.path.join(case, JOURNAL) not in log:
            problems.append("the save does not say its journal stayed")
        disagree, entry = agree(case)
        problems += disagree + ([] if entry == "drawline" else ["the database names %s" % entry])
        status, again = run(scenario(case, "open", [], []))
        if status != 0 or FINISHED in again or UNDONE in again:
            problems.append("the next open (status %d) tells of an interrupted save" % status)
        if sorted(os.listdir(case)) != sorted([DB, DE]):
            problems.append("the folder holds " + ", ".join(sorted(os.listdir(case))))
        return [p + "\n" + log + "\n" + again for p in problems[:1]] + problems[1:]
    return ["no failed removal left the save's journal"]


with tempfile.TemporaryDirectory(prefix="reference-failed-moves.") as work:
    problems, rows = failed_moves(work)
    problems += failed_export_move(work)
    problems += journal_left(work)
    for problem in problems:
        failed.append("a failed move")
        print("FAILED: " + problem)

if failed:
    sys.exit(1)
print("killed reference saves settled: %s" % ", ".join(sorted(outcomes)))
print("failed moves of a save's commit settled in %d rows, and of an export's" % rows)
