#!/usr/bin/env bash
# Exports into a folder another export holds: each kind of `qxhost reference`
# is refused at once (before it composes anything, so before the sample
# database's warnings) with status 1, naming the lock, and writes nothing; a
# second HTML export started while the first composes is refused so too, and
# the folder holds exactly the first's pages.
# usage: reference-lock.sh QXHOST SOURCE_DIR
set -u
qxhost=$1 source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/reference-lock.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
snapshot() { (cd "$1" && { find . -type d; find . -type f ! -name .qxexport.lock -exec sha1sum {} +; } | sort); }
# Composing its pages warns of a figure and a link it cannot find.
sample="$source/Examples/Reference/Kestrin Reference.xml"
lock=.qxexport.lock

# kind | the folder inside OUT holding the export's lock, that of its first file ("." is OUT itself)
kinds='html|/Pages
code|/Source/CoreKestrin/Source
wiki|.
def|.'
while IFS='|' read -r kind held; do
  out="$work/held-$kind" log="$work/held-$kind.log" held=${held#.}
  mkdir -p "$out$held" "$out"/Source/CoreKestrin/Source "$out"/Source/Core/MacResources "$out"/Source/SDKLib/Include
  before=$(snapshot "$out")
  # flock holds the lock file as another export would, for as long as the run lasts.
  flock "$out$held/$lock" "$qxhost" reference $kind "$sample" "$out" >"$log" 2>&1
  status=$?
  [ $status -eq 1 ] || { cat "$log"; fail "$kind: status $status, not 1"; }
  grep -qF "$out$held/$lock" "$log" || { cat "$log"; fail "$kind: the lock is not named"; }
  grep -qF "another export is writing into this folder" "$log" || { cat "$log"; fail "$kind: no reason"; }
  ! grep -qF "WARNING" "$log" || { cat "$log"; fail "$kind: composed before it was refused"; }
  [ "$(snapshot "$out")" = "$before" ] || fail "$kind: the refused export wrote"
done <<<"$kinds"

# A second HTML export started while the first composes its pages (its lock
# taken): the second is refused, and the folder holds exactly the first's pages.
python3 - "$work/large.xml" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n<KestrinReference>\n')
    for i in range(50000):
        f.write("<Item><Name>E%d</Name><Version>1200</Version><Category>Large%d</Category><Type>Procedure</Type>"
                "<Description>Does %d.</Description><ID>%d</ID><IDName>procE%d</IDName>"
                "<Implemented>True</Implemented></Item>\n" % (i, i % 50, i, i + 1, i))
    f.write("</KestrinReference>\n")
PY
mkdir "$work/large" && mv "$work/large.xml" "$work/large/Kestrin Reference.xml"
out="$work/side-by-side"
mkdir "$out"
"$qxhost" reference html "$work/large/Kestrin Reference.xml" "$out" >"$work/first.log" 2>&1 &
first=$!
# The first is held still once it holds its lock, whatever the machine's load,
# and goes on after the second has run.
while :; do
  until [ -e "$out/Pages/$lock" ] || ! kill -0 $first 2>/dev/null; do :; done
  kill -0 $first 2>/dev/null || fail "side by side: the first export ended before it was seen holding its lock"
  kill -STOP $first
  # Stopped between making the lock file and holding it, or after letting it go: on again.
  [ -e "$out/Pages/$lock" ] && ! flock -n "$out/Pages/$lock" true && break
  kill -CONT $first
done
"$qxhost" reference html "$sample" "$out" >"$work/second.log" 2>&1
second=$?
kill -CONT $first
wait $first || { cat "$work/first.log"; fail "side by side: the first export failed"; }
[ $second -eq 1 ] || { cat "$work/second.log"; fail "side by side: the second export's status is $second, not 1"; }
grep -qF "$out/Pages/$lock" "$work/second.log" && ! grep -qF "WARNING" "$work/second.log" \
  || { cat "$work/second.log"; fail "side by side: the lock is not named, or the refused export composed"; }
listed=$(sed -n "s|^wrote $out/Pages/||p" "$work/first.log" | sort)
[ -n "$listed" ] && [ "$(ls -A "$out/Pages" | sort)" = "$listed" ] \
  || fail "side by side: the pages are not exactly the first export's"
echo "reference lock checks passed"
