#!/usr/bin/env bash
# Set-up, build, then the example scenario: the stand-in host loads the module,
# places six controls with the dialog builder's tools, relates them by dragging
# their handles, sets a control's help text in its settings dialog and the
# dialog's title in the layout properties, arranges,
# regenerates and test-runs the layout and exports it into example-out/: Kestrin
# (dialog.kx), Python (dialog.py) with their texts in dialog.r, C++ (dialog.cpp,
# dialog.h) and the layout XML (layout.xml).
set -euo pipefail
cd "$(dirname "$0")/.."
# Only the runner and the module (with the libraries they link) are built; Scripts/test.sh builds the rest.
TARGETS="qxhost QXDevTools" bash Scripts/setup.sh
"${BUILD_DIR:-build}/bin/qxhost" run Examples/dialog-scenario.json --out "${EXAMPLE_OUT:-example-out}"
ls "${EXAMPLE_OUT:-example-out}"
