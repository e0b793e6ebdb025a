#!/usr/bin/env bash
# Builds the libFuzzer targets (Fuzz/) with clang into ${BUILD_DIR:-build-fuzz},
# replays each target's kept corpus (Fuzz/corpus/<target>) in full, then fuzzes
# each for ${FUZZ_SECONDS:-20} seconds and prints how many inputs it ran. The
# targets run side by side, ${JOBS:-$(nproc)} at a time.
#   fuzz.sh [--merge] [TARGET...]
# --merge: after fuzzing, minimises the kept corpus with what the run found
# (libFuzzer's -merge), to commit. A crash leaves its input in
# $BUILD_DIR/crashes/; it belongs in the kept corpus once mended.
# Installs clang first when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends clang libclang-rt-dev
fi
BUILD_DIR=${BUILD_DIR:-build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-20}
merge=0
targets=()
for argument in "$@"; do
  case $argument in
    --merge) merge=1 ;;
    *) targets+=("$argument") ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n 's/^ *"\([A-Za-z]*Fuzz\)|.*/\1/p' Fuzz/CMakeLists.txt)
fi

# Tests and benchmarks are left out: only the libraries and the targets are built.
# Warnings are the g++ builds' business; clang only has to build the targets.
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQX_FUZZ=ON -DQX_BENCHMARKS=OFF -DQX_WERROR=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"

mkdir -p "$BUILD_DIR/crashes"
# libFuzzer's own options: the scenario runner prints every step, so standard output is closed.
options=(-max_len=65536 -rss_limit_mb=2048 -close_fd_mask=1 -artifact_prefix="$BUILD_DIR/crashes/")
# One target: its kept corpus replayed, then fuzzed; its summary line goes to $BUILD_DIR/<target>.summary.
fuzz_one() {
  local target=$1
  local kept="Fuzz/corpus/$target"
  mkdir -p "$kept"
  # Every kept input, once: what once crashed stays mended.
  local inputs
  mapfile -t inputs < <(find "$kept" -type f | sort)
  if [ ${#inputs[@]} -gt 0 ]; then
    echo "replaying $target's ${#inputs[@]} kept inputs"
    "$BUILD_DIR/bin/$target" "${options[@]}" "${inputs[@]}" 2>"$BUILD_DIR/$target-replay.log" ||
      { cat "$BUILD_DIR/$target-replay.log"; echo "fuzz: $target fails on a kept input"; return 1; }
  fi
  local found="$BUILD_DIR/corpus/$target"
  mkdir -p "$found"
  echo "fuzzing $target for ${SECONDS_EACH}s"
  # New inputs go to the build's corpus; the kept one is read only.
  "$BUILD_DIR/bin/$target" "${options[@]}" -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
    "$found" "$kept" 2>"$BUILD_DIR/$target.log" ||
    { tail -60 "$BUILD_DIR/$target.log"; echo "fuzz: $target crashed; the input is in $BUILD_DIR/crashes/"; return 1; }
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$BUILD_DIR/$target.log")
  printf '%-22s %10s inputs in %ss, kept corpus %s files, %s bytes\n' "$target" "${runs:-?}" \
    "$SECONDS_EACH" "${#inputs[@]}" "$(cat "$kept"/* 2>/dev/null | wc -c)" >"$BUILD_DIR/$target.summary"
  if [ "$merge" = 1 ]; then
    rm -rf "$BUILD_DIR/merged/$target" && mkdir -p "$BUILD_DIR/merged/$target"
    "$BUILD_DIR/bin/$target" "${options[@]}" -merge=1 "$BUILD_DIR/merged/$target" "$kept" "$found" \
      2>"$BUILD_DIR/$target-merge.log"
    rm -f "$kept"/* && cp "$BUILD_DIR/merged/$target"/* "$kept"/
    echo "kept corpus of $target minimised to $(ls "$kept" | wc -l) files"
  fi
}

# A few targets at a time; any failure fails the run once the others have ended.
status=0 running=0
for target in "${targets[@]}"; do
  rm -f "$BUILD_DIR/$target.summary"
  fuzz_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "${JOBS:-$(nproc)}" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
for target in "${targets[@]}"; do
  cat "$BUILD_DIR/$target.summary" 2>/dev/null || echo "$target: no summary"
done
exit "$status"
