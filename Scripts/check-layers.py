#!/usr/bin/env python3
"""Checks that every #include of the module, the platform and the stand-in host
runs down the layers: each folder may include only itself and the layers it
names below. The stand-in host's services are peers: they may include each
other, but their folders must form no cycle; nor may the folders inside one
layer (a tool's exporters and the library files beside them, say). The check
fails closed: every source file of the checked folders must belong to a layer
(a file or folder no layer owns is itself a fault), the developer tools are the
folders found under Source/, angle-bracket includes that resolve inside the tree
are read as the quoted ones are, and an include it cannot place (a quoted one
that names no file of the tree, one of a file no layer owns, one it cannot read
at all) is a fault, not a pass. Prints each fault and exits 1 when there is one.

usage: check-layers.py [--root DIR]   (DIR defaults to the repository)
"""

import argparse
import os
import re
import sys
from pathlib import Path

FRAMEWORK = ["Platform", "HostAccess", "Base", "Math", "Host", "Tools", "Objects", "AutoClassing", "UI"]
# Folders of Source/ that are not developer tools: the framework beneath them and
# the module's entry above them. Every other folder of Source/ is a tool.
SOURCE_FRAMEWORK, SOURCE_ENTRY = "Framework", "Entry"
# Inside a developer tool, from the bottom: its data (model, reader, writer), its
# exporters, its dialogs and commands. Files in the tool's own folder sit on top.
TOOL_FLOORS = ["Data", "Export", "UI"]
# The dialog builder's controls hold its model; its library the readers, writers
# and exporters; its dialogs; and on top the extensions that open them.
OWN_TOOL_FLOORS = {"DialogBuilder": ["Controls", "Library", "UI", "Extensions"]}

# The stand-in host: leaf helpers, the services (every other folder, peers of each
# other), the session that assembles them, and the runner on top.
STANDIN_CORE, STANDIN_SESSION, STANDIN_RUNNER = "Core", "Session", "Runner"

# Includes allowed to run the wrong way while they are being removed; none now.
TEMPORARILY_ALLOWED = []

# Where a quoted include is looked for after the including file's own folder, in
# the order the builds' include paths give.
INCLUDE_ROOTS = [
    "Source",
    "Platform",
    "StandInHost",
    "PlatformLibraries",
    "PlatformLibraries/QXMM",
    "PlatformLibraries/Desktop",
]
# Every file a compiler reads, whatever its suffix: headers, sources, tables and
# included fragments.
SOURCE_SUFFIXES = {".h", ".hh", ".hpp", ".hxx", ".inc", ".inl", ".ipp", ".def", ".c", ".cc", ".cpp", ".cxx"}
# Quoted and angle-bracket includes alike: an angle-bracket include the build
# resolves inside the tree is as much an include of it as a quoted one.
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)', re.MULTILINE)
# Every include line, whatever follows it: one INCLUDE cannot read (a macro for
# its file, say) cannot be placed.
ANY_INCLUDE = re.compile(r"^\s*#\s*include\b(.*)$", re.MULTILINE)
# The top folders whose every source file must belong to a layer.
CHECKED_TOPS = ["Platform", "PlatformLibraries", "Source", "StandInHost"]


def developer_tools(root):
    """Every folder of Source/ besides the framework and the entry."""
    top = root / "Source"
    if not top.is_dir():
        return []
    fixed = {SOURCE_FRAMEWORK, SOURCE_ENTRY}
    return sorted(p.name for p in top.iterdir() if p.is_dir() and p.name not in fixed)


def tool_layers(tool):
    floors = OWN_TOOL_FLOORS.get(tool, TOOL_FLOORS)
    rows = []
    for i, floor in enumerate(floors):
        rows.append((f"{tool}/{floor}", f"Source/{tool}/{floor}", FRAMEWORK + [f"{tool}/{f}" for f in floors[:i]]))
    # The tool's own folder holds only its files on top; a folder in it that is no
    # floor belongs to no layer.
    rows.append((tool, "Source/" + tool, FRAMEWORK + [f"{tool}/{f}" for f in floors], FILES_ONLY))
    return rows


def standin_services(root):
    """Every folder of the stand-in host besides its core, session and runner."""
    top = root / "StandInHost"
    if not top.is_dir():
        return []
    fixed = {STANDIN_CORE, STANDIN_SESSION, STANDIN_RUNNER}
    return sorted(p.name for p in top.iterdir() if p.is_dir() and p.name not in fixed)


# A row marked so owns the files directly in its folder and none of its subfolders'.
FILES_ONLY = "files only"


def layers(root):
    """(layer, folder relative to the root, layers it may include besides itself[, FILES_ONLY]),
    from the bottom."""
    tools = developer_tools(root)
    services = ["StandInHost/" + s for s in standin_services(root)]
    platform = ["Platform", "PlatformLibraries"]
    core = platform + ["StandInHost/Core"]
    rows = [
        ("Platform", "Platform", []),
        # The platform's libraries see only the platform's declarations.
        ("PlatformLibraries", "PlatformLibraries", ["Platform"]),
        ("HostAccess", "Source/Framework/HostAccess", ["Platform"]),
        ("Base", "Source/Framework/Base", ["Platform", "HostAccess"]),
        ("Math", "Source/Framework/Math", ["Platform", "HostAccess", "Base"]),
        ("Host", "Source/Framework/Host", ["Platform", "HostAccess", "Base", "Math"]),
        ("Tools", "Source/Framework/Tools", ["Platform", "HostAccess", "Base", "Math", "Host"]),
        ("Objects", "Source/Framework/Objects", ["Platform", "HostAccess", "Base", "Math", "Host", "Tools"]),
        # The one tool that drives the object wrappers sits above them.
        ("AutoClassing", "Source/Framework/AutoClassing", FRAMEWORK[:7]),
        ("UI", "Source/Framework/UI", FRAMEWORK[:-1]),
    ]
    for tool in tools:
        rows += tool_layers(tool)
    rows += [
        ("Entry", "Source/Entry", FRAMEWORK + tools),
        # The stand-in host meets the module only through the platform's declarations.
        ("StandInHost/Core", "StandInHost/Core", ["Platform"]),
    ]
    rows += [(s, s, core + services) for s in services]
    rows += [
        ("StandInHost/Session", "StandInHost/Session", core + services),
        ("StandInHost/Runner", "StandInHost/Runner", core + services + ["StandInHost/Session"]),
        ("StandInHost", "StandInHost", core + services + ["StandInHost/Session", "StandInHost/Runner"], FILES_ONLY),
    ]
    return rows


def permits(allowed, layer):
    """A layer named in `allowed` permits itself and its floors."""
    return any(layer == a or layer.startswith(a + "/") for a in allowed)


class Checker:
    def __init__(self, root):
        self.root = root.resolve()
        self.layers = layers(self.root)
        self.peers = {"StandInHost/" + s for s in standin_services(self.root)}
        self.allowed_used = set()
        # Every file of the checked folders, relative to the root, walked once.
        self.files = set()
        for top in CHECKED_TOPS:
            for folder, _, names in os.walk(self.root / top):
                relative = Path(folder).relative_to(self.root).as_posix()
                self.files.update(f"{relative}/{name}" for name in names)

    def layer_of(self, relative):
        best = None
        for row in self.layers:
            folder = row[1]
            if relative == folder or relative.startswith(folder + "/"):
                if best is None or len(folder) > len(best[1]):
                    best = row
        if best is not None and FILES_ONLY in best[3:] and os.path.dirname(relative) != best[1]:
            return None
        return best

    def resolve(self, including, target):
        """The included file relative to the root, found as the compiler finds it."""
        own = [os.path.dirname(including)] if including else []
        for base in own + INCLUDE_ROOTS:
            candidate = os.path.normpath(os.path.join(base, target))
            if candidate in self.files:
                return candidate
        return None  # a system header, or one the build finds elsewhere

    def sources(self):
        return [f for f in sorted(self.files) if os.path.splitext(f)[1] in SOURCE_SUFFIXES]

    def unowned(self):
        """Source files no layer owns."""
        return [f for f in self.sources() if self.layer_of(f) is None]

    def includes(self):
        """(file, include as written, the included file or None, source layer row, target layer row
        or None) for every include but an angle-bracket one that resolves outside the tree (a system
        header); None for an include line that cannot be read."""
        for relative in self.sources():
            source = self.layer_of(relative)
            if source is None:
                continue
            text = (self.root / relative).read_text(encoding="utf-8", errors="replace")
            for line in ANY_INCLUDE.finditer(text):
                match = INCLUDE.match(line.group(0))
                if match is None:
                    yield relative, line.group(0).strip(), None, source, None
                    continue
                quoted, angled = match.groups()
                target = quoted or angled
                # The compiler looks for an angle-bracket include only on the include paths.
                found = self.resolve(relative if quoted else "", target)
                if found is None and not quoted:
                    continue
                yield relative, target, found, source, self.layer_of(found) if found is not None else None

    def faults(self):
        for relative in self.unowned():
            yield f"{relative}: belongs to no layer (give its folder a row in check-layers.py)"
        edges = {}  # between peer folders: (from, to) -> the first include that makes it
        inside = {}  # between folders of one layer, the same
        for relative, target, found, source, layer in self.includes():
            if layer is None:
                if found is not None:
                    cause = f"{found} belongs to no layer"
                elif target.startswith("#"):
                    cause = "an include the check cannot read"
                else:
                    cause = "no file of the tree, so its layer is unknown"
                yield f"{relative}: includes {target} ({cause})"
                continue
            if layer[0] == source[0] or permits(source[2], layer[0]):
                if source[0] in self.peers and layer[0] in self.peers and source[0] != layer[0]:
                    edges.setdefault((source[0], layer[0]), f"{relative}: includes {target}")
                here, there = os.path.dirname(relative), os.path.dirname(found)
                if layer[0] == source[0] and here != there:
                    inside.setdefault((here, there), f"{relative}: includes {target}")
                continue
            if (relative, target) in TEMPORARILY_ALLOWED:
                self.allowed_used.add((relative, target))
                continue
            yield f"{relative}: includes {target} ({source[0]} -> {layer[0]})"
        for graph in (edges, inside):
            for cycle in cycles(graph):
                closing = [graph[(a, b)] for a, b in zip(cycle, cycle[1:] + cycle[:1])]
                yield "folders in a cycle: " + " -> ".join(cycle + cycle[:1]) + "\n  " + "\n  ".join(closing)

    def stale(self):
        return [row for row in TEMPORARILY_ALLOWED if row not in self.allowed_used]


def cycles(edges):
    """One cycle through each strongly connected group of folders, as a list of folders."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, []).append(b)
        graph.setdefault(b, [])
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = set()
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.add(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(group)

    for v in sorted(graph):
        if v not in index:
            visit(v)
    found = []
    for group in groups:
        # The shortest way back to the group's first folder.
        start = min(group)
        paths = {start: [start]}
        queue = [start]
        while queue:
            v = queue.pop(0)
            for w in sorted(graph[v]):
                if w == start:
                    found.append(paths[v])
                    queue = []
                    break
                if w in group and w not in paths:
                    paths[w] = paths[v] + [w]
                    queue.append(w)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent)
    args = parser.parse_args()
    checker = Checker(args.root)
    faults = list(checker.faults())
    for fault in faults:
        print(fault)
    for file, include in checker.stale():
        print(f"check-layers: note: the allowed include {file} -> {include} is gone; remove its row", file=sys.stderr)
    if faults:
        print(f"check-layers: {len(faults)} include(s) or cycle(s) run against the layers", file=sys.stderr)
        return 1
    print("check-layers: every include runs down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
