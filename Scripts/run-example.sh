#!/usr/bin/env bash
# Set-up, build, then the example scenario: the stand-in host loads the module,
# places six controls with the dialog builder's tools, relates them by dragging
# their handles, sets the dialog's title in the layout properties, arranges and
# regenerates the layout and exports it as XML to example-out/layout.xml.
set -euo pipefail
cd "$(dirname "$0")/.."
bash Scripts/setup.sh
"${BUILD_DIR:-build}/bin/qxhost" run Examples/dialog-scenario.json --out "${EXAMPLE_OUT:-example-out}"
echo "wrote ${EXAMPLE_OUT:-example-out}/layout.xml"
