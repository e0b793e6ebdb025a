#!/usr/bin/env python3
"""Two test runs at once, sharing the host's scratch folder: A (the layout
"Say hello") is held by strace's fault injection (a delay of its removal of the
scratch folder's lock, once its script is written) while B (the same layout
titled "Say goodbye") writes its own script there and runs it. Each run shows
its own dialog: the script each host's script engine ran (qxhost --show) holds
its own title and not the other's, both end with status 0, and the scratch file
A wrote was written over by B meanwhile (which the runs met).

usage: test-run-sessions.py QXHOST SOURCE_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

qxhost, source = sys.argv[1], sys.argv[2]
SCRATCH_FILE, LOCK = "_DialogBuilder6Test.kx", ".qxexport.lock"
HELLO, GOODBYE = "GetPlugInString := 'Say hello'", "GetPlugInString := 'Say goodbye'"


def scenario(work, name, title):
    """A scenario that imports the example layout under `title` and test-runs it (the menu's first item)."""
    layout = os.path.join(work, name + ".xml")
    with open(os.path.join(source, "Examples", "layout.xml"), encoding="utf-8") as example:
        text = example.read()
    with open(layout, "w", encoding="utf-8") as out:
        out.write(text.replace("<Title>Say hello</Title>", "<Title>%s</Title>" % title))
    path = os.path.join(work, name + ".json")
    with open(path, "w", encoding="utf-8") as out:
        out.write('{ "layout": "%s", "steps": [ { "menu": 1 } ] }' % layout)
    return path


def scripts_ran(log):
    """The scripts the run's script engine ran, as --show prints them."""
    runs = []
    for line in log.splitlines():
        if line.startswith("script runs ("):
            runs.append([])
        elif runs and line.startswith("  "):
            runs[-1].append(line[2:])
    return ["\n".join(run) for run in runs]


def two_runs(work):
    """A held after writing its script while B runs whole: (A's status and log, B's, the scratch
    file as B left it); None when A was not held that long, even with the longest delay."""
    env = dict(os.environ)
    # LeakSanitizer cannot work under ptrace: a sanitized qxhost held by strace checks no leaks.
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    for delay in (2, 5, 15, 40):
        case = os.path.realpath(os.path.join(work, "held-%d" % delay))
        shared = os.path.join(case, "out")
        os.makedirs(shared)
        a_run, b_run = scenario(case, "a", "Say hello"), scenario(case, "b", "Say goodbye")
        scratch = os.path.join(shared, "scratch")
        lock = os.path.join(scratch, LOCK)
        a = subprocess.Popen(["strace", "-f", "-qq", "-o", os.path.join(case, "trace"), "-P", lock,
                              "-e", "trace=unlink,unlinkat", "-e",
                              "inject=unlink,unlinkat:delay_exit=%d" % (delay * 1000000),
                              qxhost, "--show", "run", a_run, "--out", shared],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
        # A's script in place and its lock gone: A is held in the removal's delay.
        deadline = time.monotonic() + 120
        while a.poll() is None and time.monotonic() < deadline and not (
                os.path.exists(os.path.join(scratch, SCRATCH_FILE)) and not os.path.exists(lock)):
            time.sleep(0.01)
        b = subprocess.run([qxhost, "--show", "run", b_run, "--out", shared],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120)
        held = a.poll() is None
        with open(os.path.join(scratch, SCRATCH_FILE), encoding="utf-8", errors="replace") as left:
            written = left.read()
        a_log = a.communicate(timeout=180)[0]
        if held:
            return (a.returncode, a_log), (b.returncode, b.stdout), written
    return None


def main():
    if shutil.which("strace") is None:
        print("FAILED: strace is not installed (Scripts/setup.sh installs it)")
        return 1
    with tempfile.TemporaryDirectory(prefix="test-run-sessions.") as work:
        ran = two_runs(work)
    if ran is None:
        print("FAILED: A's test run ended before B's had run, with every delay")
        return 1
    problems = []
    written = ran[2]
    if GOODBYE not in written:
        problems.append("B did not write the shared scratch file while A was held: the runs never met")
    for (status, log), name, own, other in ((ran[0], "A", HELLO, GOODBYE), (ran[1], "B", GOODBYE, HELLO)):
        scripts = scripts_ran(log)
        if status != 0:
            problems.append("%s ended with status %d" % (name, status))
        if len(scripts) != 1:
            problems.append("%s's script engine ran %d scripts, not 1" % (name, len(scripts)))
        elif own not in scripts[0] or other in scripts[0]:
            problems.append("%s showed another dialog than its own" % name)
        if problems:
            print("%s's run:\n%s" % (name, log))
    for problem in problems:
        print("FAILED: " + problem)
    if problems:
        return 1
    print("two test runs at once each showed their own dialog")
    return 0


if __name__ == "__main__":
    sys.exit(main())
