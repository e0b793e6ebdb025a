#!/usr/bin/env bash
# Plays the example scenario and checks what it writes: against the goldens
# (identifiers and the time stamp masked, as they differ per run) and with the
# real tools: xmllint, the Kestrin checker (inside qxhost), py_compile and
# pyflakes, g++ -fsyntax-only against our headers.
# usage: example-scenario.sh QXHOST SCENARIO SOURCE_DIR   (QX_UPDATE_GOLDEN=1 rewrites the goldens)
set -euo pipefail
qxhost=$1 scenario=$2 source=$3
golden="$source/Tests/Runner/golden/example"
. "$source/Tests/Runner/golden.sh"
out=$(mktemp -d "${TMPDIR:-/tmp}/example-scenario.$$.XXXX")
trap 'rm -rf "$out"' EXIT
"$qxhost" run "$scenario" --out "$out" | tee "$out/run.log"
grep -q "dialog.kx checked as Kestrin" "$out/run.log"
mask() {
  sed -E -e 's/[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}/UUID/g' \
         -e 's/generated [0-9]{4}:[0-9]{2}:[0-9]{2}T[0-9:]{8}/generated TIME/' "$1"
}
for file in layout.xml dialog.kx dialog.py dialog.r dialog.cpp dialog.h; do
  mask "$out/$file" > "$out/$file.masked"
  check_golden "$golden/$file.golden" "$out/$file.masked"
done
controls=$(grep -c '<Parameter Name="__UUID">{' "$out/layout.xml")
relations=$(grep -Ec '<Parameter Name="__(Right|Bottom)UUID">\{' "$out/layout.xml")
[ "$controls" = 6 ] && [ "$relations" = 5 ] || { echo "expected 6 controls and 5 relations"; exit 1; }
# The real tools; the sanitizer build leaves them out (QX_SKIP_TOOL_CHECKS): they
# would check the same texts again.
if [ -n "${QX_SKIP_TOOL_CHECKS:-}" ]; then echo "example scenario checks passed"; exit 0; fi
xmllint --noout "$out/layout.xml"
PYTHONPYCACHEPREFIX="$out/pycache" python3 -m py_compile "$out/dialog.py"
# pyflakes finds nothing: every name is defined (the texts are in the resource file beside it) and used.
/usr/bin/python3 -m pyflakes "$out/dialog.py"
# The resource file through the preprocessor, the host's resource headers stubbed.
mkdir -p "$out/include" && : > "$out/include/MacTypes.r" && : > "$out/include/HXRsrc.r"
cpp -P -I"$out/include" "$out/dialog.r" >/dev/null
g++ -std=c++20 -fsyntax-only -Wall -Werror -I"$out" -I"$source/Tests/DialogBuilder/Library/QXFCExporter" \
    -I"$source/Source" -I"$source/Platform" "$out/dialog.cpp"
echo "example scenario checks passed"
