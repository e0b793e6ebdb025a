#!/usr/bin/env bash
# Set-up, build, and the whole test suite. Extra CMake options may follow.
set -euo pipefail
cd "$(dirname "$0")/.."
bash Scripts/setup.sh "$@"
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "${JOBS:-$(nproc)}"
