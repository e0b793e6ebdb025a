#!/usr/bin/env bash
# The code export of `qxhost reference code`: OUT is the root of a source tree.
# A database without problems writes the six engine files, the Python binding
# and its help module, checked by g++ against the engine prelude, by the
# preprocessor and our resource grammar, by py_compile and pyflakes. The sample
# database reports problems: the engine files then hold only the error line
# (status 1) while its Python files pass their checks. A read-only OUT holding
# older engine files exits 1, names the folder and changes nothing. Subfolders the
# user may not enter beside the files hide none of them from the listing.
# usage: reference-code.sh QXHOST REZ_GRAMMAR SOURCE_DIR
set -u
qxhost=$1 rez=$2 source=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/reference-code.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
# Every folder and file with its bytes' sum.
snapshot() { (cd "$1" && { find . -type d; find . -type f -exec sha1sum {} +; } | sort); }
export_tree="$source/Tests/FunctionReference/Export"
engine=(Source/CoreKestrin/Source/Pascal.Execute.Defs.h Source/CoreKestrin/Source/Pascal.ProcCalls.Defs.h
        Source/CoreKestrin/Source/Pascal.ProcCallsInit.Defs.cpp Source/CoreKestrin/Source/Pascal.ProcCallsSwitch.Defs.cpp
        Source/Core/MacResources/PascalStrings.r Source/Core/MacResources/PascalIndex.r)
python=(Source/CoreKestrin/Source/Python.ProcCalls.cpp Source/SDKLib/Include/kx.py)
tree() { mkdir -p "$1"/Source/CoreKestrin/Source "$1"/Source/Core/MacResources "$1"/Source/SDKLib/Include; }
skip_tools=${QX_SKIP_TOOL_CHECKS:-}

# The Python files: py_compile and pyflakes on kx.py, g++ on the binding
# against Python.h, the preludes and the engine headers given in $2.
check_python() {
  local out=$1 headers=$2 name=$3
  [ -n "$skip_tools" ] && return 0
  PYTHONPYCACHEPREFIX="$work/pycache" python3 -m py_compile "$out/Source/SDKLib/Include/kx.py" \
    || fail "$name: kx.py does not compile"
  /usr/bin/python3 -m pyflakes "$out/Source/SDKLib/Include/kx.py" || fail "$name: pyflakes refuses kx.py"
  # Beside the engine headers it is checked with: its includes look there first.
  [ "$headers" = "$out/Source/CoreKestrin/Source" ] || cp "$out/Source/CoreKestrin/Source/Python.ProcCalls.cpp" "$headers/"
  g++ -std=c++20 -fsyntax-only -Wall -Werror -Wno-unused-variable -Wno-unused-but-set-variable \
    $(python3-config --includes) -I"$headers" -I"$export_tree/PythonPrelude" -I"$export_tree/EnginePrelude" \
    -I"$source/Platform" "$headers/Python.ProcCalls.cpp" \
    || fail "$name: Python.ProcCalls.cpp does not compile"
}

# A database without problems: every file written and checked.
db="$work/clean" out="$work/out-clean"
# Its files without the lock file a run opening it in place holds there while it reads.
mkdir "$db" && cp -r "$source/Tests/Runner/reference-clean"/* "$db" && tree "$out"
before=$(snapshot "$db")
"$qxhost" reference code "$db/Kestrin Reference.xml" "$out" >"$work/log" 2>&1 \
  || { cat "$work/log"; fail "the clean database did not export"; }
for file in "${engine[@]}" "${python[@]}"; do
  grep -qF "wrote $out/$file" "$work/log" || { cat "$work/log"; fail "$file is not listed as written"; }
done
[ "$(snapshot "$db")" = "$before" ] || fail "clean: the database folder changed"
[ -e "$out/App" ] && fail "the application folder was created"
for file in "${engine[@]:4:2}"; do
  "$rez" 0 1 "$out/$file" || fail "$file breaks the resource grammar"
done
if [ -z "$skip_tools" ]; then
  src="$out/Source/CoreKestrin/Source"
  printf '%s\n' '#include "EnginePrelude.h"' '#include "Pascal.Execute.Defs.h"' '#include "Pascal.ProcCalls.Defs.h"' \
    '#include "Pascal.ProcCallsInit.Defs.cpp"' 'void Dispatch(short procID)' '{' \
    '#include "Pascal.ProcCallsSwitch.Defs.cpp"' '}' 'void Load() { LoadSymbols(); }' >"$work/check.cpp"
  g++ -std=c++20 -fsyntax-only -Wall -Werror -I"$src" -I"$export_tree/EnginePrelude" -I"$source/Platform" \
    "$work/check.cpp" || fail "the engine sources do not compile"
  for file in "${engine[@]:4:2}"; do
    cpp -P "$out/$file" >/dev/null || fail "$file does not pass the preprocessor"
  done
  printf '%s\n' '#pragma once' '#include "Pascal.Execute.Defs.h"' >"$src/Parser.Execute.h"
  check_python "$out" "$src" clean
  rm "$src/Parser.Execute.h"
fi

# The sample database: its problems leave the error line in the engine files.
db="$work/sample" out="$work/out-sample"
mkdir "$db" && cp -r "$source/Examples/Reference"/* "$db" && tree "$out"
before=$(snapshot "$db")
"$qxhost" reference code "$db/Kestrin Reference.xml" "$out" >"$work/log" 2>&1
status=$?
[ $status -eq 1 ] || { cat "$work/log"; fail "sample: status $status, not 1"; }
grep -qF "left the error line in" "$work/log" || { cat "$work/log"; fail "sample: the error line is not named"; }
golden="$export_tree/golden/Sample/messages.txt.golden"
sed -n 's/^  \(\(ERROR\|WARNING\) .*\)$/\1/p' "$work/log" | head -n "$(wc -l <"$golden")" | cmp - "$golden" \
  || fail "sample: the messages differ from the golden ones"
for file in "${engine[@]}"; do
  [ "$(cat "$out/$file")" = "<ERROR> Address all errors or warnings and then export the code files!" ] \
    || fail "sample: $file does not hold the error line alone"
done
[ "$(snapshot "$db")" = "$before" ] || fail "sample: the database folder changed"
headers="$work/sample-headers"
mkdir "$headers"
cp "$export_tree/golden/Sample/Pascal.Execute.Defs.h.golden" "$headers/Pascal.Execute.Defs.h"
cp "$export_tree/golden/Sample/Pascal.ProcCalls.Defs.h.golden" "$headers/Pascal.ProcCalls.Defs.h"
printf '%s\n' '#pragma once' '#include "Pascal.Execute.Defs.h"' >"$headers/Parser.Execute.h"
check_python "$out" "$headers" sample

# Each folder holding a subfolder its user may not enter (root is kept out by dropping the
# capabilities that let it in): every file the export wrote is still listed.
db="$work/clean" out="$work/out-unreadable"
tree "$out"
for folder in Source/CoreKestrin/Source Source/Core/MacResources Source/SDKLib/Include; do
  mkdir "$out/$folder/locked" && chmod 000 "$out/$folder/locked"
done
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --bounding-set=-dac_override,-dac_read_search --)
"${as_user[@]}" "$qxhost" reference code "$db/Kestrin Reference.xml" "$out" >"$work/log" 2>&1 \
  || { cat "$work/log"; fail "unreadable subfolders: the clean database did not export"; }
for file in "${engine[@]}" "${python[@]}"; do
  grep -qF "wrote $out/$file" "$work/log" || { cat "$work/log"; fail "unreadable subfolders: $file is not listed"; }
done
chmod -R u+rwx "$out"

# A read-only tree holding older engine files: nothing changes.
db="$work/clean" out="$work/out-read-only"
tree "$out"
for file in "${engine[@]}"; do echo "older" >"$out/$file"; done
chmod -R a-w "$out"
before=$(snapshot "$out")
"$qxhost" reference code "$db/Kestrin Reference.xml" "$out" >"$work/log" 2>&1
status=$?
[ $status -eq 1 ] || { cat "$work/log"; fail "read-only: status $status, not 1"; }
grep -qF "$out/Source/CoreKestrin/Source/Pascal.Execute.Defs.h" "$work/log" \
  || { cat "$work/log"; fail "read-only: the file is not named"; }
[ "$(snapshot "$out")" = "$before" ] || fail "read-only: OUT changed"
echo "reference code checks passed"
