#!/usr/bin/env bash
# Exports a layout through qxhost in every kind and form, then checks what was
# written with the real tools: Kestrin by the stand-in's checker (inside qxhost),
# Python by py_compile and pyflakes, C++ by g++ -fsyntax-only against our headers.
# usage: export-check.sh QXHOST LAYOUT.xml SOURCE_DIR
set -eu
qxhost=$1 layout=$2 source=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/export-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
name=$(basename "${layout%.*}")

for form in self legacy plugin; do
  "$qxhost" export "$layout" kestrin "$work/kx-$form" --form "$form" | tee "$work/kx-$form.log"
  grep -q "checked as Kestrin" "$work/kx-$form.log"
  "$qxhost" export "$layout" python "$work/py-$form" --form "$form" >/dev/null
  PYTHONPYCACHEPREFIX="$work/pycache" python3 -m py_compile "$work/py-$form/$name.py"
done
test -f "$work/kx-legacy/$name.r" && test -f "$work/py-legacy/$name.r"
grep -q '"lists"' "$work/kx-plugin/$name.kxo"
# Every name a script with its texts in a plug-in or resource file calls is defined.
for form in legacy plugin; do
  if /usr/bin/python3 -m pyflakes "$work/py-$form/$name.py" | grep "undefined name"; then exit 1; fi
done

"$qxhost" export "$layout" cpp "$work/cpp" | tee "$work/cpp.log"
grep -q "wrote $work/cpp/$name.h" "$work/cpp.log"
g++ -std=c++20 -fsyntax-only -Wall -Werror -I"$work/cpp" -I"$source/Tests/DialogBuilder/Library/QXFCExporter" \
    -I"$source/Source" -I"$source/Platform" "$work/cpp/$name.cpp"
echo "export checks passed"
