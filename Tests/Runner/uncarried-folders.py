#!/usr/bin/env python3
"""Writers into folders whose names the host's text encoding (windows-1252)
cannot carry: Cyrillic and Japanese. The host's file chooser refuses such a
path, as the module could never name the file: each writer ends non-zero, one
message naming the folder and what the host cannot carry, and every file the
folder held before is kept byte for byte, nothing added. The HTML export,
whose folder chooser hands the folder over whole, writes its pages there. A
Latin-1 name, which the encoding carries, is written by every writer.

The code export, whose folder chooser also hands its tree over whole, writes a
tree named in Cyrillic; killed there at each rename and removal over an earlier
export, the code export run again finishes it: one export, nothing of the
layer's left.

usage: uncarried-folders.py QXHOST SOURCE_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from code_trees import code, configure, export_again, make_tree  # noqa: E402

qxhost, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
DATABASE = os.path.join(source, "Tests", "Runner", "reference-clean", "Kestrin Reference.xml")
EXAMPLES = os.path.join(source, "Examples")
FOLDERS = {"Cyrillic": "\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b", "Japanese": "\u51fa\u529b",
           "Latin-1": "Z\u00fcrich a\u00e7\u00e3o"}
CARRIED = {"Latin-1"}
UNCARRIED = "the host's text encoding cannot carry its name"


def reference(kind):
    return lambda out: [qxhost, "reference", kind, DATABASE, out]


def scenario(name):
    return lambda out: [qxhost, "run", os.path.join(EXAMPLES, name), "--out", out]


def help_folder(out):
    shutil.copytree(os.path.join(EXAMPLES, "Reference", "Help"), out, dirs_exist_ok=True)


def database_copies(out):
    # The scenario's runner copies the database into its folder before the module reads it.
    for name in ("Kestrin Reference.xml", "Kestrin Reference.de-de.xml"):
        shutil.copy(os.path.join(EXAMPLES, "Reference", name), out)


# A writer: its command into a folder, the files it writes there, what the folder holds
# before (besides an earlier version of each of those files), and whether a folder whose
# name the host cannot carry is refused or written whole.
WRITERS = [
    ("def", reference("def"), ["StandardMethodDefs.def"], None, "refused"),
    ("wiki", reference("wiki"), ["kx.wiki.xml"], None, "refused"),
    ("the example scenario", scenario("dialog-scenario.json"),
     ["dialog.kx", "dialog.py", "dialog.r", "dialog.cpp", "dialog.h", "layout.xml"], None, "refused"),
    ("a kestrin export", lambda out: [qxhost, "export", os.path.join(EXAMPLES, "layout.xml"), "kestrin", out],
     ["layout.kx"], None, "refused"),
    ("the reference save", scenario("reference-scenario.json"),
     ["Kestrin Reference.xml", "Kestrin Reference.de-de.xml"], database_copies, "refused"),
    ("html", reference("html"), ["Pages/KXByName.html", "Pages/ObjectsLines.html"], help_folder, "whole"),
]


def files(folder):
    """Every file under `folder` with its bytes, but the host's scratch folder's: the example
    scenario's test run writes its script there by the host's folder, never by a path's text."""
    found = {}
    for at, _, names in os.walk(folder):
        if os.path.relpath(at, folder).split(os.sep)[0] == "scratch":
            continue
        for name in names:
            path = os.path.join(at, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = f.read()
    return found


def row(work, label, command, written, prepare, uncarried, kind, name):
    out = os.path.join(work, label.replace(" ", "-"), name)
    os.makedirs(out)
    if prepare:
        prepare(out)
    for file in written:
        if not os.path.exists(os.path.join(out, file)):
            os.makedirs(os.path.dirname(os.path.join(out, file)), exist_ok=True)
            with open(os.path.join(out, file), "wb") as f:
                f.write(b"earlier " + file.encode() + b"\n")
    before = files(out)
    done = subprocess.run(command(out), capture_output=True, timeout=300)
    log = (done.stdout + done.stderr).decode("utf-8", "replace")
    after = files(out)
    where = "%s into a %s folder" % (label, kind)
    if kind in CARRIED or uncarried == "whole":
        unwritten = [f for f in written if after.get(f) == before.get(f)]
        if done.returncode != 0 or unwritten:
            return ["%s: status %d, not written: %s\n%s" % (where, done.returncode, unwritten, log)]
        return []
    problems = []
    if done.returncode == 0:
        problems.append("%s ended with status 0" % where)
    if after != before:
        changed = sorted(f for f in set(after) | set(before) if after.get(f) != before.get(f))
        problems.append("%s changed %s" % (where, ", ".join(changed)))
    if not any(name in line and UNCARRIED in line for line in log.splitlines()):
        problems.append("%s names no folder %s the host cannot carry" % (where, name))
    if "wrote " + out in log:
        problems.append("%s says it wrote a file" % where)
    return ["%s\n%s" % (p, log) for p in problems]


def killed_code_exports(work):
    """The code export into a tree named in Cyrillic, killed at each rename and removal over an
    earlier export, then run again."""
    configure(qxhost, source, os.path.join(work, "code"))
    problems, rows = [], 0
    for step in ("rename", "remove"):
        for n in range(1, 40):
            kill = "%s:%d" % (step, n)
            tree = make_tree(os.path.join(work, "code", FOLDERS["Cyrillic"] + "-" + kill.replace(":", "-")))
            code("CreateLine", tree)
            if code("DrawLine", tree, kill)[0] == 0:
                break
            rows += 1
            found, log = export_again(tree, "the code export killed at %s in a Cyrillic tree" % kill)
            problems += found + ([log] if found else [])
    return problems + ([] if rows else ["no kill stopped the code export"])


def main():
    failed = []
    with tempfile.TemporaryDirectory(prefix="uncarried-folders.") as work:
        for label, command, written, prepare, uncarried in WRITERS:
            for kind, name in FOLDERS.items():
                failed += row(work, label, command, written, prepare, uncarried, kind, name)
        failed += killed_code_exports(work)
    for problem in failed:
        print("FAILED: " + problem)
    if not failed:
        print("writers into folders the host's text cannot carry refused them, keeping every file")
    return 1 if failed else 0


sys.exit(main())
