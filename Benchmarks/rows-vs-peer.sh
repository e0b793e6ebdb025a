#!/usr/bin/env bash
# Two rows of one Google Benchmark program side by side at several sizes:
# instructions per call of each row's function (callgrind, which the machine's
# load does not move) and CPU time per iteration (medians of REPEAT rounds, 5 by
# default, the two rows taking turns to go first), with the ratio and the growth
# exponent of each between sizes (1 is linear).
# usage: rows-vs-peer.sh PROGRAM ROW:FUNCTION PEER_ROW:PEER_FUNCTION SIZE...
# e.g.   rows-vs-peer.sh build/bin/DebugListBench BM_BrowserBuildsEveryRow:OpenFresh \
#            BM_BareWalkOfTheSameCalls:WalkOnce 1000 10000 100000
# FUNCTION is the function one iteration calls once (out of line); a size is the
# row's argument as the program names it (16/1 for two). A failed row stops the
# script. Pin it to cores on a shared machine (taskset -c N bash rows-vs-peer.sh ...).
set -euo pipefail
program=$1 ours=$2 peer=$3
shift 3
repeat=${REPEAT:-5}
work=$(mktemp -d "${TMPDIR:-/tmp}/rows-vs-peer.XXXXXX")
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/bench-common.sh"

# CPU nanoseconds of one iteration of ROW at SIZE.
cpu() { # row size
  "$program" --benchmark_filter="^$1/$2\$" --benchmark_min_time="${MIN_TIME:-0.5}" --benchmark_format=json \
    >"$work/run.json" 2>"$work/log" || { cat "$work/log" >&2; echo "failed: $1/$2" >&2; exit 1; }
  python3 - "$work/run.json" <<'PY'
import json, sys
runs = [r for r in json.load(open(sys.argv[1]))["benchmarks"] if r.get("run_type") == "iteration"]
if len(runs) != 1 or runs[0].get("error_occurred"):
    sys.exit("no successful run: %s" % runs)
scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[runs[0]["time_unit"]]
print(runs[0]["cpu_time"] * scale)
PY
}

# Instructions per call of FUNCTION while ROW runs at SIZE: all that is counted
# lies inside its calls, which the profile counts too.
instructions() { # row function size
  valgrind --tool=callgrind --callgrind-out-file="$work/cg" --compress-strings=no --toggle-collect="*$2*" \
    "$program" --benchmark_filter="^$1/$3\$" --benchmark_min_time="${CALLGRIND_TIME:-2}" >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; echo "failed under callgrind: $1/$3" >&2; exit 1; }
  local calls total
  calls=$(grep -A1 "^cfn=.*$2" "$work/cg" | sed -n 's/^calls=\([0-9]*\).*/\1/p' | awk '{s += $1} END {print s + 0}')
  total=$(sed -n 's/^summary: //p' "$work/cg")
  [ "$calls" -gt 0 ] || { echo "no call of $2 in $1/$3" >&2; exit 1; }
  echo "$total / $calls" | bc -l
}

ratio() { echo "$1 / $2" | bc -l; }
growth() { # value previous size previous_size (sizes as numbers: the first part of 16/1); none between equal sizes
  [ -n "$2" ] && [ "${3%%/*}" != "${4%%/*}" ] && printf '%.2f' "$(echo "l($1 / $2) / l(${3%%/*} / ${4%%/*})" | bc -l)"
  return 0
}

IFS=: read -r row function <<<"$ours"
IFS=: read -r peer_row peer_function <<<"$peer"
printf '%-10s | %12s %12s %6s %13s | %12s %12s %6s %13s\n' size "instr" "peer instr" ratio "growth" \
  "CPU ns" "peer CPU ns" ratio "growth"
previous="" pi="" ppi="" pc="" ppc=""
for size in "$@"; do
  ours_cpu=() peer_cpu=()
  for ((r = 0; r < repeat; r++)); do
    if ((r % 2 == 0)); then
      ours_cpu+=("$(cpu "$row" "$size")") peer_cpu+=("$(cpu "$peer_row" "$size")")
    else
      peer_cpu+=("$(cpu "$peer_row" "$size")") ours_cpu+=("$(cpu "$row" "$size")")
    fi
  done
  c=$(median "${ours_cpu[@]}") p=$(median "${peer_cpu[@]}")
  i=$(instructions "$row" "$function" "$size") q=$(instructions "$peer_row" "$peer_function" "$size")
  ig="" qg="" cg="" pg=""
  if [ -n "$previous" ]; then
    ig=$(growth "$i" "$pi" "$size" "$previous") qg=$(growth "$q" "$ppi" "$size" "$previous")
    cg=$(growth "$c" "$pc" "$size" "$previous") pg=$(growth "$p" "$ppc" "$size" "$previous")
  fi
  printf '%-10s | %12.0f %12.0f %6.2f %13s | %12.0f %12.0f %6.2f %13s\n' "$size" "$i" "$q" "$(ratio "$i" "$q")" \
    "${ig:+$ig / $qg}" "$c" "$p" "$(ratio "$c" "$p")" "${cg:+$cg / $pg}"
  previous=$size pi=$i ppi=$q pc=$c ppc=$p
done
