#!/usr/bin/env python3
"""Checks that every quoted #include of the module and the stand-in host runs
down the layers: each folder may include only itself and the layers it names
below. Prints each wrong-way include and exits 1 when there is one.

usage: check-layers.py [--root DIR]   (DIR defaults to the repository)
"""

import argparse
import re
import sys
from pathlib import Path

FRAMEWORK = ["Platform", "HostAccess", "Base", "Math", "Host", "Tools", "Objects", "AutoClassing", "UI"]
DEVELOPER_TOOLS = [
    "DialogBuilder",
    "FunctionReference",
    "DebugListView",
    "SDKFunctionReference",
    "UnitTests",
    "ShowModules",
]

# (layer, folder relative to the root, layers it may include besides itself), from the bottom.
LAYERS = [
    ("Platform", "Platform", []),
    ("HostAccess", "Source/Framework/HostAccess", ["Platform"]),
    ("Base", "Source/Framework/Base", ["Platform", "HostAccess"]),
    ("Math", "Source/Framework/Math", ["Platform", "HostAccess", "Base"]),
    ("Host", "Source/Framework/Host", ["Platform", "HostAccess", "Base", "Math"]),
    ("Tools", "Source/Framework/Tools", ["Platform", "HostAccess", "Base", "Math", "Host"]),
    ("Objects", "Source/Framework/Objects", ["Platform", "HostAccess", "Base", "Math", "Host", "Tools"]),
    # The one tool that drives the object wrappers.
    ("AutoClassing", "Source/Framework/Tools/AutoClassing", FRAMEWORK[:7]),
    ("UI", "Source/Framework/UI", FRAMEWORK[:-1]),
] + [(tool, "Source/" + tool, FRAMEWORK) for tool in DEVELOPER_TOOLS] + [
    ("Entry", "Source/Entry", FRAMEWORK + DEVELOPER_TOOLS),
    # The stand-in host meets the module only through the platform's declarations.
    ("StandInHost", "StandInHost", ["Platform"]),
]

# Where a quoted include is looked for after the including file's own folder.
INCLUDE_ROOTS = ["Source", "Platform", "StandInHost"]
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".def"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(path, root):
    relative = path.relative_to(root).as_posix()
    best = None
    for name, folder, allowed in LAYERS:
        if relative == folder or relative.startswith(folder + "/"):
            if best is None or len(folder) > len(best[1]):
                best = (name, folder, allowed)
    return best


def resolve(including, target, root):
    for base in [including.parent] + [root / r for r in INCLUDE_ROOTS]:
        candidate = (base / target).resolve()
        if candidate.is_file() and root in candidate.parents:
            return candidate
    return None  # a system header, or one the build finds elsewhere


def wrong_way_includes(root):
    root = root.resolve()
    for _, folder, _ in LAYERS:
        top = root / folder
        if not top.is_dir():
            continue
        for path in sorted(top.rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            source = layer_of(path, root)
            if source is None or source[1] != folder:
                continue  # checked under its own, deeper folder
            for target in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
                found = resolve(path, target, root)
                if found is None:
                    continue
                layer = layer_of(found, root)
                if layer is None or layer[0] == source[0] or layer[0] in source[2]:
                    continue
                yield f"{path.relative_to(root)}: includes {target} ({source[0]} -> {layer[0]})"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent)
    args = parser.parse_args()
    faults = list(wrong_way_includes(args.root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-layers: {len(faults)} include(s) run against the layers", file=sys.stderr)
        return 1
    print("check-layers: every include runs down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
