#!/usr/bin/env bash
# Hostile reference databases through every kind of `qxhost reference`: each
# run either exits 0 with output its real tool accepts (g++ and the resource
# grammar for the engine sources, g++, py_compile and pyflakes for the Python
# binding, tidy for the pages, xmllint for the wiki file, the DEF grammar) or
# exits 1 naming the reason, and then writes nothing. Never 0 with broken or
# missing output.
# usage: reference-hostile.sh QXHOST DEF_GRAMMAR REZ_GRAMMAR SOURCE_DIR
set -u
qxhost=$1 grammar=$2 rez=$3 source=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/reference-hostile.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
snapshot() { (cd "$1" && { find . -type d; find . -type f -exec sha1sum {} +; } | sort); }
export_tree="$source/Tests/FunctionReference/Export"
clean="$source/Tests/Runner/reference-clean/Kestrin Reference.xml"

# The output of one kind, each file by its tool.
check_code() {
  local out=$1 src=$1/Source/CoreKestrin/Source
  for file in PascalStrings.r PascalIndex.r; do
    "$rez" 0 1 "$out/Source/Core/MacResources/$file" || return 1
  done
  printf '%s\n' '#include "EnginePrelude.h"' '#include "Pascal.Execute.Defs.h"' '#include "Pascal.ProcCalls.Defs.h"' \
    '#include "Pascal.ProcCallsInit.Defs.cpp"' 'void Dispatch(short procID)' '{' \
    '#include "Pascal.ProcCallsSwitch.Defs.cpp"' '}' 'void Load() { LoadSymbols(); }' >"$src/check.cpp"
  printf '%s\n' '#pragma once' '#include "Pascal.Execute.Defs.h"' >"$src/Parser.Execute.h"
  g++ -std=c++20 -fsyntax-only -Wall -Werror -I"$src" -I"$export_tree/EnginePrelude" -I"$source/Platform" \
    "$src/check.cpp" || return 1
  g++ -std=c++20 -fsyntax-only -Wall -Werror -Wno-unused-variable -Wno-unused-but-set-variable \
    $(python3-config --includes) -I"$src" -I"$export_tree/PythonPrelude" -I"$export_tree/EnginePrelude" \
    -I"$source/Platform" "$src/Python.ProcCalls.cpp" || return 1
  PYTHONPYCACHEPREFIX="$work/pycache" python3 -m py_compile "$out/Source/SDKLib/Include/kx.py" || return 1
  /usr/bin/python3 -m pyflakes "$out/Source/SDKLib/Include/kx.py" || return 1
  # Each Python name calls one routine, the same in the binding, kx.py and the engine's help.
  python3 "$source/Tests/Runner/python_names_agree.py" "$out"
}
check_html() {
  # tidy's status 2 is an error; warnings are the baseline's business.
  tidy -q -e "$1"/Pages/*.html >/dev/null 2>&1
  [ $? -lt 2 ] && ! grep -l '\[\[note:' "$1"/Pages/*.html
}
check_wiki() { xmllint --noout "$1/kx.wiki.xml" && ! grep -F '[[note:' "$1/kx.wiki.xml"; }
check_def() { "$grammar" "$1/StandardMethodDefs.def" && ! grep -F '[[note:' "$1/StandardMethodDefs.def"; }

# case | code | html | wiki | def: "ok", or the reason a refusal (status 1) names
cases=$(cat <<'CASES'
no-category|Empty category: PROCEDURE - CreateLine|Empty category: PROCEDURE - CreateLine|Empty category: PROCEDURE - CreateLine|Empty category: PROCEDURE - CreateLine
break-in-name|the name of parameter 1 holds a line break|the name of parameter 1 holds a line break|the name of parameter 1 holds a line break|the name of parameter 1 holds a line break
break-in-return-type|LineLength: the return type holds a line break|LineLength: the return type holds a line break|LineLength: the return type holds a line break|LineLength: the return type holds a line break
colliding-names|ok|ok|ok|ok
keyword-name|ok|ok|ok|ok
keyword-param|CreateLine: the name of parameter 3, "end", is a word of the Kestrin language|CreateLine: the name of parameter 3, "end", is a word of the Kestrin language|CreateLine: the name of parameter 3, "end", is a word of the Kestrin language|CreateLine: the name of parameter 3, "end", is a word of the Kestrin language
empty-param|CreateLine: parameter 3 has no name|CreateLine: parameter 3 has no name|CreateLine: parameter 3 has no name|CreateLine: parameter 3 has no name
repeated-param|CreateLine: parameters 1 and 3 have one name, "X1"|CreateLine: parameters 1 and 3 have one name, "X1"|CreateLine: parameters 1 and 3 have one name, "X1"|CreateLine: parameters 1 and 3 have one name, "X1"
python-word-params|ok|ok|ok|ok
twin-entries|Twin (entry 6) and Twin (entry 7) have one name|Twin (entry 6) and Twin (entry 7) have one name|Twin (entry 6) and Twin (entry 7) have one name|Twin (entry 6) and Twin (entry 7) have one name
cleaned-twins|DupName (entry 6) and DupName (entry 7) have one name|DupName (entry 6) and DupName (entry 7) have one name|DupName (entry 6) and DupName (entry 7) have one name|DupName (entry 6) and DupName (entry 7) have one name
end-entry|End (entry 6): the name is a word of the Kestrin language|End (entry 6): the name is a word of the Kestrin language|End (entry 6): the name is a word of the Kestrin language|End (entry 6): the name is a word of the Kestrin language
begin-entry|Begin (entry 6): the name is a word of the Kestrin language|Begin (entry 6): the name is a word of the Kestrin language|Begin (entry 6): the name is a word of the Kestrin language|Begin (entry 6): the name is a word of the Kestrin language
nameless-entry|Entry 6 has no name|Entry 6 has no name|Entry 6 has no name|Entry 6 has no name
none-pair|ok|ok|ok|ok
none-trio|ok|ok|ok|ok
fixed-names|ok|ok|ok|ok
wide-description|(LineLength) -- Short description too long by 145 bytes|ok|ok|ok
note-in-note|ok|ok|ok|ok
note-cycle|note "Outer" links back to itself|ok|ok|ok
long-category|ok|the name is longer than the file system allows (255 bytes)), the page of the category "CCC|ok|ok
many-categories|ok|ok|ok|ok
CASES
)
# One case, every kind; its own logs, so that the cases run side by side.
run_case() {
  local name=$1 code=$2 html=$3 wiki=$4 def=$5 db="$work/$1" kind expected out before status
  mkdir "$db" && python3 "$source/Tests/Runner/hostile_reference.py" "$clean" "$name" "$db/Kestrin Reference.xml" \
    || fail "$name: the database was not made"
  for kind in code html wiki def; do
    expected=${!kind} out="$work/$name-$kind" log="$work/$name-$kind.log"
    mkdir "$out"
    [ $kind = code ] && mkdir -p "$out"/Source/CoreKestrin/Source "$out"/Source/Core/MacResources "$out"/Source/SDKLib/Include
    before=$(snapshot "$out")
    timeout 300 "$qxhost" reference $kind "$db/Kestrin Reference.xml" "$out" >"$log" 2>&1
    status=$?
    if [ "$expected" = ok ]; then
      [ $status -eq 0 ] || { cat "$log"; fail "$name $kind: status $status, not 0"; }
      check_$kind "$out" >"$log.check" 2>&1 || { cat "$log.check"; fail "$name $kind: the output is refused by its tool"; }
    else
      [ $status -eq 1 ] || { cat "$log"; fail "$name $kind: status $status, not 1"; }
      grep -qF -- "$expected" "$log" || { cat "$log"; fail "$name $kind: does not say $expected"; }
      # Refused before writing, or (the engine sources' own rule) only the error line.
      if [ $kind != code ] || ! grep -qF "left the error line in" "$log"; then
        [ "$(snapshot "$out")" = "$before" ] || fail "$name $kind: a refused export wrote"
      fi
    fi
  done
  echo "$name passed"
}
pids=()
while IFS='|' read -r name code html wiki def; do
  run_case "$name" "$code" "$html" "$wiki" "$def" >"$work/$name.out" 2>&1 &
  pids+=($!)
  # Four cases at a time at most: the machine is shared.
  [ ${#pids[@]} -ge 4 ] && { wait "${pids[0]}"; pids=("${pids[@]:1}"); }
done <<<"$cases"
wait
while IFS='|' read -r name rest; do
  grep -qx "$name passed" "$work/$name.out" || { cat "$work/$name.out"; fail "$name did not pass"; }
done <<<"$cases"

# A page the file system cannot name is told once, precisely: no vaguer line after it.
! grep -qF "a file could not be opened" "$work/long-category-html.log" \
  || fail "long-category html: a second, vaguer line follows the reason"

# What the names become: a wrapper named like a Python keyword keeps its C++
# name; its row in the method table and the help module's function take the
# keyword's suffix; a note inside a note is expanded where the markup stands.
binding="$work/keyword-name-code/Source/CoreKestrin/Source/Python.ProcCalls.cpp"
grep -qF 'static PyObject* kx_None(PyObject* self' "$binding" && grep -qF '{"None_",  kx_None,' "$binding" \
  || fail "keyword-name: the wrapper is not kx_None, called None_"
grep -q '^def None_(' "$work/keyword-name-code/Source/SDKLib/Include/kx.py" || fail "keyword-name: kx.py has no None_"
# A routine whose own name Python takes keeps it; one renamed for Python (a
# keyword, a name of the engine's own rows) takes a name no routine has, the
# same in every file that shows the call.
renamed() {
  local name=$1 db="$work/$1/Kestrin Reference.xml" out="$work/$1-python"
  mkdir -p "$out/scratch"
  "$qxhost" reference python "$db" "$out" >"$out.log" 2>&1 || { cat "$out.log"; fail "$name python: not written"; }
  python3 "$source/Tests/Runner/python_names_agree.py" "$work/$name-code" --pages "$work/$name-html/Pages" \
    --wiki "$work/$name-wiki/kx.wiki.xml" --signatures "$out/scratch/python.out" || fail "$name: the names disagree"
  local row
  for row in "${@:2}"; do
    grep -qF "$row" "$work/$name-code/Source/CoreKestrin/Source/Python.ProcCalls.cpp" || fail "$name: no row $row"
  done
}
renamed none-pair '{"None__2",  kx_None,' '{"None_",  kx_None_,'
renamed none-trio '{"None__3",  kx_None,' '{"None_",  kx_None_,' '{"None__2",  kx_None__2,'
renamed fixed-names '{"Concat_2",  kx_Concat_2,' '{"Poly_2",  kx_Poly_2,' '{"Concat", kx_Concat,'
grep -q '^def GetPtL3D(' "$work/fixed-names-code/Source/SDKLib/Include/kx.py" \
  || fail "fixed-names: the engine's own GetPtL3D is not documented under its name"
# Parameters named like Python's words: Kestrin takes them as they are, the
# help module's arguments take the suffix.
grep -qx '@(lambda, None, def : INTEGER)' "$work/python-word-params-def/StandardMethodDefs.def" \
  || fail "python-word-params: the signature is not as named"
grep -q '^'$'\t\t''lambda_, ' "$work/python-word-params-code/Source/SDKLib/Include/kx.py" \
  || fail "python-word-params: kx.py has no lambda_"
grep -qF 'Outer text, then Inner text.' "$work/note-in-note-def/StandardMethodDefs.def" \
  || fail "note-in-note: the inner note is not expanded"

# The code export needs every folder of the tree it writes: without the SDK's
# it is refused, naming the folder, and a stale binding stays untouched.
db="$work/colliding-names" out="$work/no-sdk"
mkdir -p "$out"/Source/CoreKestrin/Source "$out"/Source/Core/MacResources
echo stale >"$out/Source/CoreKestrin/Source/Python.ProcCalls.cpp"
before=$(snapshot "$out")
"$qxhost" reference code "$db/Kestrin Reference.xml" "$out" >"$work/log" 2>&1
status=$?
[ $status -eq 1 ] || { cat "$work/log"; fail "no-sdk: status $status, not 1"; }
grep -qF "Source/SDKLib/Include" "$work/log" || { cat "$work/log"; fail "no-sdk: the folder is not named"; }
[ "$(snapshot "$out")" = "$before" ] || fail "no-sdk: OUT changed"

# An OUT inside the database's folder, which the command keeps read only: the
# reason is said, nothing is written.
db="$work/colliding-names" out="$work/colliding-names/Help"
mkdir "$out"
"$qxhost" reference html "$db/Kestrin Reference.xml" "$out" >"$work/log" 2>&1
status=$?
[ $status -eq 1 ] && grep -qF "lies inside the database's folder" "$work/log" \
  || { cat "$work/log"; fail "out-in-database: status $status or no reason"; }
[ -z "$(ls "$out")" ] || fail "out-in-database: OUT changed"
echo "reference hostile checks passed"
