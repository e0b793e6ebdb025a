#!/usr/bin/env python3
"""The code export's set over three folders of a source tree, killed at each
rename and removal over an earlier export, then settled where the tree no longer
stands where it was written, or where its record cannot be read. Each writer is
a dialog's script written by `qxhost run` into one folder, the run reaching
every folder (the work folder is its root), so that a part can look for its
set's record by either way.

- Copied: the killed tree copied, the original settled by the code export run
  again, then a writer into each of the copy's folders, in either order: the
  copy is all of one export, or a folder still holds its waiting part and a
  writer said so; the original is not touched; the code export again in the
  copy leaves one export and nothing of the layer's, and tells no folder as
  still to finish.
- Linked: the export made through a link to treeA, killed, the link then
  pointed at treeB, writers into treeA's folders by their own paths: the same,
  and treeB is not touched.
- The record unreadable: the first open of the record's journal failing (EIO,
  EACCES) for the first writer into another folder, the tree under a folder
  whose long name cuts the alert: a part left waiting ends its run non-zero with
  an alert that still says first what finishes it; then writers into every
  folder: never a mixed tree with nothing left to finish it.
- A read failing: one read of a part's own journal, or of the record for a
  writer into another folder or for the code export, failing (EIO): the run
  ends non-zero naming the file, in none of the stream library's words, the
  journal kept; the code export again finishes the set.
- A folder not looked at: the killed tree copied, the original settled, then the
  first writer into one folder of the copy while another of its folders cannot
  be looked at (one look failing with EIO, or the folder at mode 000 for a user
  who may not enter it), the record's folder or a part's; then writers into
  every folder: never a mixed tree with nothing left to finish it, and the code
  export again leaves one export.

usage: reference-code-copies.py QXHOST SOURCE_DIR
"""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from code_trees import (ENGINE, INCLUDE, RESOURCES, code, configure, export_again, leftovers,  # noqa: E402
                        make_tree, names, of_one_export, script_into, told)

qxhost, source = sys.argv[1], sys.argv[2]
# What a part waiting for its record says first: what finishes it.
WAITS = "Export again, or open, save or export here once "
WAITS_END = " can be read: the export interrupted here waits for its record there."
ORDERS = {"the record's folder last": (INCLUDE, RESOURCES, ENGINE),
          "the record's folder first": (ENGINE, RESOURCES, INCLUDE)}
KILLS = [("rename", n) for n in range(1, 30)] + [("remove", n) for n in range(1, 12)]
FIRST = None
ROWS = {"copied": 0, "linked": 0, "unreadable": 0, "left waiting by an unreadable record": 0, "read failing": 0,
        "a run refused by a read failing": 0,
        "unlooked": 0, "left waiting by a folder not looked at": 0}
# The words of the C++ stream library, which never reach the user.
STREAM_WORDS = ("basic_filebuf", "underflow")
# A folder not looked at, and the writer that meets it first.
UNLOOKED_SIDES = {"the record's folder not looked at, a writer into Include": (ENGINE, INCLUDE),
                  "Include not looked at, a writer into the record's folder": (INCLUDE, ENGINE)}
UNLOOKED_WAYS = {"EIO": "one look failing (EIO)", "000": "at mode 000"}


def killed(tree, kill, through=None):
    """`tree` holding the first export, the second killed at `kill` over it (written through
    `through`, a link to it, when given); False when the kill did not stop it."""
    shutil.copytree(FIRST, tree, symlinks=True)
    status, _ = code("DrawLine", through or tree, kill)
    return status != 0


def strace_failing(syscall, error, *paths):
    """A prefix failing the first `syscall` on any of `paths` with `error`."""
    prefix = ["strace", "-f", "-qq", "-o", os.devnull, "-e", "trace=" + syscall,
              "-e", "inject=%s:error=%s:when=1" % (syscall, error)]
    for path in paths:
        prefix += ["-P", path]
    return prefix


def waits(label, log):
    """Problems with the alert of a part left waiting: it says first what finishes it, within the
    host's 255 bytes, and never advises removing the journal."""
    alerts = re.findall(r"^qxhost: critical alert: (.*)$", log, re.M)
    if not alerts or not alerts[0].startswith(WAITS) or WAITS_END not in alerts[0] or \
            len(alerts[0].encode()) > 255 or "remove the journal" in log:
        return ["%s: the alert does not say first what finishes it: %s" % (label, alerts)]
    return []


def settled_everywhere(root, tree, label, found, status, log):
    """Scripts into every folder of `tree`, then the code export again: `found` and their
    problems, with every run's log when there are any."""
    more, logs = writers(root, tree, (INCLUDE, RESOURCES, ENGINE), label + ", then scripts into each")
    again, last = export_again(tree, label)
    found = found + more + again
    return found + ["the first run: status %d\n%s" % (status, log)] + logs + [last] if found else []


def writers(root, tree, folders, label):
    """A script into each folder of `tree` in turn; problems with what they left and said."""
    problems, logs, said = [], [], False
    for folder in folders:
        status, log = script_into(root, os.path.join(tree, folder))
        logs.append("a script into %s: status %d\n%s" % (folder, status, log))
        if status != 0:
            # Only a part left waiting, which says first what finishes it.
            if "alert: " + WAITS not in log or "remove the journal" in log:
                problems.append("%s: the script into %s ended with status %d" % (label, folder, status))
            said = True
        problems += ["%s: %s" % (label, p) for p in told(log, tree)]
    waiting = [f for f in leftovers(tree) if f.endswith(".qxexport.prepared")]
    if not of_one_export(tree) and not (waiting and said):
        problems.append("%s: the tree is mixed with nothing left to finish it: %s" % (label, names(tree)))
    # What may stay: a waiting part, which a run said, and a record its parts no longer need,
    # dropped by the next run into its folder.
    stray = [f for f in leftovers(tree) if ".qxexport.record-" not in f and not (
        said and os.path.dirname(f) in {os.path.dirname(w) for w in waiting})]
    if stray:
        problems.append("%s: left in the tree: %s" % (label, ", ".join(stray)))
    return problems, logs


def settled(root, tree, folders, label, other, which):
    """Writers into `tree`'s folders in the order given, then the code export again; `other`, a
    tree beside it all of export `which`, stays as it is. Problems, with the runs' logs."""
    found, logs = writers(root, tree, folders, label)
    if not of_one_export(other, which) or leftovers(other):
        found.append("%s: %s changed: %s, %s" % (label, other, names(other), leftovers(other)))
    more, log = export_again(tree, label)
    found += more
    return found + logs + [log] if found else []


def copied(row, kill):
    """The killed tree copied once for each order, the original settled, then writers into each copy."""
    original = os.path.join(row, "original")
    if not killed(original, kill):
        return None
    copies = {order: os.path.join(row, "copy-%d" % i) for i, order in enumerate(ORDERS)}
    for copy in copies.values():
        shutil.copytree(original, copy, symlinks=True)
    problems, _ = export_again(original, "the original")
    for order, folders in ORDERS.items():
        problems += settled(row, copies[order], folders, "a copy, " + order, original, "DrawLine")
    ROWS["copied"] += 1
    return problems


def linked(row, kill):
    """The export through a link to treeA, killed, the link pointed at treeB, writers into treeA."""
    problems = []
    for i, (order, folders) in enumerate(ORDERS.items()):
        case = os.path.join(row, "linked-%d" % i)
        tree_a, tree_b, link = (os.path.join(case, name) for name in ("treeA", "treeB", "link"))
        os.makedirs(case)
        shutil.copytree(FIRST, tree_b, symlinks=True)
        os.symlink("treeA", link)
        if not killed(tree_a, kill, link):
            return None
        os.remove(link)
        os.symlink("treeB", link)
        problems += settled(case, tree_a, folders, "through a link pointed elsewhere, " + order,
                            tree_b, "CreateLine")
    ROWS["linked"] += 1
    return problems


def unreadable(row, kill):
    """The record's journal failing to open once for the first writer into another folder."""
    problems = []
    for error, first in (("EIO", INCLUDE), ("EACCES", RESOURCES)):
        # A long name, so that the alert naming the record's folder is cut at the host's limit.
        case = os.path.join(row, "%s-%s" % (error, "r" * 120))
        tree = os.path.join(case, "tree")
        os.makedirs(case)
        if not killed(tree, kill):
            return None
        record = os.path.join(tree, ENGINE)
        if not any(os.path.exists(os.path.join(record, name)) for name in (".qxexport.open", ".qxexport.journal")):
            return []
        label = "the record unreadable (%s) for a script into %s" % (error, first)
        prepared = os.path.join(tree, first, ".qxexport.prepared")
        before = names(tree)
        strace = strace_failing("openat", error, os.path.join(record, ".qxexport.open"),
                                os.path.join(record, ".qxexport.journal"))
        status, log = script_into(case, os.path.join(tree, first), strace)
        ROWS["unreadable"] += 1
        found = []
        # A part undone though its set was decided shows as a mixed tree once every folder is written.
        if os.path.exists(prepared):
            # Left waiting: refused, nothing of it moved, the alert saying first what finishes it.
            ROWS["left waiting by an unreadable record"] += 1
            if status == 0:
                found.append("%s: a part left waiting ended with status 0" % label)
            found += waits(label, log)
            if {p: n for p, n in names(tree).items() if p.startswith(first)} != \
                    {p: n for p, n in before.items() if p.startswith(first)}:
                found.append("%s: the waiting part moved files" % label)
        elif status != 0:
            found.append("%s: ended with status %d" % (label, status))
        problems += settled_everywhere(case, tree, label, found, status, log)
    return problems


def read_failing(row, kill):
    """One read of a journal failing: the part's own, or the record for another folder's writer or
    for the code export."""
    problems = []
    tree = os.path.join(row, "tree")
    if not killed(tree, kill):
        return None
    pristine = os.path.join(row, "pristine")
    shutil.copytree(tree, pristine, symlinks=True)

    def held(folder, *journals):
        return next((os.path.join(folder, name) for name in journals
                     if os.path.exists(os.path.join(tree, folder, name))), None)
    record = held(ENGINE, ".qxexport.open", ".qxexport.journal")
    own = held(INCLUDE, ".qxexport.prepared", ".qxexport.journal")
    prepared = own if own and own.endswith("prepared") else None
    # (label, the journal whose read fails, the writer's folder (None: the code export), the
    # journal the run cannot do without, which stays with its folder's files unmoved). The
    # code export may read the record first only to tell which folders wait: it need not fail.
    cases = [("the part's own journal, for a script into Include", own, INCLUDE, own),
             ("the record, for a script into Include", record if prepared else None, INCLUDE, prepared),
             ("the record, for the code export", record, None, None)]
    for label, journal, first, needed in cases:
        if journal is None:
            continue
        shutil.rmtree(tree)
        shutil.copytree(pristine, tree, symlinks=True)
        path = os.path.join(tree, journal)
        prefix = strace_failing("read", "EIO", path)
        if first:
            status, log = script_into(row, os.path.join(tree, first), prefix)
        else:
            status, log = code("DrawLine", tree, prefix=prefix)
        ROWS["read failing"] += 1
        found = []
        if any(words in log for words in STREAM_WORDS):
            found.append("%s: the stream library's words reach the user" % label)
        if "remove the journal" in log:
            found.append("%s: advises removing a journal that could not be read now" % label)
        if status != 0:
            ROWS["a run refused by a read failing"] += 1
            if path not in log:
                found.append("%s: the run does not name %s" % (label, path))
        waiting = [f for f in leftovers(tree) if f.endswith((".qxexport.prepared", ".qxexport.journal"))]
        if not of_one_export(tree) and not (waiting and status != 0):
            found.append("%s: the tree is mixed with nothing left to finish it: %s" % (label, names(tree)))
        if needed:
            folder = os.path.dirname(needed)
            if status == 0:
                found.append("%s: a read failing ended with status 0" % label)
            if not os.path.exists(os.path.join(tree, needed)):
                found.append("%s: %s is gone" % (label, needed))
            if {p: n for p, n in names(tree).items() if p.startswith(folder)} != \
                    {p: n for p, n in names(pristine).items() if p.startswith(folder)}:
                found.append("%s: files of %s moved" % (label, folder))
        again, last = export_again(tree, label)
        found += again
        if found:
            problems += found + ["the run: status %d\n%s" % (status, log), last]
    return problems


def unlooked_script(root, copy, folder, first, how):
    """A script into `first` of `copy` while its `folder` cannot be looked at: `how` is "EIO"
    (one look failing) or "000" (the folder at mode 000 for a user who may not enter it)."""
    path, into = os.path.join(copy, folder), os.path.join(copy, first)
    if how == "EIO":
        return script_into(root, into, strace_failing("newfstatat", "EIO", path))
    # root enters any folder: the run is kept out by dropping the capabilities that let it in.
    user = ["setpriv", "--bounding-set=-dac_override,-dac_read_search", "--"] if os.geteuid() == 0 else []
    mode = os.stat(path).st_mode & 0o7777
    os.chmod(path, 0)
    try:
        return script_into(root, into, user)
    finally:
        os.chmod(path, mode)


def unlooked(row, kill):
    """The killed tree copied, the original settled, then the first writer into one of the copy's
    folders while another cannot be looked at, then writers into every folder."""
    original = os.path.join(row, "original")
    if not killed(original, kill):
        return None
    if not any(f.endswith(".qxexport.prepared") for f in leftovers(original)):
        return []
    cases = [(side, how) for side in UNLOOKED_SIDES for how in UNLOOKED_WAYS]
    copies = [os.path.join(row, "copy-%d" % i) for i in range(len(cases))]
    for copy in copies:
        subprocess.run(["cp", "-a", original, copy], check=True)
    problems, _ = export_again(original, "the original")
    for (side, how), copy in zip(cases, copies):
        folder, first = UNLOOKED_SIDES[side]
        label = "a copy, %s %s" % (side, UNLOOKED_WAYS[how])
        status, log = unlooked_script(row, copy, folder, first, how)
        ROWS["unlooked"] += 1
        # Only a part left waiting refuses the script, saying first what finishes it.
        found = waits(label, log) if status != 0 else []
        ROWS["left waiting by a folder not looked at"] += status != 0
        problems += settled_everywhere(row, copy, label, found, status, log)
    return problems


def row(work, step, n):
    """The tables at one kill; None when the kill did not stop the export."""
    kill, problems = "%s:%d" % (step, n), []
    for table, check in (("copied", copied), ("linked", linked), ("unreadable", unreadable),
                         ("read", read_failing), ("unlooked", unlooked)):
        folder = os.path.join(work, "%s-%s-%d" % (table, step, n))
        os.makedirs(folder)
        found = check(folder, kill)
        shutil.rmtree(folder)
        if found is None:
            return None
        problems += ["killed at %s: %s" % (kill, p) for p in found]
    return problems


def main():
    global FIRST
    failed = []
    with tempfile.TemporaryDirectory(prefix="reference-code-copies.") as work:
        configure(qxhost, source, work)
        FIRST = make_tree(os.path.join(work, "first"))
        status, log = code("CreateLine", FIRST)
        if status != 0:
            print("FAILED: the first export ended with status %d\n%s" % (status, log))
            return 1
        # Each row in a folder of its own; a kill past the export's last step of its kind finishes it.
        with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
            rows = list(pool.map(lambda kill: row(work, *kill), KILLS))
        for problems in rows:
            failed += problems or []
        # Every step of each kind was a row: the last kill of each finished the export.
        for kind in ("rename", "remove"):
            last = max(i for i, (step, _) in enumerate(KILLS) if step == kind)
            if rows[last] is not None:
                failed.append("the export takes more than %d %s steps: widen KILLS" % (KILLS[last][1], kind))
        for table, count in ROWS.items():
            if count == 0:
                failed.append("no row of the %s table" % table)
    for problem in failed:
        print("FAILED: " + problem)
    if not failed:
        print("killed code exports settled whole in copies, through links, past unreadable records and "
              "folders not looked at")
    return 1 if failed else 0


sys.exit(main())
