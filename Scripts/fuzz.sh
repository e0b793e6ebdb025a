#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into ${BUILD_DIR:-build-fuzz} and runs
# each for ${FUZZ_SECONDS:-20} seconds. Installs clang first when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends clang libclang-rt-dev
fi
BUILD_DIR=${BUILD_DIR:-build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-20}
# Tests and benchmarks are left out: only the libraries and the targets are built.
# Warnings are the g++ builds' business; clang only has to build the targets.
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQX_FUZZ=ON -DQX_BENCHMARKS=OFF -DQX_WERROR=OFF "$@" >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --target ImageReaderFuzz XMLReaderFuzz LayoutXMLImportFuzz ReferenceReaderFuzz
for target in ImageReaderFuzz XMLReaderFuzz LayoutXMLImportFuzz ReferenceReaderFuzz; do
  corpus="$BUILD_DIR/corpus/$target"
  mkdir -p "$corpus"
  echo "fuzzing $target for ${SECONDS_EACH}s"
  # New inputs go to the build's corpus; the repository's seeds are read only.
  "$BUILD_DIR/bin/$target" -max_total_time="$SECONDS_EACH" -max_len=65536 -rss_limit_mb=2048 \
    "$corpus" "Fuzz/seeds/$target"
done
