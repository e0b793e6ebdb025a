#!/usr/bin/env bash
# The runner's writes as a careless or hostile folder meets them: each case must
# end as the comment says, with the old files byte for byte where nothing may be
# written and a message naming the file and the cause.
# usage: write-faults.sh QXHOST LAYOUT.xml
set -u
qxhost=$1 layout=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/write-faults.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
# expect STATUS PATTERN COMMAND...: the exit status, and stderr matching PATTERN.
expect() {
  local status=$1 pattern=$2
  shift 2
  local errors actual
  errors=$("$@" 2>&1 >/dev/null)
  actual=$?
  [ "$actual" -eq "$status" ] || { fail "$* exited $actual, not $status: $errors"; return; }
  grep -Eq -- "$pattern" <<<"$errors" || fail "$*: stderr does not match /$pattern/: $errors"
}

echo "victim" > "$work/victim"

# A link planted where a side file goes: the legacy export refuses to write through it.
mkdir "$work/linked"
ln -s "$work/victim" "$work/linked/layout.r"
expect 1 "linked/layout.r cannot be written: a symbolic link" \
  "$qxhost" export "$layout" kestrin "$work/linked" --form legacy
[ "$(cat "$work/victim")" = victim ] || fail "the export wrote through a link"

# A link planted where the plug-in file goes.
mkdir "$work/plugin"
ln -s "$work/victim" "$work/plugin/layout.kxo"
expect 1 "layout.kxo: a symbolic link on its path leads out" \
  "$qxhost" export "$layout" kestrin "$work/plugin" --form plugin
[ "$(cat "$work/victim")" = victim ] || fail "the plug-in export wrote through a link"

# A script nested far too deep, which the run did not write, is no business of the run's;
# one the checker is given gets a clear error, no crash.
mkdir "$work/nested"
python3 -c "print('PROCEDURE P; BEGIN x := ' + '(' * 50000 + '1' + ')' * 50000 + '; END;')" > "$work/nested/deep.kx"
cat > "$work/scenario.json" <<JSON
{ "layout": "$layout", "steps": [ { "menu": 1 } ] }
JSON
"$qxhost" run "$work/scenario.json" --out "$work/nested" > "$work/nested.log" 2>&1 \
  || fail "a run beside a deeply nested script failed: $(cat "$work/nested.log")"
grep -q "deep.kx" "$work/nested.log" && fail "the run checked a script it did not write"

# The layout is read where it lies: a read-only file of the copy's name in the run's folder stays as it is.
mkdir "$work/readonly" && echo "kept" > "$work/readonly/scenario-start.xml"
chmod 444 "$work/readonly/scenario-start.xml"
"$qxhost" run "$work/scenario.json" --out "$work/readonly" > "$work/readonly.log" 2>&1 \
  || fail "a run beside a read-only file it does not need failed: $(cat "$work/readonly.log")"
[ "$(cat "$work/readonly/scenario-start.xml")" = kept ] || fail "the run changed a file it does not need"
# A layout whose path the host's text cannot carry is copied into the run's folder first: the
# copy in a read-only place names that file and the cause, not the layout.
mkdir "$work/中" && cp "$layout" "$work/中/layout.xml"
cat > "$work/unnameable.json" <<JSON
{ "layout": "$work/中/layout.xml", "steps": [ { "menu": 1 } ] }
JSON
expect 1 "readonly/scenario-start.xml cannot be written: the file is read-only" \
  "$qxhost" run "$work/unnameable.json" --out "$work/readonly"

# An export the host could not write fails the run, naming the file, and keeps its old bytes.
cat > "$work/export.json" <<JSON
{ "layout": "$layout", "steps": [ { "menu": 8, "scripts": [ [ { "chooser": { "file": "kept.xml" } } ] ] } ] }
JSON
mkdir "$work/export" && echo "kept" > "$work/export/kept.xml"
chmod 444 "$work/export/kept.xml"
expect 1 "step 1: .*critical alert: .*cannot be written: .*export/kept.xml" \
  "$qxhost" run "$work/export.json" --out "$work/export"
[ "$(cat "$work/export/kept.xml")" = kept ] || fail "the failed export changed its file"

# A run's private folder is one no one could name beforehand: whatever waits under the
# name a run once took (the temporary folder, the command's name, its process number)
# is not its to remove. exec keeps the process number the shell names.
mkdir "$work/tmp"
for command in "run $work/scenario.json" "layout $layout $work/planted-out.xml"; do
  name=qxhost-${command%% *}
  TMPDIR="$work/tmp" bash -c 'echo planted > "$TMPDIR/'"$name"'-$$"; exec "$0" "$@" >/dev/null' \
    "$qxhost" $command 2>/dev/null || fail "qxhost $command failed beside a planted file"
  planted=$(cat "$work/tmp/$name"-* 2>/dev/null)
  [ "$planted" = planted ] || fail "qxhost ${command%% *} removed a file it did not make"
  rm -f "$work/tmp/$name"-*
done
[ -z "$(ls -A "$work/tmp")" ] || fail "a run left its private folder: $(ls "$work/tmp")"

# A name the file system cannot hold is refused by the chooser, which says so.
long=$(printf 'n%.0s' $(seq 300))
cat > "$work/long.json" <<JSON
{ "layout": "$layout", "steps": [ { "menu": 8, "scripts": [ [ { "chooser": { "file": "$long.xml" } } ] ] } ] }
JSON
mkdir "$work/long"
expect 1 "step 1: .*$long.xml: the name is longer than the file system allows" \
  "$qxhost" run "$work/long.json" --out "$work/long"

# A parameter value too long for a control fails the import, naming the line, the control and the parameter.
python3 - "$layout" "$work/long-value.xml" <<'PY'
import sys
text = open(sys.argv[1], encoding='utf-8').read()
text = text.replace('<Parameter Name="value">World</Parameter>',
                    '<Parameter Name="value">' + 'w' * 70000 + '</Parameter>', 1)
open(sys.argv[2], 'w', encoding='utf-8').write(text)
PY
# The reason first, then the file and the line on a line of their own.
expect 1 "long-value.xml failed: .*long-value.xml \(A parameter value is longer than a control can hold.*\"kNameEdit\", parameter \"value\"$" \
  "$qxhost" layout "$work/long-value.xml" "$work/long-value-out.xml"
expect 1 "^$work/long-value.xml, line 22$" "$qxhost" layout "$work/long-value.xml" "$work/long-value-out.xml"

# qxhost layout replaces OUT only when whole: a link there is refused, its target kept.
ln -s "$work/victim" "$work/out-link.xml"
expect 1 "out-link.xml cannot be written: a symbolic link" "$qxhost" layout "$layout" "$work/out-link.xml"
[ "$(cat "$work/victim")" = victim ] || fail "qxhost layout wrote through a link"

[ "$failures" -eq 0 ] && echo "write fault checks passed"
exit "$failures"
