#!/usr/bin/env python3
"""Reads the Python names of a reference export and checks that each names one
routine, the same one in every file.

usage: python_names_agree.py CODE_OUT [--pages DIR] [--wiki FILE] [--signatures FILE]

CODE_OUT is the tree the code export wrote. The binding's method table gives
each Python name its wrapper, and the wrapper's comment its Kestrin routine;
every name of the table is there once. Then the help module (kx.py), the
engine's help strings (PascalStrings.r) and, when given, the HTML pages, the
wiki file and the signature list must call each routine by the name the table
gives it, and give no routine's name to another. Exits 1 naming the first
disagreement."""

import html
import re
import sys
from pathlib import Path

KESTRIN = re.compile(r"(?:PROCEDURE|FUNCTION) ([A-Za-z_][A-Za-z0-9_]*)")
CALL = re.compile(r"kx\.([A-Za-z_][A-Za-z0-9_]*)\(")


def fail(text):
    print("FAILED: " + text)
    sys.exit(1)


def binding(path):
    """The method table's rows: Python name to Kestrin routine (None for the
    engine's own rows, written by hand)."""
    lines = path.read_text(encoding="utf-8").splitlines()
    routines = {}  # wrapper to (routine, Python name its comment calls)
    for k, line in enumerate(lines):
        wrapper = re.match(r"static PyObject\* (kx_\w+)\(PyObject\* self, PyObject\* args\)$", line)
        if wrapper:
            routine = KESTRIN.match(lines[k - 2][3:])
            call = CALL.search(lines[k - 1])
            if not routine or not call:
                fail(f"{path}: the wrapper {wrapper.group(1)} has no declaration comment")
            routines[wrapper.group(1)] = (routine.group(1), call.group(1))
    table = {}
    generated = False
    for line in lines:
        if "automatically generated functions" in line:
            generated = True
        row = re.match(r'\s*\{"([^"]*)",\s+(\w+), METH_VARARGS', line)
        if not row:
            continue
        name, wrapper = row.groups()
        if name in table:
            fail(f'{path}: the method table names "{name}" twice')
        if not generated:
            table[name] = None
            continue
        if wrapper not in routines:
            fail(f"{path}: the row {name} names no wrapper of the file ({wrapper})")
        routine, called = routines[wrapper]
        if called != name:
            fail(f"{path}: the wrapper of {routine} says kx.{called}, its row {name}")
        table[name] = routine
    return table


def help_module(path):
    """kx.py's functions: Python name to the Kestrin routine it documents."""
    text = path.read_text(encoding="utf-8")
    functions = {}
    for match in re.finditer(r"^def (\w+)\(.*?'''(.*?)'''", text, re.S | re.M):
        name, doc = match.groups()
        routine = KESTRIN.search(doc.split("Kestrin:", 1)[-1])
        call = CALL.search(doc.split("Python:", 1)[-1])
        if not routine or not call:
            fail(f"{path}: {name} has no Kestrin or Python line")
        if call.group(1) != name:
            fail(f"{path}: def {name} says kx.{call.group(1)}")
        if name in functions:
            fail(f"{path}: {name} is defined twice")
        functions[name] = routine.group(1)
    return functions


def pairs_of(path, pattern):
    """(routine, Python name) pairs a file shows, in its order."""
    text = html.unescape(html.unescape(path.read_text(encoding="utf-8", errors="replace")))
    return [(m.group(1), m.group(2)) for m in re.finditer(pattern, text, re.S)]


def main():
    args = sys.argv[1:]
    out = Path(args.pop(0))
    table = binding(out / "Source/CoreKestrin/Source/Python.ProcCalls.cpp")
    functions = help_module(out / "Source/SDKLib/Include/kx.py")

    # One name per routine, one routine per name, across the two files.
    by_routine = {}
    for name, routine in list(table.items()) + list(functions.items()):
        if routine is None:
            continue
        if by_routine.setdefault(routine, name) != name:
            fail(f"{routine} is kx.{by_routine[routine]} in one file and kx.{name} in another")
    for name, routine in functions.items():
        if name in table and table[name] not in (None, routine):
            fail(f"kx.py's {name} documents {routine}, the binding's {name} calls {table[name]}")

    strings = out / "Source/Core/MacResources/PascalStrings.r"
    shown = [(strings.name, pairs_of(strings, r'"(\w+)[(:;][^"\n]*",\s*"[^"\n]*?kx\.(\w+)\('))]
    while args:
        option, value = args.pop(0), Path(args.pop(0))
        if option == "--pages":
            pattern = r'<A name = "(\w+)">.*?kx\.<STRONG>(\w+)</STRONG>'
            shown.append((value.name, [p for page in sorted(value.glob("*.html")) for p in pairs_of(page, pattern)]))
        elif option == "--wiki":
            shown.append((value.name, pairs_of(value, r"(?:PROCEDURE|FUNCTION) (\w+).*?def kx\.(\w+)\(")))
        elif option == "--signatures":
            shown.append((value.name, pairs_of(value, r"KX:(\w+)\tdef kx\.(\w+)\(")))
        else:
            fail("unknown option " + option)
    for file, pairs in shown:
        names = {}
        for routine, name in pairs:
            if routine in by_routine and by_routine[routine] != name:
                fail(f"{file} calls {routine} kx.{name}, the binding kx.{by_routine[routine]}")
            if names.setdefault(name, routine) != routine:
                fail(f"{file} gives kx.{name} to {names[name]} and {routine}")
        if not pairs:
            fail(f"{file} shows no Python call")
    print("python names agree")


if __name__ == "__main__":
    main()
