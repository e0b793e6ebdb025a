"""What the whole-process tests of the code export's set share: a source tree of
three folders the export writes (the engine sources, the resources, kx.py), two
databases (CreateLine, and the same with CreateLine become DrawLine), the bytes
each export alone writes, and which export each file of a tree is of.

A script calls `configure(qxhost, source, work)` first.
"""
import json
import os
import re
import subprocess

ENGINE, RESOURCES, INCLUDE = ("Source/CoreKestrin/Source", "Source/Core/MacResources", "Source/SDKLib/Include")
GENERATED = {
    ENGINE: ["Pascal.Execute.Defs.h", "Pascal.ProcCalls.Defs.h", "Pascal.ProcCallsInit.Defs.cpp",
             "Pascal.ProcCallsSwitch.Defs.cpp", "Python.ProcCalls.cpp"],
    RESOURCES: ["PascalStrings.r", "PascalIndex.r"],
    INCLUDE: ["kx.py"],
}
# The time of the export, which each file names.
STAMP = re.compile(rb"\d{4}:\d\d:\d\dT\d\d:\d\d:\d\d")

qxhost = source = None
REFERENCE = {}
DATABASES = {}


def run(command, kill=None, env=None, prefix=()):
    """A run of `command` (after `prefix`, strace say), killed at `kill` when given: (status, log)."""
    environment = dict(os.environ, **(env or {}))
    environment.pop("QXHOST_KILL_AT", None)
    if prefix:
        # The leak check does not work under ptrace (strace).
        environment["ASAN_OPTIONS"] = ":".join(filter(None, [environment.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    if kill:
        environment["QXHOST_KILL_AT"] = kill
    done = subprocess.run(list(prefix) + command, capture_output=True, text=True, timeout=120, env=environment)
    return done.returncode, (done.stdout + done.stderr).replace("\r", "\n")


def database(folder, name):
    os.makedirs(folder)
    clean = os.path.join(source, "Tests", "Runner", "reference-clean", "Kestrin Reference.xml")
    with open(clean, encoding="windows-1252") as f:
        text = f.read()
    with open(os.path.join(folder, "Kestrin Reference.xml"), "w", encoding="windows-1252") as f:
        f.write(text.replace("<Name>CreateLine</Name>", "<Name>%s</Name>" % name))
    return os.path.join(folder, "Kestrin Reference.xml")


def make_tree(tree):
    for folder in GENERATED:
        os.makedirs(os.path.join(tree, folder))
    return tree


def code(name, tree, kill=None, env=None, prefix=()):
    """The code export of the database naming `name` into `tree` (after `prefix`, strace say)."""
    return run([qxhost, "reference", "code", DATABASES[name], tree], kill, env, prefix)


def content(path):
    return STAMP.sub(b"TIME", open(path, "rb").read())


def configure(host, source_dir, work):
    """The databases under `work`, and the bytes of each generated file as an export of each alone writes them."""
    global qxhost, source
    qxhost, source = os.path.abspath(host), os.path.abspath(source_dir)
    for name in ("CreateLine", "DrawLine"):
        DATABASES[name] = database(os.path.join(work, "db-" + name), name)
        tree = make_tree(os.path.join(work, "reference-" + name))
        status, log = code(name, tree)
        if status != 0:
            raise RuntimeError("the export of %s ended with status %d:\n%s" % (name, status, log))
        REFERENCE[name] = {folder + "/" + file: content(os.path.join(tree, folder, file))
                           for folder, files in GENERATED.items() for file in files}


def names(tree):
    """Which export each generated file is of: CreateLine (the first), DrawLine (the
    second), both (the two write it alike) or neither."""
    found = {}
    for path in REFERENCE["CreateLine"]:
        data = content(os.path.join(tree, path))
        old, new = data == REFERENCE["CreateLine"][path], data == REFERENCE["DrawLine"][path]
        found[path] = "both" if old and new else "CreateLine" if old else "DrawLine" if new else "neither"
    return found


def of_one_export(tree, which=None):
    kinds = set(names(tree).values()) - {"both"}
    return "neither" not in kinds and (kinds == {which} if which else len(kinds) <= 1)


def leftovers(tree):
    return sorted(os.path.relpath(os.path.join(d, f), tree) for d, _, files in os.walk(tree)
                  for f in files if f.startswith(".qx") and not f.endswith(".lock"))


def export_again(tree, label):
    """The code export again, which reaches every folder: one export, nothing of the layer's left,
    and no folder told as waiting. (problems, log)"""
    status, log = code("DrawLine", tree)
    problems = []
    if status != 0 or not of_one_export(tree, "DrawLine") or leftovers(tree):
        problems.append("%s: the code export again ended with status %d, the tree %s, leaving %s"
                        % (label, status, names(tree), ", ".join(leftovers(tree)) or "nothing"))
    if "Folders still to finish" in log or "Folders not looked at" in log:
        problems.append("%s: the code export again tells folders waiting that it finished" % label)
    return problems, log


def told(log, tree):
    """Problems with what a writer's notices say of the generated files."""
    problems = []
    now = names(tree)
    for line in log.splitlines():
        for head, want in (("Finished: ", "DrawLine"), ("As before it: ", "CreateLine")):
            at = line.find(head)
            if at < 0:
                continue
            for shown in line[at + len(head):].split(", "):
                shown = shown.strip()
                for path, name in now.items():
                    if path.endswith("/" + shown) or shown.endswith(path):
                        if name not in (want, "both"):
                            problems.append("%s told as %s but holds %s" % (shown, head.strip(), name))
    return problems


def script_into(root, folder, prefix=()):
    """A dialog's self-contained Kestrin script written by `qxhost run` into `folder`, the run's
    choosers answering from `root` (which holds the folder): a writer that reaches every folder
    under `root`. (status, log)"""
    scenario = os.path.join(root, "writer-%d.json" % os.getpid())
    chosen = [{"chooser": {"file": os.path.relpath(os.path.join(folder, "Writer.kx"), root)}}, {"alert": 2}]
    with open(scenario, "w") as f:
        json.dump({"layout": os.path.join(source, "Examples", "layout.xml"),
                   "steps": [{"tool": "DBTestRun", "mode": {"group": 4, "choice": 2}, "scripts": [chosen]}]}, f)
    try:
        return run([qxhost, "run", scenario, "--out", root], prefix=prefix)
    finally:
        os.remove(scenario)
