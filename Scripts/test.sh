#!/usr/bin/env bash
# Set-up, build, and the whole test suite. Extra CMake options may follow.
# A test running past ${TEST_TIMEOUT:-600} seconds fails; the ten slowest are listed at the end.
# The bound is against a hang, not a speed check: on a machine whose every core is busy a
# case takes ten times its usual time, and the checks of speed count CPU time instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash Scripts/setup.sh "$@"
BUILD_DIR=${BUILD_DIR:-build}
log="$BUILD_DIR/ctest-output.txt"
status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${JOBS:-$(nproc)}" --timeout "${TEST_TIMEOUT:-600}" \
  | tee "$log" || status=$?
echo "the ten slowest tests:"
# ctest's lines: "  12/345 Test  #67: name ......   Passed    1.23 sec"
sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .* \([0-9.]*\) sec$/\2 \1/p' "$log" | sort -rn |
  awk 'NR <= 10 { printf "  %8.2f s  %s\n", $1, $2 }'
exit "$status"
