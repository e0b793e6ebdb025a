#!/usr/bin/env bash
# Set-up, build, then `qxhost extensions`: the stand-in host loads the module,
# lists the extensions it registers, and creates and destroys each one. The
# runner reads no scenario files yet, so there is no example file to run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash Scripts/setup.sh
"${BUILD_DIR:-build}/bin/qxhost" extensions
