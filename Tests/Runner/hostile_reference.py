#!/usr/bin/env python3
"""Writes a hostile variant of the clean reference database.

usage: hostile_reference.py CLEAN_DB CASE OUT_DB

Each case changes the clean database in one way a user's database may be
hostile: the exports must either write files their tools accept or refuse
the run with a reason.
"""
import sys
import xml.etree.ElementTree as ET


def item(root, name):
    for entry in root.iter("Item"):
        if entry.findtext("Name") == name:
            return entry
    raise SystemExit("no entry " + name)


def param(entry, name, kind, desc="A value."):
    params = entry.find("Params")
    if params is None:
        params = ET.SubElement(entry, "Params")
    row = ET.SubElement(params, "Param")
    ET.SubElement(row, "Name").text = name
    ET.SubElement(row, "Type").text = kind
    ET.SubElement(row, "Desc").text = desc


def routine(root, name, ident, category="Hostile", kind="Procedure"):
    entry = ET.SubElement(root, "Item")
    ident_name = name.replace("-", "")
    for tag, text in (("Name", name), ("Version", "1300"), ("Category", category), ("Type", kind),
                      ("Description", "Does " + name + "."), ("ShortDesc", "Does it."), ("ID", str(ident)),
                      ("IDName", "proc" + ident_name), ("InternalFunctionName", "MP_" + ident_name),
                      ("Implemented", "True")):
        ET.SubElement(entry, tag).text = text
    return entry


def no_category(root):
    item(root, "CreateLine").remove(item(root, "CreateLine").find("Category"))


def break_in_name(root):
    item(root, "CreateLine").find("Params")[0].find("Name").text = "x1\ny = 1;"


def break_in_return_type(root):
    item(root, "LineLength").find("ReturnType").text = "REAL\n#x"


def colliding_names(root):
    entry = routine(root, "Collide", 40)
    param(entry, "class", "intMode")
    param(entry, "classparam", "intMode")
    param(entry, "p", "ePointMode")
    param(entry, "p_x", "realMode")
    param(entry, "returnVar", "rVarMode")


def keyword_name(root):
    routine(root, "None", 41, kind="Function")
    ET.SubElement(item(root, "None"), "ReturnType").text = "INTEGER"


def end_entry(root):
    routine(root, "End", 48)


def begin_entry(root):
    routine(root, "Begin", 49, kind="Function")
    ET.SubElement(item(root, "Begin"), "ReturnType").text = "INTEGER"


def nameless_entry(root):
    routine(root, "123", 60)


def python_renamed(root, names):
    # Of version 1900, so that the wiki file holds their pages too.
    for k, name in enumerate(names):
        entry = routine(root, name, 50 + k, kind="Function")
        entry.find("Version").text = "1900"
        ET.SubElement(entry, "ReturnType").text = "INTEGER"


def none_pair(root):
    python_renamed(root, ("None", "None_"))


def none_trio(root):
    python_renamed(root, ("None", "None_", "None__2"))


def fixed_names(root):
    python_renamed(root, ("Concat", "Poly", "GetPtL3D"))


def wide_description(root):
    item(root, "LineLength").find("ShortDesc").text = "\u00e4" * 200


def notes(root, rows):
    for field in ("Description", "ShortDesc"):
        item(root, "LineLength").find(field).text = "See [[note:Outer]]."
    for tag, text in rows:
        note = ET.SubElement(root, "Note")
        ET.SubElement(note, "Tag").text = tag
        ET.SubElement(note, "Text").text = text


def note_in_note(root):
    notes(root, (("Outer", "Outer text, then [[note:Inner]]."), ("Inner", "Inner text.")))


def note_cycle(root):
    notes(root, (("Outer", "Outer text, then [[note:Inner]]."), ("Inner", "Inner text [[note:Outer]].")))


def third_param(root, name):
    item(root, "CreateLine").find("Params")[2].find("Name").text = name


def keyword_param(root):
    third_param(root, "end")


def empty_param(root):
    third_param(root, "")


def repeated_param(root):
    third_param(root, "X1")


def python_word_params(root):
    entry = routine(root, "Pythonic", 47)
    for name in ("lambda", "None", "def"):
        param(entry, name, "intMode")


def twin_entries(root):
    routine(root, "Twin", 43)
    routine(root, "Twin", 44)


def cleaned_twins(root):
    routine(root, "Dup-Name", 45)
    routine(root, "DupName", 46)


def long_category(root):
    routine(root, "Lengthy", 42, category="C" * 300)


def many_categories(root):
    for k in range(2000):
        routine(root, "Many%d" % k, 100 + k, category="Category %d" % k)


CASES = {f.__name__.replace("_", "-"): f for f in (
    no_category, break_in_name, break_in_return_type, colliding_names, keyword_name, keyword_param, empty_param,
    repeated_param, python_word_params, twin_entries, cleaned_twins, end_entry, begin_entry, nameless_entry,
    none_pair, none_trio, fixed_names, wide_description, note_in_note, note_cycle, long_category,
    many_categories)}

if __name__ == "__main__":
    clean, case, out = sys.argv[1:]
    tree = ET.parse(clean)
    CASES[case](tree.getroot())
    tree.write(out, encoding="UTF-8", xml_declaration=True)
