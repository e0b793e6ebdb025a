#!/usr/bin/env bash
# Set-up, build, and the main job on the bundled example: the stand-in host loads
# the module and lists the extensions it registers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash Scripts/setup.sh
"${BUILD_DIR:-build}/bin/qxhost" extensions
