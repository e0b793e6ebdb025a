#!/usr/bin/env python3
"""Changes to the reference database itself, closed with OK, played through
`qxhost run` over a copy of the sample database and its German translation,
one row per case. The command asks whether the database file takes them too:
Save writes the database and the changed translations together, Don't Save
keeps the database file byte for byte, names the changes not kept and leaves
no translation under a name the file lacks. Each row is checked on disk: the
database and the German file against the sample with the row's edits, the
folder holding nothing else, and what reopening the files shows.

usage: reference-database-saves.py QXHOST SOURCE_DIR
"""
import copy
import json
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

qxhost, source = sys.argv[1], sys.argv[2]
sample = os.path.join(source, "Examples", "Reference")
DB, DE = "Kestrin Reference.xml", "Kestrin Reference.de-de.xml"
GERMAN = {"choose": 5, "text": "German - Germany (de-de)"}
EXAMPLE = "CreateLine(1, 2, 3, 4); { geändert }"
ASKED = "to the database file as well?"
NOT_KEPT = "not kept. The database file stays as it is."
# Names the sample spells otherwise than the entries hold them: a save writes the entries' names.
RESPELLED = {"kPi": "KPi", "StraßenName": "StraenName", "Unimplemented Thing": "UnimplementedThing"}
SAVE, DONT_SAVE = [{"alert": 1}], [{"alert": 0}]


def named(name):
    """The answer of the name dialog New Entry and Rename open."""
    return {"steps": [{"set-text": 5, "text": name}, "ok"]}


def node(element):
    """An element as data: tag, attributes, text, children."""
    text = element.text or ""
    return [element.tag, dict(element.attrib), text.strip() if len(element) else text,
            [node(child) for child in element]]


def document(path):
    return node(ET.parse(path).getroot())


def item(doc, name):
    """The children of the item of that name, or None."""
    for child in doc[3]:
        if child[0] == "Item" and any(c[0] == "Name" and c[2] == name for c in child[3]):
            return child[3]
    return None


def field(doc, name, tag):
    children = item(doc, name)
    return next((c for c in children if c[0] == tag), None) if children is not None else None


FLAGS = {"Implemented", "LowLevel", "ExcessiveAbbreviation", "Placement3D", "DocumentationNeedsAttention"}
KINDS = {"function": "Function", "constant": "Constant"}
MODES = {"aswarning": "AsWarning", "aserror": "AsError"}


def as_written(children, param=False):
    """An entry's children as the writer writes what the reader read: the fields
    it spells its own way, empty or false ones left out, parameter descriptions in CR LF."""
    kept = []
    for tag, attributes, text, grandchildren in children:
        if tag == "Type" and not param:
            text = KINDS.get(text.lower(), "Procedure")
        elif tag in FLAGS:
            text = "True" if text.lower() == "true" else ""
        elif tag == "ImplementationDetails" and text not in ("Criteria", "Special"):
            text = ""
        elif tag == "OldVersion":
            mode = MODES.get(attributes.get("Mode", "").lower())
            attributes = {"Mode": mode} if mode else {}
        elif tag == "Params":
            grandchildren = [[p[0], p[1], p[2], as_written(p[3], True)] for p in grandchildren]
        elif tag == "Desc":
            text = text.replace("\r\n", "\n").replace("\n", "\r\n")
        if text or grandchildren:
            kept.append([tag, attributes, text, grandchildren])
    return kept


def written_database(doc, edit=None):
    """The sample database as a save writes it: the entries' names, and `edit` with a new stamp."""
    doc = copy.deepcopy(doc)
    for element in doc[3]:
        if element[0] == "Item":
            element[3] = as_written(element[3])
    for name, written in RESPELLED.items():
        field(doc, name, "Name")[2] = written
    if edit:
        edit(doc)
    return doc


def stamped(doc, name):
    """The entry's change stamp, which a base edit sets to now, made comparable."""
    stamp = field(doc, name, "ChangedDate")
    if stamp is not None and stamp[2] != "2009:03:14T10:30:00":
        stamp[2] = "(now)"
    return doc


def set_field(name, tag, text):
    def edit(doc):
        field(doc, name, tag)[2] = text
        field(doc, name, "ChangedDate")[2] = "(now)"
    return edit


def rename_database(doc):
    changed = {"Name": "DrawLine", "IDName": "procDrawLine", "InternalFunctionName": "MP_DrawLine",
               "ChangedDate": "(now)"}
    for child in item(doc, "CreateLine"):
        child[2] = changed.get(child[0], child[2])


def reopened(case, steps):
    """What the editor shows after opening the files again and applying `steps`, then OK."""
    script = os.path.join(case, "reopen.json")
    with open(script, "w") as f:
        json.dump([{"chooser": {"file": DB}}] + steps + ["ok"], f, ensure_ascii=False)
    run = subprocess.run([qxhost, "--folder", os.path.join(case, "out"), "--show", "--script", script,
                          "menu", "KXFuntionReferenceMenu"], capture_output=True, text=True, timeout=120)
    return run.stdout + run.stderr


def german_page(case, name, page="ObjectsLines.html"):
    """The text of the entry's part of its HTML page, exported with the German language."""
    help_folder = os.path.join(case, "help")
    shutil.copytree(os.path.join(sample, "Help"), help_folder)
    run = subprocess.run([qxhost, "reference", "html", os.path.join(case, "out", DB), help_folder,
                          "--locale", "de-de"], capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        return "(the export failed: %s%s)" % (run.stdout, run.stderr)
    with open(os.path.join(help_folder, "Pages", page), encoding="utf-8", errors="replace") as f:
        page = f.read()
    part = re.search(r"<!-- %s -->(.*?)(<!-- |\Z)" % re.escape(name), page, re.S)
    return part.group(1) if part else ""


def same_bytes(path, data):
    with open(path, "rb") as f:
        return f.read() == data


def check_database_same(case, db, de):
    return [] if same_bytes(db, case["db"]) else ["the database changed"]


def check_german_same(case, db, de):
    return [] if same_bytes(de, case["de"]) else ["the German file changed"]


def check_base_saved(case, db, de):
    problems = []
    if stamped(document(db), "CreateLine") != written_database(case["db_doc"], set_field("CreateLine", "Example",
                                                                                          EXAMPLE)):
        problems.append("the database does not hold just the edit")
    if 'item 68 edit-text enabled visible "%s"' % EXAMPLE not in reopened(case["dir"], []):
        problems.append("reopened, the editor does not show the example")
    return problems + check_german_same(case, db, de)


def check_rename_saved(case, db, de):
    problems = []
    if stamped(document(db), "DrawLine") != written_database(case["db_doc"], rename_database):
        problems.append("the database does not hold just the rename")
    german = copy.deepcopy(case["de_doc"])
    field(german, "CreateLine", "Name")[2] = "DrawLine"
    if document(de) != german:
        problems.append("the German file does not hold CreateLine's texts under DrawLine")
    if "Erzeugt eine Linie von (x1, y1) nach (x2, y2)." not in german_page(case["dir"], "DrawLine"):
        problems.append("DrawLine's page does not show the German text")
    return problems


PARAM_ROW = {"list-browser-event": 46, "type": 3, "row": 0, "column": 0}


def rename_first_param(doc):
    params = next(c for c in item(doc, "CreateLine") if c[0] == "Params")
    next(c for c in params[3][0][3] if c[0] == "Name")[2] = "left"
    field(doc, "CreateLine", "ChangedDate")[2] = "(now)"


def check_param_renamed(case, db, de):
    problems = []
    if stamped(document(db), "CreateLine") != written_database(case["db_doc"], rename_first_param):
        problems.append("the database does not hold just the parameter's new name")
    if 'item 55 edit-text enabled visible "left"' not in reopened(case["dir"], [PARAM_ROW]):
        problems.append("reopened, the editor does not show the parameter's new name")
    return problems + check_german_same(case, db, de)


def check_german_description(name, text):
    def check(case, db, de):
        german = copy.deepcopy(case["de_doc"])
        field(german, name, "Description")[2] = text
        return check_database_same(case, db, de) + (
            [] if document(de) == german else ["the German file is not the sample with %s's new text" % name])
    return check


def read_only(*files):
    def prepare(folder):
        for file in files:
            os.chmod(os.path.join(folder, file), stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
    return prepare


def both_same(case, db, de):
    return check_database_same(case, db, de) + check_german_same(case, db, de)


def alerts(printed):
    """Each alert the run printed, as (text, advice), lines broken by CR as the host holds them."""
    found, current = [], None
    for line in printed.replace("\r", "\n").split("\n"):
        if line.startswith("  alert: "):
            current = [line[len("  alert: "):]]
            found.append(current)
        elif current is not None and not line.startswith("  ") and not re.search(r" answered -?\d+$", line):
            current.append(line)
        else:
            current = None
    return [tuple("\r".join(lines).partition(" -- ")[::2]) for lines in found]


def whole_and_counted(shown, expected):
    """Problems unless `shown` holds whole items of `expected`, each once, then "and N more" counting the rest."""
    kept = 0
    while kept < len(shown) and shown[kept] in expected:
        kept += 1
    if len(set(shown[:kept])) != kept:
        return ["an item twice: %r" % shown]
    rest = [] if kept == len(expected) else ["and %d more" % (len(expected) - kept)]
    return [] if shown[kept:] == rest else ["not whole items, then how many more: %r" % shown]


SIXTEEN = ["TypeSample%02d" % n for n in range(1, 17)]
RENAME_SIXTEEN = [step for row in range(12, 28) for step in
                  ({"list-browser-event": 14, "type": 3, "row": row, "column": 0}, {"press": 29})]
SIXTEEN_RENAMED = ["%s renamed to Renamed%s" % (name, name) for name in SIXTEEN]
LEFT_OUT = ("The file also holds 2 parts a save leaves out: <Extra> in <KestrinReference>, "
            "a comment or processing instruction")
RESPELLED_LINE = ("A save writes these names as the entries hold them: kPi as KPi, StraßenName as StraenName, "
                  "Unimplemented Thing as UnimplementedThing")


def kept_by_hand(folder):
    """A comment and an element the writer does not keep, as a database edited by hand holds them."""
    path = os.path.join(folder, DB)
    with open(path, "rb") as f:
        data = f.read()
    with open(path, "wb") as f:
        f.write(data.replace(b"<KestrinReference>",
                             b"<KestrinReference>\n  <!-- by hand -->\n  <Extra>x</Extra>", 1))


def check_sixteen_not_kept(case, db, de):
    """What a save leaves out is named before any other line, Don't Save's notice counts what it names."""
    problems = []
    shown = case["alerts"]
    asked = [(text, advice) for text, advice in shown if ASKED in text]
    notice = [(text, advice) for text, advice in shown if NOT_KEPT in text]
    if len(asked) != 1 or len(notice) != 1:
        return ["not one question and one notice: %r" % shown]
    text, advice = asked[0]
    question = "The database itself holds 16 changes too (below). Save them to the database file as well?"
    if text.split("\r") != [question, LEFT_OUT]:
        problems.append("the question is not the count, then what a save leaves out: %r" % text)
    lines = advice.split("\r")
    if lines[0] != RESPELLED_LINE:
        problems.append("the question's advice does not start with the names a save respells: %r" % advice)
    problems += whole_and_counted(lines[1:], SIXTEEN_RENAMED)
    text, advice = notice[0]
    if not text.startswith("16 changes are " + NOT_KEPT):
        problems.append("the notice does not start with the count: %r" % text)
    problems += whole_and_counted(advice.split("\r"), SIXTEEN_RENAMED)
    return problems + both_same(case, db, de)


def dropped_before_params(folder):
    """An element the writer drops, standing in an item before its <Params>."""
    path = os.path.join(folder, DB)
    with open(path, "rb") as f:
        data = f.read()
    with open(path, "wb") as f:
        f.write(data.replace(b"<Params>", b"<Deprecated>x</Deprecated><Params>", 1))


RESPELLED_NOTICE = ("These translation files name entries otherwise than the database reads the names: their texts "
                    "are shown, and saved, under the entries' names.")
STRASSE = [("StraßenName", "Der Name der Straße.")]
STRASSE_TWICE = STRASSE + [("StraenName", "Eigen.")]


def with_german_items(data, items):
    """The German file's bytes with these items (name, description) before its notes."""
    added = "".join("  <Item>\n    <Name>%s</Name>\n    <Description>%s</Description>\n  </Item>\n" % item
                    for item in items)
    return data.replace(b"  <Note>", added.encode("cp1252") + b"  <Note>", 1)


def german_items(items):
    def prepare(folder):
        path = os.path.join(folder, DE)
        with open(path, "rb") as f:
            data = f.read()
        with open(path, "wb") as f:
            f.write(with_german_items(data, items))
    return prepare


def check_respelled_kept(items, shown=None):
    """The German file as prepared; StraenName's page shows its text (the first item's when not given)."""
    def check(case, db, de):
        problems = []
        if not same_bytes(de, with_german_items(case["de"], items)):
            problems.append("the German file changed")
        text = shown or items[0][1]
        if text not in german_page(case["dir"], "StraenName", "TextStraen.html"):
            problems.append("StraenName's German page does not show %r" % text)
        return problems
    return check


def check_respelled_saved(case, db, de):
    problems = []
    if stamped(document(db), "CreateLine") != written_database(case["db_doc"], set_field("CreateLine", "Example",
                                                                                          EXAMPLE)):
        problems.append("the database does not hold just the edit")
    german = node(ET.fromstring(with_german_items(case["de"], STRASSE)))
    field(german, "StraßenName", "Name")[2] = "StraenName"
    if document(de) != german:
        problems.append("the German file does not hold the item under StraenName")
    if "Der Name der Straße." not in german_page(case["dir"], "StraenName", "TextStraen.html"):
        problems.append("StraenName's German page does not show its text")
    return problems


def rename_two_params(doc):
    params = next(c for c in item(doc, "CreateLine") if c[0] == "Params")
    for param, name in zip(params[3], ("c", "cR")):
        next(c for c in param[3] if c[0] == "Name")[2] = name
    field(doc, "CreateLine", "ChangedDate")[2] = "(now)"


def check_type_refused(case, db, de):
    problems = []
    if stamped(document(db), "CreateLine") != written_database(case["db_doc"], rename_two_params):
        problems.append("the database does not hold just the two names, with the types as they were")
    for kind in ("def", "wiki"):
        target = os.path.join(case["dir"], kind)
        os.makedirs(target)
        run = subprocess.run([qxhost, "reference", kind, db, target], capture_output=True, text=True,
                             timeout=120)
        if run.returncode != 0:
            problems.append("the %s export refuses the saved database: %s%s" % (kind, run.stdout, run.stderr))
    return problems + check_german_same(case, db, de)


# name | editor steps after the chooser | further dialogs (the answer to the question last)
# | files made read-only | status | what the output must say (OUT: the run's folder)
# | what it must not say | the check on disk
ROWS = [
    ("open and OK", [], [], None, 0, [], [ASKED], both_same),
    ("a base edit, Save", [{"set-text": 68, "text": EXAMPLE}], [SAVE], None, 0,
     [ASKED, "Entry CreateLine changed", "A save writes these names as the entries hold them: kPi as KPi, "
      "StraßenName as StraenName, Unimplemented Thing as UnimplementedThing"], [],
     check_base_saved),
    ("a base edit, Don't Save", [{"set-text": 68, "text": EXAMPLE}], [DONT_SAVE], None, 0,
     [ASKED, "1 change is " + NOT_KEPT +
      " The translations are saved under the names the database file holds. -- "
      "Entry CreateLine changed"], [], both_same),
    ("a parameter renamed in the base language, Save", [PARAM_ROW, {"set-text": 55, "text": "left"}], [SAVE],
     None, 0, [ASKED, "Entry CreateLine changed"], [], check_param_renamed),
    ("a rename, Save", [{"press": 29}], [named("DrawLine"), SAVE], None, 0,
     ["CreateLine renamed to DrawLine"], [NOT_KEPT], check_rename_saved),
    ("a rename, Don't Save: CreateLine keeps its German text", [{"press": 29}], [named("DrawLine"), DONT_SAVE],
     None, 0, [NOT_KEPT, "CreateLine renamed to DrawLine"], [], both_same),
    ("a rename and a German edit, Don't Save: the edit goes to CreateLine",
     [{"press": 29}, GERMAN, {"set-text": 43, "text": "Neu beschrieben."}], [named("DrawLine"), DONT_SAVE],
     None, 0, [NOT_KEPT], [], check_german_description("CreateLine", "Neu beschrieben.")),
    ("New Entry with a German text, Don't Save: no translation without an entry",
     [{"press": 93}, GERMAN, {"set-text": 43, "text": "Frisch."}], [named("Fresh"), DONT_SAVE], None, 0,
     [NOT_KEPT, "New entry Fresh"], [], both_same),
    ("New Entry and CreateLine with German texts, Don't Save",
     [{"press": 93}, GERMAN, {"set-text": 43, "text": "Frisch."},
      {"list-browser-event": 14, "type": 3, "row": 0, "column": 0}, {"set-text": 43, "text": "Neu."}],
     [named("Fresh"), DONT_SAVE], None, 0, [NOT_KEPT], [], check_german_description("CreateLine", "Neu.")),
    ("a read-only database, Save", [{"set-text": 68, "text": EXAMPLE}, GERMAN, {"set-text": 43, "text": "Neu."}],
     [SAVE], read_only(DB), 1,
     ["The database and its translations could not be saved: -- OUT/" + DB + ": the file is read-only"], [],
     both_same),
    ("a read-only translation, Save: the database is not written alone",
     [{"set-text": 68, "text": EXAMPLE}, GERMAN, {"set-text": 43, "text": "Neu."}], [SAVE], read_only(DE), 1,
     ["The database and its translations could not be saved: -- OUT/" + DE + ": the file is read-only"], [],
     both_same),
    ("a read-only database and translation, Save",
     [{"set-text": 68, "text": EXAMPLE}, GERMAN, {"set-text": 43, "text": "Neu."}], [SAVE], read_only(DB, DE), 1,
     ["OUT/" + DB + ": the file is read-only", "OUT/" + DE + ": the file is read-only"], [], both_same),
    ("a comment, an element the writer does not keep and 16 renames, Don't Save", RENAME_SIXTEEN,
     [named("Renamed" + name) for name in SIXTEEN] + [DONT_SAVE], kept_by_hand, 0, [], [],
     check_sixteen_not_kept),
    ("an element the writer drops before an item's <Params>, Don't Save: one part, as what it is",
     [{"set-text": 68, "text": EXAMPLE}], [DONT_SAVE], dropped_before_params, 0,
     ["The file also holds 1 part a save leaves out: <Deprecated> in <Item>"], ["a second <Params>"], both_same),
] + [
    # Translation items are matched to entries by the names as the reader cleans them.
    ("a German item under the file's spelling StraßenName, open and OK: shown, nothing written", [], [],
     german_items(STRASSE), 0, [RESPELLED_NOTICE, "OUT/" + DE + ": StraßenName is read as StraenName"], [ASKED],
     check_respelled_kept(STRASSE)),
    ("a German item under the file's spelling StraßenName, a base edit, Save: saved under StraenName",
     [{"set-text": 68, "text": EXAMPLE}], [SAVE], german_items(STRASSE), 0,
     [RESPELLED_NOTICE, "A save writes these names as the entries hold them: kPi as KPi, "
      "StraßenName as StraenName"], [],
     check_respelled_saved),
    ("German items StraßenName and StraenName, a base edit, Save: neither is lost",
     [{"set-text": 68, "text": EXAMPLE}], [SAVE], german_items(STRASSE_TWICE), 0,
     ["StraßenName is not shown and stays as the file has it: StraenName has an item of its own"], [],
     check_respelled_kept(STRASSE_TWICE, "Eigen.")),
    # A parameter's type is checked as its name is: COLOR c would write cR beside the parameter cR.
    ("x1 and y1 renamed c and cR, then c set to COLOR: refused, Save keeps the types",
     [PARAM_ROW, {"set-text": 55, "text": "c"}, dict(PARAM_ROW, row=1), {"set-text": 55, "text": "cR"}, PARAM_ROW,
      {"choose": 56, "text": "COLOR"}], [SAVE], None, 0,
     ['The type COLOR is not given to the parameter "c"; it keeps its type. -- As COLOR it would write cR, cG, cB, '
      'and the parameter "cR" writes cR already', "Entry CreateLine changed"], [], check_type_refused),
]

failed = []
with tempfile.TemporaryDirectory(prefix="reference-database-saves.") as work:
    with open(os.path.join(sample, DB), "rb") as f:
        sample_db = f.read()
    with open(os.path.join(sample, DE), "rb") as f:
        sample_de = f.read()
    for number, (name, steps, dialogs, prepare, status, said, unsaid, check) in enumerate(ROWS, 1):
        folder = os.path.join(work, str(number))
        out = os.path.join(folder, "out")
        os.makedirs(out)
        for file, data in ((DB, sample_db), (DE, sample_de)):
            with open(os.path.join(out, file), "wb") as f:
                f.write(data)
        if prepare:
            prepare(out)
        with open(os.path.join(out, DB), "rb") as f:
            db_before = f.read()
        editor = {"dialog": "Function Reference", "steps": [{"chooser": {"file": DB}}] + steps + ["ok"]}
        scenario = {"steps": [{"menu": "KXFuntionReferenceMenu", "scripts": [editor] + dialogs}]}
        with open(os.path.join(folder, "scenario.json"), "w") as f:
            json.dump(scenario, f, ensure_ascii=False)
        run = subprocess.run([qxhost, "run", os.path.join(folder, "scenario.json"), "--out", out],
                             capture_output=True, text=True, timeout=120)
        # The alerts' lines are separated as the host's alerts separate them.
        log = (run.stdout + run.stderr).replace("\r", "\n")
        flat = log.replace("\n", " ")
        problems = []
        if run.returncode != status:
            problems.append("status %d, not %d" % (run.returncode, status))
        problems += ["does not say: " + s for s in said if s.replace("OUT", out) not in flat]
        problems += ["says: " + s for s in unsaid if s in flat]
        # The host shows 255 characters of an alert's text and of its advice: no more is composed.
        shown = alerts(run.stdout)
        problems += ["an alert text of %d characters: %r" % (len(t), t)
                     for alert in shown for t in alert if len(t) > 255]
        if sorted(os.listdir(out)) != sorted([DB, DE]):
            problems.append("the folder holds " + ", ".join(sorted(os.listdir(out))))
        case = {"dir": folder, "db": db_before, "de": sample_de, "alerts": shown,
                "db_doc": document(os.path.join(sample, DB)), "de_doc": document(os.path.join(sample, DE))}
        problems += check(case, os.path.join(out, DB), os.path.join(out, DE))
        if problems:
            failed.append(name)
            print("FAILED: %s: %s\n%s" % (name, "; ".join(problems), log))
        for file in (DB, DE):
            os.chmod(os.path.join(out, file), stat.S_IRUSR | stat.S_IWUSR)

if failed:
    sys.exit(1)
print("reference database save checks passed")
