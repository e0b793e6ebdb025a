"""What the whole-process tests of the reference editor's saves share: the editor
played through `qxhost run` over a copy of the sample database and its German
file, runs under the host's fault plans, and the files read back as data.

A script calls `configure(sys.argv)` first, with QXHOST and SOURCE_DIR as its
arguments.
"""
import json
import os
import re
import shutil
import subprocess
import xml.etree.ElementTree as ET

DB, DE = "Kestrin Reference.xml", "Kestrin Reference.de-de.xml"
JOURNAL, SCRATCH, LOCK = ".qxexport.journal", ".qxwrite-", ".qxexport.lock"
GERMAN = {"choose": 5, "text": "German - Germany (de-de)"}
FRENCH = {"choose": 5, "text": "French - France (fr-fr)"}
LINE_LENGTH = {"list-browser-event": 14, "type": 3, "row": 1, "column": 0}
GERMAN_TEXT = "Neu beschrieben."
# CreateLine renamed to DrawLine, and Save for the database too.
RENAME_SAVE = ([{"press": 29}], [{"steps": [{"set-text": 5, "text": "DrawLine"}, "ok"]}, [{"alert": 1}]])
LINE_LENGTH_GERMAN = [GERMAN, LINE_LENGTH, {"set-text": 43, "text": GERMAN_TEXT}]

qxhost = sample = None


def configure(argv):
    """qxhost and the sample's folder from the script's arguments: (qxhost, source, sample)."""
    global qxhost, sample
    qxhost, source = argv[1], argv[2]
    sample = os.path.join(source, "Examples", "Reference")
    return qxhost, source, sample


def copy_sample(case):
    os.makedirs(case, exist_ok=True)
    for file in (DB, DE):
        shutil.copy(os.path.join(sample, file), case)


def scenario(case, name, steps, dialogs):
    """Plays the editor over the case's files: the chooser, `steps`, OK, then `dialogs`."""
    path = os.path.join(os.path.dirname(case), name + ".json")
    editor = {"dialog": "Function Reference", "steps": [{"chooser": {"file": DB}}] + steps + ["ok"]}
    with open(path, "w") as f:
        json.dump({"steps": [{"menu": "KXFuntionReferenceMenu", "scripts": [editor] + dialogs}]}, f,
                  ensure_ascii=False)
    return [qxhost, "run", path, "--out", case]


def run(command, kill=None, fail=None):
    """`kill`: QXHOST_KILL_AT's STEP:N; `fail`: QXHOST_FAIL_AT's STEP:N:ERROR."""
    env = dict(os.environ)
    env.pop("QXHOST_KILL_AT", None)
    env.pop("QXHOST_FAIL_AT", None)
    if kill:
        env["QXHOST_KILL_AT"] = kill
    if fail:
        env["QXHOST_FAIL_AT"] = fail
    done = subprocess.run(command, capture_output=True, text=True, timeout=120, env=env)
    return done.returncode, (done.stdout + done.stderr).replace("\r", "\n")


def clean(name):
    """An entry's name as the reader compares it."""
    return re.sub(r"[^A-Za-z0-9_]", "", name or "").lower()


def items(path):
    """Each item of the file by its cleaned name: its children's texts by tag."""
    found = {}
    for item in ET.parse(path).getroot().iter("Item"):
        found[clean(item.findtext("Name"))] = {child.tag: child.text or "" for child in item}
    return found


def snapshot(*folders):
    """Every file's bytes by path, but the lock's and the scenarios'."""
    files = {}
    for folder in folders:
        for root, _, names in os.walk(folder):
            for name in names:
                if name != LOCK and not name.endswith(".json"):
                    with open(os.path.join(root, name), "rb") as f:
                        files[os.path.join(root, name)] = f.read()
    return files


def killed_before_the_moves(case):
    """The rename's save over a fresh copy in `case` killed as its first file was to take
    its place, the journal and both scratch files left; the kill's step, or None."""
    os.makedirs(case, exist_ok=True)
    for n in range(1, 50):
        for name in os.listdir(case):
            os.remove(os.path.join(case, name))
        copy_sample(case)
        status, log = run(scenario(case, "rename", *RENAME_SAVE), "rename:%d" % n)
        left = os.listdir(case)
        if status == -9 and JOURNAL in left and sum(name.startswith(SCRATCH) for name in left) == 2:
            return "rename:%d" % n
    return None
