#!/usr/bin/env python3
"""The code export writes one set into three folders of a source tree (the
engine sources in Source/CoreKestrin/Source, the resources in
Source/Core/MacResources, kx.py in Source/SDKLib/Include). Exported once from a
database naming CreateLine, then again after CreateLine became DrawLine, killed
at each rename of the host's file writes (QXHOST_KILL_AT): its scratch files,
its journals, its moves. After each kill, a writer into each folder alone, each
run kept to that folder (`qxhost reference def` into Source/SDKLib/Include, a
dialog's script into Source/Core/MacResources), then one into the folder of the
set's record, Source/CoreKestrin/Source: the tree's generated files are then all
of one export, and every notice is true: a file told as finished holds DrawLine,
a file told as left as before CreateLine. Each run ends with status 0, but one
that meets a part of the set stopped as its journals were written, whose record
lies in a folder it cannot reach: it says first what finishes it and changes
nothing, and that part waits. Last, the code export again, which reaches every
folder, settles what waits, leaves nothing of the layer's behind and tells no
folder as still to finish.

usage: reference-code-kills.py QXHOST SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from code_trees import (DATABASES, ENGINE, INCLUDE, RESOURCES, GENERATED, configure,  # noqa: E402
                        export_again, leftovers, names, of_one_export, run, told)

qxhost, source = sys.argv[1], sys.argv[2]
LAYOUT = os.path.join(source, "Examples", "layout.xml")
# What a part waiting for its record's folder says first: what finishes it.
WAITS = "Export again, or open, save or export here once "


def failed_last_move(work, old_db, new_db, move):
    """kx.py's move failing (EIO): the export ends non-zero; a `qxhost reference def` into
    kx.py's folder alone finishes it, naming it, and the tree is of one export."""
    if move == 0:
        return ["no kill left kx.py waiting"]
    tree = os.path.join(work, "failed-kx")
    for folder in GENERATED:
        os.makedirs(os.path.join(tree, folder))
    run([qxhost, "reference", "code", old_db, tree])
    env = dict(os.environ, QXHOST_FAIL_AT="rename:%d:EIO" % move)
    done = subprocess.run([qxhost, "reference", "code", new_db, tree], capture_output=True, text=True, env=env)
    problems = [] if done.returncode != 0 else ["the export ended with status 0"]
    status, log = run([qxhost, "reference", "def", new_db, os.path.join(tree, INCLUDE)])
    if status != 0:
        problems.append("the def export ended with status %d" % status)
    if "Finished: kx.py" not in log:
        problems.append("the def export does not tell it finished kx.py")
    if "cannot be read" in log:
        problems.append("the def export calls the journal unreadable")
    if set(names(tree).values()) - {"both"} != {"DrawLine"}:
        problems.append("the tree is not of the second export: %s" % names(tree))
    return ["kx.py's move failing: %s\n%s\n%s" % ("; ".join(problems), done.stdout + done.stderr, log)] \
        if problems else []


def main():
    failed = []
    with tempfile.TemporaryDirectory(prefix="reference-code-kills.") as work:
        configure(qxhost, source, work)
        old_db, new_db = DATABASES["CreateLine"], DATABASES["DrawLine"]
        rows = 0
        last_move = 0
        for n in range(1, 80):
            tree = os.path.join(work, "tree-%d" % n)
            for folder in GENERATED:
                os.makedirs(os.path.join(tree, folder))
            status, log = run([qxhost, "reference", "code", old_db, tree])
            if status != 0 or set(names(tree).values()) - {"both"} != {"CreateLine"}:
                failed.append("the first export: status %d\n%s" % (status, log))
                break
            status, log = run([qxhost, "reference", "code", new_db, tree], "rename:%d" % n)
            if status == 0:
                break
            rows += 1
            include = os.listdir(os.path.join(tree, INCLUDE))
            if ".qxexport.journal" in include and any(f.startswith(".qxwrite-s") for f in include):
                last_move = n
            row = "killed at rename %d" % n
            logs = []
            writers = [
                ("def into " + INCLUDE, [qxhost, "reference", "def", new_db, os.path.join(tree, INCLUDE)]),
                ("a script into " + RESOURCES, [qxhost, "export", LAYOUT, "kestrin", os.path.join(tree, RESOURCES)]),
                ("a script into " + ENGINE, [qxhost, "export", LAYOUT, "kestrin", os.path.join(tree, ENGINE)]),
            ]
            problems = []
            refused = False
            for label, command in writers:
                before = names(tree)
                status, log = run(command)
                logs.append("%s:\n%s" % (label, log))
                if status != 0:
                    # Stopped as its journals were written, a part of the set whose record lies
                    # in a folder the run cannot reach is left as it is, and the run says why and,
                    # first, what finishes it; it never advises removing the journal.
                    if "cannot be reached from here" not in log or names(tree) != before or \
                            "alert: " + WAITS not in log or "remove the journal" in log:
                        problems.append("%s ended with status %d" % (label, status))
                    refused = True
                problems += ["%s: %s" % (label, p) for p in told(log, tree)]
            # A part left waiting by a refusal is the one file set apart, which the run named.
            if not of_one_export(tree) and not refused:
                problems.append("the tree is mixed: %s" % names(tree))
            # What may stay: a refused part's journal, and the record of a set whose parts the
            # run into the record's folder could not look at, which it said.
            waiting = {os.path.dirname(f) for f in leftovers(tree) if f.endswith(".qxexport.prepared")}
            left = [f for f in leftovers(tree) if not (
                refused and os.path.dirname(f) in waiting or
                ".qxexport.record-" in f and "Not looked at (" in logs[-1])]
            if left:
                problems.append("left in the tree: " + ", ".join(left))
            # A run that reaches every folder settles whatever waits and writes the set again.
            again, log = export_again(tree, "after the writers")
            logs.append("the code export again:\n" + log)
            problems += again
            if problems:
                failed.append("%s: %s\n%s" % (row, "; ".join(problems), "\n".join(logs)))
        if rows == 0:
            failed.append("no kill stopped the second export")
        failed += failed_last_move(work, old_db, new_db, last_move)
    for problem in failed:
        print("FAILED: " + problem)
    if not failed:
        print("killed code exports settled whole by writers into each folder")
    return 1 if failed else 0


sys.exit(main())
