#!/usr/bin/env python3
"""The reference editor played through `qxhost run`, one short scenario per row
over a copy of the sample database and its German translation. After each run
the database is byte for byte as it was (a change of its own is answered Don't
Save), and the German file holds exactly the user's edits: unchanged bytes when
there were none, otherwise the translation read before with just those edits,
entry for entry. No other file appears.

usage: reference-edits.py QXHOST SOURCE_DIR
"""
import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

qxhost, source = sys.argv[1], sys.argv[2]
sample = os.path.join(source, "Examples", "Reference")
DB, DE = "Kestrin Reference.xml", "Kestrin Reference.de-de.xml"
GERMAN = {"choose": 5, "text": "German - Germany (de-de)"}
BASE = {"choose": 5, "index": 0}


def entry(row):
    return {"list-browser-event": 14, "type": 3, "row": row, "column": 0}


def param(row):
    return {"list-browser-event": 46, "type": 3, "row": row, "column": 0}


def named(name):
    """The answer of the name dialog New Entry and Rename open."""
    return {"steps": [{"set-text": 5, "text": name}, "ok"]}


TWINS_DB = """<?xml version="1.0" encoding="UTF-8"?>
<KestrinReference>
  <Item><Name>Foo</Name><Type>Procedure</Type></Item>
  <Item><Name>foo</Name><Type>Procedure</Type></Item>
  <Item><Name>FOO</Name><Type>Procedure</Type></Item>
  <Item><Name>Bar</Name><Type>Procedure</Type></Item>
</KestrinReference>
"""
TWINS_DE = """<?xml version="1.0" encoding="UTF-8"?>
<KestrinReference locale="de-de">
  <Item><Name>Bar</Name><Description>Balken</Description></Item>
</KestrinReference>
"""


def model(path):
    """A translation file as data: captions, classes, entries, notes."""
    root = ET.parse(path).getroot()
    info = root.find("Info")
    items = {}
    for item in root.findall("Item"):
        params = [p.findtext("Desc") or "" for p in item.findall("Params/Param")]
        items[item.findtext("Name")] = {"Description": item.findtext("Description") or "",
                                        "Result": item.findtext("Result") or "", "Params": params}
    return {"Info": {c.tag: c.text or "" for c in info} if info is not None else {},
            "Classes": [(c.get("name"), c.text or "") for c in root.findall("Classes/Class")],
            "Items": items,
            "Notes": [(n.findtext("Tag"), n.findtext("Text") or "") for n in root.findall("Note")]}


def set_param(de, name, index, text):
    params = de["Items"][name]["Params"]
    params.extend([""] * (index + 1 - len(params)))
    params[index] = text


def describe(de, name, text):
    de["Items"].setdefault(name, {"Description": "", "Result": "", "Params": []})["Description"] = text


KEEP_FILE = "The database file stays as it is"

# name | files (None: the sample) | editor steps after the chooser | further dialogs
# | what the output must say | the German edits (None: the file is unchanged)
# | the answers to alerts after the editor closed (0: Don't Save the database)
ROWS = [
    ("open and OK", None, [], [], [], None, []),
    ("German, base, German with a parameter edit", None,
     [GERMAN, param(2), {"set-text": 58, "text": "Ende X."}, BASE, GERMAN], [], [],
     lambda de: set_param(de, "CreateLine", 2, "Ende X."), []),
    ("base with an added parameter, then German", None,
     [{"press": 47}, GERMAN, param(4), {"set-text": 58, "text": "Neu."}], [], [KEEP_FILE, "Entry CreateLine changed"],
     lambda de: set_param(de, "CreateLine", 4, "Neu."), [0]),
    ("French looked at and left", None,
     [{"choose": 5, "text": "French - France (fr-fr)"}, entry(1), BASE], [], [], None, []),
    ("Message visited and left, in both languages", None,
     [entry(4), entry(0), GERMAN, entry(4), entry(1), entry(0)], [], [], None, []),
    ("rename to the same name", None, [{"press": 29}], [named("CreateLine")], [], None, []),
    # The database keeps the old name, and so does its translation.
    ("rename with a translation, not saved to the database", None, [{"press": 29}, GERMAN],
     [named("Draw Line")], [KEEP_FILE, "CreateLine renamed to DrawLine"], None, [0]),
    ("New Entry refuses what it cannot name", None,
     [{"press": 93}, {"press": 93}, {"press": 93}, {"press": 93}, {"press": 93}],
     [named("--"), named("123"), named("if"), named("createline"), named("Line Length")],
     ["\"--\" cannot be given to an entry: a name begins with a letter",
      "\"123\" cannot be given to an entry: a name begins with a letter",
      "\"If\" cannot be given to an entry: it is a word of the Kestrin language",
      "\"Createline\" cannot be given to an entry: it differs from the entry \"CreateLine\" only in letter case",
      "\"LineLength\" cannot be given to an entry: the entry \"LineLength\" has it already"], None, []),
    ("a database of names equal but for case", (TWINS_DB, TWINS_DE),
     [GERMAN, entry(3), {"set-text": 43, "text": "Stange"}], [],
     # "foo" reads as "Foo": each spelling is named once.
     ["Entries whose names differ only in letter case share one translation", "them: -- Foo, FOO\n"],
     lambda de: describe(de, "Bar", "Stange"), []),
    ("the example scenario: a base edit, then a German one", None,
     [{"set-text": 68, "text": "CreateLine(0, 0, 100, 50);"}, GERMAN,
      {"set-text": 43, "text": "Erzeugt eine gerade Linie."}], [], [KEEP_FILE],
     lambda de: describe(de, "CreateLine", "Erzeugt eine gerade Linie."), [0]),
    ("a script typing text beyond ASCII", None, [GERMAN, {"set-text": 43, "text": "Linie geändert"}], [], [],
     lambda de: describe(de, "CreateLine", "Linie geändert"), []),
]

failed = []
with tempfile.TemporaryDirectory(prefix="reference-edits.") as work:
    for number, (name, files, steps, dialogs, said, edits, alerts) in enumerate(ROWS, 1):
        case = os.path.join(work, str(number))
        given, out = os.path.join(case, "given"), os.path.join(case, "out")
        os.makedirs(given)
        for file, text in zip((DB, DE), files or (None, None)):
            if text is None:
                with open(os.path.join(sample, file), "rb") as f:
                    text = f.read()
            with open(os.path.join(given, file), "wb") as f:
                f.write(text if isinstance(text, bytes) else text.encode())
        editor = {"dialog": "Function Reference", "steps": [{"chooser": {"file": DB}}] + steps + ["ok"]}
        scenario = {"files": ["given/" + DB, "given/" + DE],
                    "steps": [{"menu": "KXFuntionReferenceMenu", "scripts": [editor] + dialogs}]}
        if alerts:
            # Alert steps: an unexpected critical alert after them still fails the run.
            scenario["steps"][0]["scripts"].append([{"alert": a} for a in alerts])
        with open(os.path.join(case, "scenario.json"), "w") as f:
            json.dump(scenario, f, ensure_ascii=False)
        run = subprocess.run([qxhost, "run", os.path.join(case, "scenario.json"), "--out", out],
                             capture_output=True, text=True, timeout=120)
        log = run.stdout + run.stderr
        problems = []
        if run.returncode != 0:
            problems.append("status %d" % run.returncode)
        problems += ["does not say: " + s for s in said if s not in log]
        if sorted(os.listdir(out)) != sorted([DB, DE]):
            problems.append("the folder holds " + ", ".join(sorted(os.listdir(out))))
        for file in (DB, DE):
            with open(os.path.join(given, file), "rb") as f, open(os.path.join(out, file), "rb") as g:
                same = f.read() == g.read()
            if file == DB or edits is None:
                if not same:
                    problems.append(file + " changed")
                continue
            expected = model(os.path.join(given, file))
            edits(expected)
            got = model(os.path.join(out, file))
            for part in expected:
                if got[part] != expected[part]:
                    problems.append("%s %s: %s, not %s" % (file, part, got[part], expected[part]))
        if problems:
            failed.append(name)
            print("FAILED: %s: %s\n%s" % (name, "; ".join(problems), log))

    # The exports play the same editor: its notice of the names is told and the export goes on.
    twins, exported = os.path.join(work, "twins"), os.path.join(work, "twins-out")
    os.makedirs(twins)
    os.makedirs(exported)
    with open(os.path.join(twins, DB), "w") as f:
        f.write(TWINS_DB)
    run = subprocess.run([qxhost, "reference", "def", os.path.join(twins, DB), exported],
                         capture_output=True, text=True, timeout=120)
    if run.returncode != 0 or "them: -- Foo, FOO\n" not in run.stdout:
        failed.append("reference def")
        print("FAILED: reference def over names equal but for case: status %d\n%s%s"
              % (run.returncode, run.stdout, run.stderr))

if failed:
    sys.exit(1)
print("reference edit checks passed")
