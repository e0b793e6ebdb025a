#!/usr/bin/env bash
# The reference generators' writes as a careless or hostile folder meets them,
# through `qxhost reference`: a read-only target, a folder where a file goes, a
# symbolic link at a target, a missing target folder. Each case must end with
# status 1 and a line naming the file (or folder) and the cause, keep every
# target byte for byte as it was (and what a link points to), and leave no
# scratch file of the write behind.
# usage: reference-write-faults.sh QXHOST SOURCE_DIR
set -u
qxhost=$1 source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/reference-write-faults.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
# Every folder, file and link with its bytes' sum or where it leads.
snapshot() {
  (cd "$1" && { find . -type d; find . -type f -exec sha1sum {} +; find . -type l -printf '%p -> %l\n'; } | sort)
}
db="$source/Tests/Runner/reference-clean/Kestrin Reference.xml"

# Each kind's folders (made before the run) and targets (holding older bytes).
folders_code="Source/CoreKestrin/Source Source/Core/MacResources Source/SDKLib/Include"
targets_code="Source/CoreKestrin/Source/Pascal.Execute.Defs.h Source/CoreKestrin/Source/Pascal.ProcCalls.Defs.h
  Source/CoreKestrin/Source/Pascal.ProcCallsInit.Defs.cpp Source/CoreKestrin/Source/Pascal.ProcCallsSwitch.Defs.cpp
  Source/Core/MacResources/PascalStrings.r Source/Core/MacResources/PascalIndex.r
  Source/CoreKestrin/Source/Python.ProcCalls.cpp Source/SDKLib/Include/kx.py"
folders_html="Pages"
targets_html="Pages/KXByName.html Pages/KXByClass.html Pages/ObjectsLines.html"
folders_wiki=""
targets_wiki="kx.wiki.xml"
folders_python="scratch"
targets_python="scratch/python.out"
folders_def=""
targets_def="StandardMethodDefs.def"
echo "victim" >"$work/victim"

# kind | fault | where it is planted | what the line naming it says
cases=$(cat <<'CASES'
code|read-only|Source/Core/MacResources/PascalIndex.r|is read-only
code|folder|Source/CoreKestrin/Source/Python.ProcCalls.cpp|not a regular file
code|link|Source/SDKLib/Include/kx.py|symbolic link
code|missing|Source/Core/MacResources|does not exist
html|read-only|Pages/ObjectsLines.html|read-only
html|folder|Pages/KXByClass.html|not a regular file
html|link|Pages/KXByName.html|symbolic link
html|pages-link|Pages|symbolic link
wiki|read-only|kx.wiki.xml|read-only
wiki|folder|kx.wiki.xml|not a regular file
wiki|link|kx.wiki.xml|symbolic link
python|read-only|scratch/python.out|read-only
python|folder|scratch/python.out|not a regular file
python|link|scratch/python.out|symbolic link
def|read-only|StandardMethodDefs.def|read-only
def|folder|StandardMethodDefs.def|not a regular file
def|link|StandardMethodDefs.def|symbolic link
CASES
)

# One case: its own OUT, its own log, so that the cases run side by side.
run_case() {
  local kind=$1 fault=$2 at=$3 says=$4 out="$work/$1-$2" folders targets item status before
  folders=folders_$kind targets=targets_$kind
  mkdir "$out"
  for item in ${!folders}; do mkdir -p "$out/$item"; done
  for item in ${!targets}; do echo "older $item" >"$out/$item"; done
  case $fault in
    read-only) chmod a-w "$out/$at" ;;
    folder) rm "$out/$at" && mkdir "$out/$at" && echo mine >"$out/$at/inside" ;;
    link) rm "$out/$at" && ln -s "$work/victim" "$out/$at" ;;
    missing) rm -rf "${out:?}/$at" ;;
    # The folder itself leads elsewhere.
    pages-link) mkdir "$work/elsewhere" && rm -rf "${out:?}/$at" && ln -s "$work/elsewhere" "$out/$at" ;;
  esac
  before=$(snapshot "$out")
  timeout 300 "$qxhost" reference "$kind" "$db" "$out" >"$work/$kind-$fault.log" 2>&1
  status=$?
  [ $status -eq 1 ] || { cat "$work/$kind-$fault.log"; fail "$kind $fault: status $status, not 1"; }
  # One line names the place and says the cause.
  grep -F -- "$out/$at" "$work/$kind-$fault.log" | grep -qF -- "$says" \
    || { cat "$work/$kind-$fault.log"; fail "$kind $fault: no line names $out/$at and says \"$says\""; }
  [ "$(snapshot "$out")" = "$before" ] || { diff <(echo "$before") <(snapshot "$out"); fail "$kind $fault: OUT changed"; }
  [ "$(cat "$work/victim")" = victim ] || fail "$kind $fault: written through the link"
  [ -z "$(find "$out" -name '.qxwrite-*')" ] || fail "$kind $fault: a scratch file stayed"
  echo "$kind $fault passed"
}
pids=()
while IFS='|' read -r kind fault at says; do
  run_case "$kind" "$fault" "$at" "$says" >"$work/$kind-$fault.out" 2>&1 &
  pids+=($!)
  # Four cases at a time at most: the machine is shared.
  [ ${#pids[@]} -ge 4 ] && { wait "${pids[0]}"; pids=("${pids[@]:1}"); }
done <<<"$cases"
wait
failed=0
while IFS='|' read -r kind fault rest; do
  grep -qx "$kind $fault passed" "$work/$kind-$fault.out" || { cat "$work/$kind-$fault.out"; failed=1; }
done <<<"$cases"
[ $failed -eq 0 ] || fail "a case did not pass"

# The host's scratch folder is no fault when missing: a host always has one, so
# the signature list goes into one made for it.
mkdir "$work/fresh"
"$qxhost" reference python "$db" "$work/fresh" >"$work/fresh.log" 2>&1 || { cat "$work/fresh.log"; fail "python into a fresh OUT failed"; }
[ -s "$work/fresh/scratch/python.out" ] || fail "python into a fresh OUT wrote no signature list"
echo "reference write fault checks passed"
