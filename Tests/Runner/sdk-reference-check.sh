#!/usr/bin/env bash
# The SDK function reference through plugin_main of the module build with every
# command, as the README gives it: the chooser cancelled, a header without
# classes, a header analysed and both exports written (the wiki file checked by
# xmllint, the C# compiled by mcs where it is installed), a header with array
# parameters whose proxy takes arrays, one header with LF, CR LF and CR line
# ends read alike, exports into a folder a killed export left unfinished, and an
# unwritable target told with nothing written.
# usage: sdk-reference-check.sh QXHOST MODULE SOURCE_DIR
set -eu
qxhost=$1 module=$2 source=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/sdk-reference-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
run() { "$qxhost" --module "$module" --folder "$work/root" --script "$1" menu SDKFuntionReferenceMenu 2>&1; }
mkdir -p "$work/root"
cp "$source/Tests/SDKFunctionReference/Fixtures/ISampleInterfaces.h" "$work/root/"

echo '[ { "chooser": "cancel" } ]' >"$work/cancel.json"
run "$work/cancel.json" | tee "$work/cancel.log"
if grep -q 'alert:' "$work/cancel.log"; then echo "a cancelled chooser raised an alert"; exit 1; fi

printf 'class IFoo;\n' >"$work/root/empty.h"
echo '[ { "chooser": { "file": "empty.h" } } ]' >"$work/empty.json"
run "$work/empty.json" | tee "$work/empty.log"
grep -q 'There are no classes defined in the header file.' "$work/empty.log"

cat >"$work/export.json" <<'JSON'
[ { "chooser": { "file": "ISampleInterfaces.h" } },
  { "select": 6, "indexes": [0, 2] },
  { "set-value": 10, "value": 1 },
  { "press": 12 }, { "chooser": { "file": "out/sdk.wiki.xml" } },
  { "press": 14 }, { "chooser": { "file": "out/INamed.cs" } },
  "cancel" ]
JSON
mkdir -p "$work/root/out"
run "$work/export.json" | tee "$work/export.log"
grep -q 'Make sure the export XML contains correct version information' "$work/export.log"
for file in sdk.wiki.xml INamed.cs INamedProxy_Def.cpp INamedProxy.cpp INamedProxy.h; do
  test -f "$work/root/out/$file" || { echo "$file was not written"; exit 1; }
done

# Array parameters take arrays in the proxy.
printf 'class IShape\n{\npublic:\n    virtual long QXCOM_CALLTYPE Corners(WorldPt3 corners[8], char buffer[64]) = 0;\n};\n' \
  >"$work/root/IShape.h"
cat >"$work/arrays.json" <<'JSON'
[ { "chooser": { "file": "IShape.h" } },
  { "press": 14 }, { "chooser": { "file": "out/IShape.cs" } },
  "cancel" ]
JSON
run "$work/arrays.json" | tee "$work/arrays.log"
grep -q 'Corners(WorldPt3\[\] corners, sbyte\[\] buffer)' "$work/root/out/IShape.cs" ||
  { echo "the array parameters are not arrays in IShape.cs"; cat "$work/root/out/IShape.cs"; exit 1; }

# Line ends: the same interface with LF, CR LF and classic Mac CR ends reads as one
# header (the comment on its first line would hide it whole if CR ended no line).
for style in lf crlf cr; do
  printf '%s\n' '// Styled: eight lines.' 'class IStyled' '{' 'public:' \
    '    virtual long QXCOM_CALLTYPE Open(const char* name, bool readOnly) = 0;' \
    '    virtual double QXCOM_CALLTYPE Area(long& count) = 0;' '};' '' >"$work/root/IStyled-$style.h"
done
sed -i 's/$/\r/' "$work/root/IStyled-crlf.h"
tr '\n' '\r' <"$work/root/IStyled-lf.h" >"$work/root/IStyled-cr.h"
for style in lf crlf cr; do
  cat >"$work/styled-$style.json" <<JSON
[ { "chooser": { "file": "IStyled-$style.h" } },
  { "press": 14 }, { "chooser": { "file": "out/IStyled-$style.cs" } },
  "cancel" ]
JSON
  run "$work/styled-$style.json" >"$work/styled-$style.log" 2>&1 ||
    { echo "the header with $style ends was not read"; cat "$work/styled-$style.log"; exit 1; }
done
grep -q 'double	Area(ref int count)' "$work/root/out/IStyled-lf.cs" ||
  { echo "IStyled-lf.cs lacks Area"; cat "$work/root/out/IStyled-lf.cs"; exit 1; }
for style in crlf cr; do
  cmp "$work/root/out/IStyled-lf.cs" "$work/root/out/IStyled-$style.cs" ||
    { echo "the header with $style ends reads otherwise than with LF ends"; exit 1; }
done

# An export interrupted in its folder: a .NET export killed at a move of its commit
# (QXHOST_KILL_AT) leaves its journal and scratch files. The next export into the
# folder, of either kind, finishes that set first and says so, and so does one into
# a copy of the folder, there alone; a journal cut short refuses an export: status 1,
# nothing written or moved.
at=0
for n in $(seq 1 40); do
  rm -rf "$work/killed" && mkdir -p "$work/killed/out" && cp "$work/root/ISampleInterfaces.h" "$work/killed/"
  (QXHOST_KILL_AT=rename:$n "$qxhost" --module "$module" --folder "$work/killed" --script "$work/export.json" \
    menu SDKFuntionReferenceMenu >/dev/null 2>&1; exit $?) 2>/dev/null && break
  if [ -e "$work/killed/out/.qxexport.journal" ]; then at=$n && break; fi
done
[ "$at" != 0 ] || { echo "no kill of the .NET export left its journal"; exit 1; }
# Every file but the lock, which a killed run leaves and the next one lets go.
folder_state() { (cd "$1" && for f in $(ls -A | grep -vx '\.qxexport\.lock'); do echo "$f $(sha1sum <"$f")"; done) }
for export in wiki dotnet; do
  rm -rf "$work/$export" && mkdir -p "$work/$export/out" && cp "$work/root/ISampleInterfaces.h" "$work/$export/"
  (QXHOST_KILL_AT=rename:$at "$qxhost" --module "$module" --folder "$work/$export" --script "$work/export.json" \
    menu SDKFuntionReferenceMenu >/dev/null 2>&1; exit $?) 2>/dev/null || true
  button=12 file=sdk.wiki.xml && [ "$export" = dotnet ] && button=14 file=INamed.cs
  cat >"$work/$export.json" <<JSON
[ { "chooser": { "file": "ISampleInterfaces.h" } },
  { "select": 6, "indexes": [0] },
  { "press": $button }, { "chooser": { "file": "out/$file" } },
  "cancel" ]
JSON
  cp -r "$work/$export" "$work/$export-copy"
  status=0
  "$qxhost" --module "$module" --folder "$work/$export" --script "$work/$export.json" menu SDKFuntionReferenceMenu \
    >"$work/$export.log" 2>&1 || status=$?
  [ "$status" = 0 ] && grep -q "interrupted in this folder, finished first: 4\." "$work/$export.log" ||
    { echo "the $export export did not tell what it finished (status $status)"; cat "$work/$export.log"; exit 1; }
  for left in INamed.cs INamedProxy_Def.cpp INamedProxy.cpp INamedProxy.h $file; do
    test -f "$work/$export/out/$left" || { echo "the $export export left $left out"; exit 1; }
  done
  if ls -A "$work/$export/out" | grep -q '^\.qx'; then echo "the $export export left $(ls -A "$work/$export/out")"; exit 1; fi
  # The copy's journal is finished there, by the names in that folder.
  status=0
  "$qxhost" --module "$module" --folder "$work/$export-copy" --script "$work/$export.json" \
    menu SDKFuntionReferenceMenu >"$work/$export-copy.log" 2>&1 || status=$?
  [ "$status" = 0 ] && grep -q "interrupted in this folder, finished first: 4\." "$work/$export-copy.log" ||
    { echo "the $export export into a copied journal's folder did not finish it (status $status)"
      cat "$work/$export-copy.log"; exit 1; }
  # A journal cut short is followed nowhere: the export is refused and the folder stays as it is.
  printf '#set\tm1\n.qxwrite-s0.INamed.cs\t-\tINamed.cs\n' >"$work/$export-copy/out/.qxexport.journal"
  before=$(folder_state "$work/$export-copy/out")
  status=0
  "$qxhost" --module "$module" --folder "$work/$export-copy" --script "$work/$export.json" \
    menu SDKFuntionReferenceMenu >"$work/$export-copy.log" 2>&1 || status=$?
  [ "$status" = 1 ] && grep -q "left a journal that is not followed" "$work/$export-copy.log" ||
    { echo "the $export export into a folder holding a journal cut short was not refused (status $status)"
      cat "$work/$export-copy.log"; exit 1; }
  [ "$before" = "$(folder_state "$work/$export-copy/out")" ] ||
    { echo "the $export export changed a folder holding a journal cut short"; exit 1; }
done

mkdir -p "$work/root/taken.xml"
cat >"$work/unwritable.json" <<'JSON'
[ { "chooser": { "file": "ISampleInterfaces.h" } },
  { "select": 6, "indexes": [0] },
  { "press": 12 }, { "chooser": { "file": "taken.xml" } },
  "cancel" ]
JSON
run "$work/unwritable.json" | tee "$work/unwritable.log" || true
grep -q 'The file could not be written.' "$work/unwritable.log"
if grep -q 'Make sure the export XML' "$work/unwritable.log"; then echo "a reminder after a failed write"; exit 1; fi

if [ -n "${QX_SKIP_TOOL_CHECKS:-}" ]; then echo "sdk reference checks passed"; exit 0; fi
xmllint --noout "$work/root/out/sdk.wiki.xml"
g++ -std=c++20 -fsyntax-only -x c++ "$work/root/out/INamedProxy.cpp" "$work/root/out/INamedProxy.h"
if command -v mcs >/dev/null; then
  { echo 'public static class QuadrixProxy { public static object doCall(int id, int index, params object[] a) { return null; } }'
    echo 'public class INamedProxy { int fInterfaceID = 0; public int Id() { return fInterfaceID; }'
    cat "$work/root/out/INamed.cs"
    echo '}'; } >"$work/wrapped.cs"
  mcs -target:library -warnaserror+ -out:"$work/proxy.dll" "$work/wrapped.cs"
  { echo 'public static class QuadrixProxy { public static object doCall(int id, int index, params object[] a) { return null; } }'
    echo 'public struct WorldPt3 { }'
    echo 'public class IShapeProxy { int fInterfaceID = 0; public int Id() { return fInterfaceID; }'
    cat "$work/root/out/IShape.cs"
    echo '}'; } >"$work/shape.cs"
  mcs -target:library -warnaserror+ -out:"$work/shape.dll" "$work/shape.cs"
else
  echo "mcs is not installed: the C# is not compiled"
fi
echo "sdk reference checks passed"
