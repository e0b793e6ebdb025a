#!/usr/bin/env bash
# The whole `qxhost layout IN OUT` (import onto a new drawing, then export)
# beside its peer, a bare libxml2 parse and write of the same file
# (build/bin/xml-roundtrip), at several sizes in one run.
# usage: layout-vs-libxml2.sh QXHOST PEER [SIZES...]   (sizes default to 100 1000 10000)
# Per size: REPEAT rounds (5 by default), the two programs in turn, the first
# of each round alternating; medians are shown. MEASURE=cpu (the default)
# times user+system CPU seconds; MEASURE=callgrind counts instructions, which
# the machine's load does not move. Peak RSS comes from the CPU runs' /usr/bin/time.
# Columns per control: ours, the peer's, the ratio, peak KiB per control above
# the smallest size's, and the growth exponent from the size before (1 is linear).
set -euo pipefail
qxhost=$1 peer=$2
shift 2
sizes=("${@:-100 1000 10000}")
read -r -a sizes <<<"${sizes[*]}"
measure=${MEASURE:-cpu}
repeat=${REPEAT:-5}
work=$(mktemp -d "${TMPDIR:-/tmp}/layout-vs-libxml2.XXXXXX")
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/bench-common.sh"

# One run: prints "COST PEAK_KIB"; a failed run, or one that wrote nothing, stops the script.
run() {
  local out=$1
  shift
  rm -f "$out"
  if [ "$measure" = callgrind ]; then
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$@" >"$work/log" 2>&1 ||
      { cat "$work/log" >&2; echo "failed: $*" >&2; exit 1; }
    [ -s "$out" ] || { echo "wrote nothing: $*" >&2; exit 1; }
    echo "$(grep -m1 '^summary:' "$work/cg.out" | awk '{print $2}') 0"
  else
    /usr/bin/time -f '%U %S %M' -o "$work/time" "$@" >"$work/log" 2>&1 ||
      { cat "$work/log" >&2; echo "failed: $*" >&2; exit 1; }
    [ -s "$out" ] || { echo "wrote nothing: $*" >&2; exit 1; }
    awk '{printf "%.4f %d\n", $1 + $2, $3}' "$work/time"
  fi
}

# Under set -e a failed run in a command substitution stops the script.
ours() {
  local result
  result=$(run "$work/out-q.xml" "$qxhost" layout "$work/layout-$n.xml" "$work/out-q.xml")
  read -r c m <<<"$result"
  qs+=("$c") qm+=("$m")
}
theirs() {
  local result
  result=$(run "$work/out-p.xml" "$peer" "$work/layout-$n.xml" "$work/out-p.xml")
  read -r c m <<<"$result"
  ps+=("$c") pm+=("$m")
}


unit=$([ "$measure" = callgrind ] && echo "instr" || echo "us")
scale=$([ "$measure" = callgrind ] && echo 1 || echo 1000000)
printf '%8s %16s %16s %7s %14s %14s\n' controls "qxhost $unit/ctl" "libxml2 $unit/ctl" ratio \
  "qxhost KiB/ctl" "libxml2 KiB/ctl"
previous_n="" previous_q="" previous_p="" first_n="" first_qm="" first_pm=""
for n in "${sizes[@]}"; do
  layout "$n" >"$work/layout-$n.xml"
  qs=() ps=() qm=() pm=()
  for ((r = 0; r < repeat; r++)); do
    if ((r % 2 == 0)); then
      ours
      theirs
    else
      theirs
      ours
    fi
  done
  q=$(median "${qs[@]}") p=$(median "${ps[@]}")
  qmem=$(median "${qm[@]}") pmem=$(median "${pm[@]}")
  [ -n "$first_n" ] || { first_n=$n first_qm=$qmem first_pm=$pmem; }
  per() { echo "$1 * $scale / $n" | bc -l; }
  # Memory per control: the growth of the peak above the smallest size's.
  kib() { [ "$n" = "$first_n" ] && echo 0 || echo "($1 - $2) / ($n - $first_n)" | bc -l; }
  printf '%8d %16.1f %16.1f %7.2f %14.2f %14.2f' "$n" "$(per "$q")" "$(per "$p")" "$(echo "$q / $p" | bc -l)" \
    "$(kib "$qmem" "$first_qm")" "$(kib "$pmem" "$first_pm")"
  if [ -n "$previous_n" ]; then
    printf '   growth qxhost %.2f, libxml2 %.2f' "$(echo "l($q / $previous_q) / l($n / $previous_n)" | bc -l)" \
      "$(echo "l($p / $previous_p) / l($n / $previous_n)" | bc -l)"
  fi
  printf '\n'
  previous_n=$n previous_q=$q previous_p=$p
done
