#!/usr/bin/env bash
# Plays the example scenario and checks the layout it writes: well-formed XML
# (xmllint), the six controls, the five relations dragged between them and the
# dialog title set in the layout properties.
set -euo pipefail
qxhost=$1 scenario=$2
out=$(mktemp -d "${TMPDIR:-/tmp}/example-scenario.$$.XXXX")
trap 'rm -rf "$out"' EXIT
"$qxhost" run "$scenario" --out "$out"
xmllint --noout "$out/layout.xml"
controls=$(grep -c '<Parameter Name="__UUID">{' "$out/layout.xml")
relations=$(grep -Ec '<Parameter Name="__(Right|Bottom)UUID">\{' "$out/layout.xml")
[ "$controls" = 6 ] || { echo "expected 6 controls, found $controls"; exit 1; }
[ "$relations" = 5 ] || { echo "expected 5 relations, found $relations"; exit 1; }
grep -q '<Title>Door Settings</Title>' "$out/layout.xml" || { echo "the title was not kept"; exit 1; }
echo "example scenario: 6 controls, 5 relations"
