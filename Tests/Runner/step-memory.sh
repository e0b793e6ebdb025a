#!/usr/bin/env bash
# A long scenario runs in memory bounded per step: the peak of a run of 12,000
# steps is within 1 KiB a step of the peak of a run of 2,000 (the scenario's own
# JSON included), where the host's logs once grew by some 6 KB a step.
# usage: step-memory.sh QXHOST
set -eu
qxhost=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/step-memory.XXXXXX")
trap 'rm -rf "$work"' EXIT
peak() {
  python3 - "$work/s$1.json" "$1" <<'PY'
import json, sys
steps = [{"tool": "DBCheckBox", "click": [0, -200]}]
steps += [{"tool": "DBTestRun", "mode": {"group": 3, "choice": i % 3}} for i in range(int(sys.argv[2]))]
json.dump({"steps": steps}, open(sys.argv[1], "w"))
PY
  /usr/bin/time -f %M -o "$work/peak$1" "$qxhost" run "$work/s$1.json" >/dev/null
  cat "$work/peak$1"
}
small=$(peak 2000) large=$(peak 12000)
per_step=$(( (large - small) * 1024 / 10000 ))
echo "peak $small KiB at 2000 steps, $large KiB at 12000: $per_step bytes a step"
[ "$per_step" -lt 1024 ] && echo "step memory bounded"
