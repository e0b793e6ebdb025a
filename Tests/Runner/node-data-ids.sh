#!/usr/bin/env bash
# The debug list view's example scenario with the edit box's control ID set
# through its node data instead of its label, then one export of the dialog
# builder: an ID outside 4 to 32767 refuses every export (Kestrin, Python, C++,
# the layout) naming the control and the ID it holds, status 1, nothing written;
# an ID within is exported.
# usage: node-data-ids.sh QXHOST SOURCE_DIR
set -u
qxhost=$1 source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/node-data-ids.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "$1: $2"; failed=1; }
cp "$source/Examples/layout.xml" "$work/"

# export | its step when the layout is refused | the steps answering it when it is written
exports=(
  'kestrin|{"tool": "DBTestRun", "mode": {"group": 4, "choice": 2}}|"alerts": [0], "scripts": [[{"chooser": {"file": "dialog.kx"}}]]'
  'python|{"tool": "DBTestRun", "mode": {"group": 4, "choice": 4}}|"alerts": [0], "scripts": [[{"chooser": {"file": "dialog.py"}}]]'
  'cpp|{"tool": "DBTestRun", "mode": {"group": 4, "choice": 3}}|"scripts": [[{"chooser": {"file": "dialog.cpp"}}]]'
  'layout|{"menu": 8}|"scripts": [[{"chooser": {"file": "written.xml"}}]]'
)
for id in 0 3 32768 -2147483648 7; do
  for row in "${exports[@]}"; do
    IFS='|' read -r export step answers <<<"$row"
    refused=1 && [ "$id" = 7 ] && refused=0
    [ "$refused" = 1 ] || step="${step%\}}, $answers}"
    scenario="$work/$export$id.json"
    # The example's row 23 (the label) becomes row 21, the control ID.
    python3 - "$source/Examples/debug-list-view-scenario.json" "$id" "$step" >"$scenario" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
scripts = scenario["steps"][0]["scripts"]
scripts[2][0]["row"] = 21
scripts[3]["steps"][0]["text"] = sys.argv[2]
scenario["steps"] += [{"show": True}, json.loads(sys.argv[3])]
print(json.dumps(scenario))
PY
    out="$work/out-$export$id"
    said=$("$qxhost" run "$scenario" --out "$out" 2>&1)
    status=$?
    what="ID $id, $export"
    grep -q "^  kNameEdit id $id " <<<"$said" || fail "$what" "the node data did not set the ID: $said"
    if [ "$refused" = 1 ]; then
      [ "$status" = 1 ] || fail "$what" "status $status, not 1: $said"
      grep -q "^qxhost: critical alert: This control ID is outside 4 to 32767, which the resource forms cannot hold: \"kNameEdit\" ($id)$" <<<"$said" ||
        fail "$what" "no refusal naming kNameEdit and its ID: $said"
      ! grep -q "share one ID" <<<"$said" || fail "$what" "refused for another cause: $said"
      [ -z "$(ls -A "$out")" ] || fail "$what" "written: $(ls -A "$out")"
    else
      [ "$status" = 0 ] && [ -n "$(ls -A "$out")" ] || fail "$what" "status $status, nothing written: $said"
    fi
  done
done
[ "$failed" = 0 ] && echo "node data ID checks passed"
exit "$failed"
