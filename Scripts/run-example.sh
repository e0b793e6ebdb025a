#!/usr/bin/env bash
# Set-up, build, then the example scenario: the stand-in host loads the module,
# places six controls with the dialog builder's tools, relates them by dragging
# their handles, sets a control's help text in its settings dialog and the
# dialog's title in the layout properties, arranges,
# regenerates and test-runs the layout and exports it into example-out/: Kestrin
# (dialog.kx), Python (dialog.py) with their texts in dialog.r, C++ (dialog.cpp,
# dialog.h) and the layout XML (layout.xml). Then the function reference's HTML
# export of the sample database into a copy of its help folder,
# example-out/reference-help/, whose Pages/ gets the reference's pages.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only the runner and the module (with the libraries they link) are built; Scripts/test.sh builds the rest.
TARGETS="qxhost QXDevTools" bash Scripts/setup.sh
out=${EXAMPLE_OUT:-example-out}
"${BUILD_DIR:-build}/bin/qxhost" run Examples/dialog-scenario.json --out "$out"
ls "$out"
rm -rf "$out/reference-help" && cp -r Examples/Reference/Help "$out/reference-help"
"${BUILD_DIR:-build}/bin/qxhost" reference html "Examples/Reference/Kestrin Reference.xml" "$out/reference-help"
