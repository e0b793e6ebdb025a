#!/usr/bin/env bash
# The whole `qxhost export LAYOUT KIND DIR` (kestrin, python, cpp) beside its peer,
# Qt's uic turning an equivalent form into C++, at several sizes in one run. Per
# control (widget): instructions (callgrind, which machine load does not move),
# CPU time (user + system) and peak memory; each with its ratio to uic and its
# growth exponent between sizes (1 is linear). Memory per control is the growth of
# the peak resident size from the size before, so the fixed start-up cost drops out.
# usage: export-vs-uic.sh QXHOST [SIZES...]   (sizes default to 100 1000 10000)
# Environment: REPEAT rounds per size (5 by default; the tools take turns within a
# round and the medians are shown), KINDS (default "kestrin python cpp"),
# CALLGRIND=0 to leave out the instruction counts, CPU to pin every run to one
# core with taskset (CPU=3). A run that fails, or writes no file, stops the script.
# uic comes from Debian's qtbase5-dev-tools (/usr/lib/qt5/bin/uic).
set -euo pipefail
qxhost=$1
shift
sizes=("${@:-100 1000 10000}")
read -r -a sizes <<<"${sizes[*]}"
read -r -a kinds <<<"${KINDS:-kestrin python cpp}"
# The tool itself, not the chooser that runs it (callgrind would count the chooser).
uic=/usr/lib/qt5/bin/uic
[ -x "$uic" ] || uic=$(command -v uic || true)
[ -n "$uic" ] && [ -x "$uic" ] || { echo "no uic: install Debian's qtbase5-dev-tools" >&2; exit 2; }
repeat=${REPEAT:-5}
pin=()
[ -n "${CPU:-}" ] && pin=(taskset -c "$CPU")
work=$(mktemp -d "${TMPDIR:-/tmp}/export-vs-uic.XXXXXX")
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/bench-common.sh"

# The same n labels in a vertical layout of a dialog.
form() {
  local n=$1
  echo '<?xml version="1.0" encoding="UTF-8"?><ui version="4.0"><class>Bench</class>'
  echo '<widget class="QDialog" name="Bench"><layout class="QVBoxLayout" name="layout">'
  for ((i = 0; i < n; i++)); do
    printf '<item><widget class="QLabel" name="text%d"><property name="text"><string>Text %d</string></property></widget></item>\n' "$i" "$i"
  done
  echo '</layout></widget><resources/><connections/></ui>'
}

# The command line of one tool at size n, writing into a fresh folder.
command_of() { # tool n
  local tool=$1 n=$2
  rm -rf "$work/out-$tool-$n"
  if [ "$tool" = uic ]; then
    mkdir -p "$work/out-$tool-$n"
    echo "$uic $work/form-$n.ui -o $work/out-$tool-$n/form.h"
  else
    echo "$qxhost export $work/layout-$n.xml $tool $work/out-$tool-$n"
  fi
}

# What a successful run leaves: the generated file, not empty.
check_output() { # tool n
  local tool=$1 n=$2 file
  case $tool in
    uic) file=$work/out-$tool-$n/form.h ;;
    kestrin) file=$work/out-$tool-$n/layout-$n.kx ;;
    python) file=$work/out-$tool-$n/layout-$n.py ;;
    cpp) file=$work/out-$tool-$n/layout-$n.cpp ;;
  esac
  [ -s "$file" ] || { echo "failed: $tool at $n wrote no $file" >&2; exit 1; }
}

# CPU seconds (user + system) and peak resident KiB of one run.
measure() { # tool n -> "cpu kib"
  local tool=$1 n=$2 line
  # shellcheck disable=SC2046
  line=$(/usr/bin/time -f '%U %S %M' -o "$work/time" "${pin[@]}" $(command_of "$tool" "$n") >/dev/null 2>&1 &&
    cat "$work/time") || { echo "failed: $(command_of "$tool" "$n")" >&2; exit 1; }
  check_output "$tool" "$n"
  awk '{printf "%.4f %d\n", $1 + $2, $3}' <<<"$line"
}

# Instructions of one run under callgrind.
instructions() { # tool n
  local tool=$1 n=$2
  # shellcheck disable=SC2046
  valgrind --tool=callgrind --callgrind-out-file=/dev/null $(command_of "$tool" "$n") >/dev/null 2>"$work/cg" ||
    { echo "failed under callgrind: $(command_of "$tool" "$n")" >&2; exit 1; }
  check_output "$tool" "$n"
  sed -n 's/.*refs: *//p' "$work/cg" | tr -d ,
}

growth() { # value previous n previous_n -> exponent; empty when a value is 0 (below the clock's step)
  if [ -n "$2" ] && [ "$(echo "$1 > 0 && $2 > 0" | bc -l)" = 1 ]; then
    printf '%.2f' "$(echo "l($1 / $2) / l($3 / $4)" | bc -l)"
  fi
}

tools=("${kinds[@]}" uic)
declare -A prev_i prev_c prev_m
previous_n=""
printf '%-8s %7s | %12s %6s %6s | %10s %6s %6s | %9s\n' tool controls "instr/ctl" "x uic" growth "CPU us/ctl" "x uic" growth "KiB/ctl"
for n in "${sizes[@]}"; do
  layout "$n" >"$work/layout-$n.xml"
  form "$n" >"$work/form-$n.ui"
  declare -A cpus=() mems=() instr=()
  for ((r = 0; r < repeat; r++)); do
    for tool in "${tools[@]}"; do
      read -r c m <<<"$(measure "$tool" "$n")"
      cpus[$tool]+="$c " mems[$tool]+="$m "
    done
  done
  for tool in "${tools[@]}"; do
    [ "${CALLGRIND:-1}" = 0 ] && instr[$tool]=0 || instr[$tool]=$(instructions "$tool" "$n")
    # shellcheck disable=SC2086
    cpus[$tool]=$(median ${cpus[$tool]})
    # shellcheck disable=SC2086
    mems[$tool]=$(median ${mems[$tool]})
  done
  for tool in "${tools[@]}"; do
    i=${instr[$tool]} c=${cpus[$tool]} m=${mems[$tool]}
    ig="" cg="" per_kib="-"
    if [ -n "$previous_n" ]; then
      ig=$(growth "$i" "${prev_i[$tool]}" "$n" "$previous_n")
      cg=$(growth "$c" "${prev_c[$tool]}" "$n" "$previous_n")
      per_kib=$(printf '%.1f' "$(echo "($m - ${prev_m[$tool]}) / ($n - $previous_n)" | bc -l)")
    fi
    printf '%-8s %7d | %12.0f %6.2f %6s | %10.1f %6.2f %6s | %9s\n' "$tool" "$n" "$(echo "$i / $n" | bc -l)" \
      "$(echo "$i / (${instr[uic]} + 0.000001)" | bc -l)" "$ig" "$(echo "$c * 1000000 / $n" | bc -l)" \
      "$(echo "$c / (${cpus[uic]} + 0.000001)" | bc -l)" "$cg" "$per_kib"
    prev_i[$tool]=$i prev_c[$tool]=$c prev_m[$tool]=$m
  done
  previous_n=$n
done
