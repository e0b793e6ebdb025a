#!/usr/bin/env bash
# Exports a layout through qxhost in every kind and form, then checks what was
# written with the real tools: Kestrin by the stand-in's checker (inside qxhost),
# Python by py_compile and pyflakes, C++ by g++ -fsyntax-only against our headers,
# the legacy resource files by the C preprocessor and our resource grammar, the
# layout exported again by xmllint.
# usage: export-check.sh QXHOST LAYOUT.xml SOURCE_DIR REZ_GRAMMAR [CONTROL...]
#   CONTROL: the name of a control the Kestrin script must create.
set -eu
qxhost=$1 layout=$2 source=$3 rez=$4
shift 4
work=$(mktemp -d "${TMPDIR:-/tmp}/export-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
name=$(basename "${layout%.*}")

for form in self legacy plugin; do
  "$qxhost" export "$layout" kestrin "$work/kx-$form" --form "$form" | tee "$work/kx-$form.log"
  grep -q "checked as Kestrin" "$work/kx-$form.log"
  "$qxhost" export "$layout" python "$work/py-$form" --form "$form" >/dev/null
done
test -f "$work/kx-legacy/$name.r" && test -f "$work/py-legacy/$name.r"
for control in "$@"; do
  grep -q "Create[A-Za-z]*( dialog, [A-Za-z_]*$control," "$work/kx-self/$name.kx" || { echo "no $control created"; exit 1; }
done
grep -q '"lists"' "$work/kx-plugin/$name.kxo"
"$qxhost" export "$layout" cpp "$work/cpp" | tee "$work/cpp.log"
grep -q "wrote $work/cpp/$name.h" "$work/cpp.log"
# The layout's own export keeps every control.
"$qxhost" layout "$layout" "$work/layout.xml" >/dev/null
controls() { grep -c '<Control name="DialogBuilderControl"' "$1" || true; }
[ "$(controls "$work/layout.xml")" = "$(controls "$layout")" ] || { echo "the layout export lost controls"; exit 1; }

# The real tools, each run once over every form. The sanitizer build leaves them
# out (QX_SKIP_TOOL_CHECKS): they would check the same texts again.
if [ -n "${QX_SKIP_TOOL_CHECKS:-}" ]; then echo "export checks passed"; exit 0; fi
pythons=("$work"/py-{self,legacy,plugin}/"$name.py")
PYTHONPYCACHEPREFIX="$work/pycache" python3 -m py_compile "${pythons[@]}"
# Every form, the self-contained one with its texts function included, defines
# every name it calls and leaves none unused.
/usr/bin/python3 -m pyflakes "${pythons[@]}"
g++ -std=c++20 -fsyntax-only -Wall -Werror -I"$work/cpp" -I"$source/Tests/DialogBuilder/Library/QXFCExporter" \
    -I"$source/Source" -I"$source/Platform" "$work/cpp/$name.cpp"
xmllint --noout "$work/layout.xml"
# The resource files through the preprocessor, their includes stubbed, then the grammar.
mkdir -p "$work/rez/Carbon"
touch "$work/rez/Carbon/Carbon.r" "$work/rez/MacTypes.r" "$work/rez/HXRsrc.r"
for lang in kx py; do
  cpp -P -C -nostdinc -I"$work/rez" "$work/$lang-legacy/$name.r" >"$work/rez/$lang.r"
  "$rez" 1 1 "$work/rez/$lang.r"
done
echo "export checks passed"
