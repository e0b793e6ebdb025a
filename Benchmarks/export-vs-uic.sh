#!/usr/bin/env bash
# The whole `qxhost export LAYOUT cpp DIR` beside its peer, Qt's uic turning an
# equivalent form into C++, at several sizes in one run: per control (widget)
# times, the ratio to uic, and the growth exponent between sizes (1 is linear).
# usage: export-vs-uic.sh QXHOST [SIZES...]   (sizes default to 100 1000 10000)
# Each size runs REPEAT times (3 by default), both tools in turn; the medians are shown.
# uic comes from Debian's qtbase5-dev-tools (/usr/lib/qt5/bin/uic).
set -euo pipefail
qxhost=$1
shift
sizes=("${@:-100 1000 10000}")
read -r -a sizes <<<"${sizes[*]}"
uic=$(command -v uic || echo /usr/lib/qt5/bin/uic)
[ -x "$uic" ] || { echo "no uic: install Debian's qtbase5-dev-tools" >&2; exit 2; }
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

seconds() { # command... -> wall seconds of one run; a failed run stops the script
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; return 1; }
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

repeat=${REPEAT:-3}

printf '%8s %14s %14s %8s\n' controls "qxhost us/ctl" "uic us/widget" ratio
previous_n="" previous_q="" previous_u=""
for n in "${sizes[@]}"; do
  layout "$n" >"$work/layout-$n.xml"
  form "$n" >"$work/form-$n.ui"
  qs=() us=()
  for ((r = 0; r < repeat; r++)); do
    qs+=("$(seconds "$qxhost" export "$work/layout-$n.xml" cpp "$work/out-$n")")
    us+=("$(seconds "$uic" "$work/form-$n.ui" -o "$work/form-$n.h")")
  done
  q=$(median "${qs[@]}")
  u=$(median "${us[@]}")
  printf '%8d %14.1f %14.1f %8.1f' "$n" "$(echo "$q * 1000000 / $n" | bc -l)" \
    "$(echo "$u * 1000000 / $n" | bc -l)" "$(echo "$q / $u" | bc -l)"
  if [ -n "$previous_n" ]; then
    # time ~ n^k: k from this size and the one before
    printf '   growth qxhost %.2f, uic %.2f' "$(echo "l($q / $previous_q) / l($n / $previous_n)" | bc -l)" \
      "$(echo "l($u / $previous_u) / l($n / $previous_n)" | bc -l)"
  fi
  printf '\n'
  previous_n=$n previous_q=$q previous_u=$u
done
