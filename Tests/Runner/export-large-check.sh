#!/usr/bin/env bash
# export-check.sh over a generated layout of N controls, every kind in turn, all
# in one relation chain: no generated file may outgrow what its tool reads.
# usage: export-large-check.sh QXHOST SOURCE_DIR REZ_GRAMMAR N
set -eu
qxhost=$1 source=$2 rez=$3 n=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/export-large.XXXXXX")
trap 'rm -rf "$work"' EXIT
source "$source/Benchmarks/bench-common.sh"
mapfile -t kinds < <(sed -n 's/^DB_KIND([0-9]*, "\(k[A-Za-z]*\)".*/\1/p' "$source/Source/DialogBuilder/Controls/ControlKinds.def")
[ "${#kinds[@]}" -gt 40 ] || { echo "no control kinds read"; exit 1; }
layout "$n" "${kinds[@]}" >"$work/large.xml"
"$(dirname "$0")/export-check.sh" "$qxhost" "$work/large.xml" "$source" "$rez"
