#!/usr/bin/env bash
# A drawing of the dialog builder's previous version converted through the menu:
# the example scenario places the old objects, converts them and exports the
# layout, whose controls (ids, names, kinds, texts) are compared with a golden
# (UUIDs masked). Then drawings the runner must refuse, each naming the scenario
# file, the object and the parameter, with no step played.
# usage: old-layout.sh QXHOST SOURCE_DIR   (QX_UPDATE_GOLDEN=1 rewrites the golden)
set -euo pipefail
qxhost=$1 source=$2
golden="$source/Tests/Runner/golden/old-layout/layout.xml.golden"
. "$source/Tests/Runner/golden.sh"
out=$(mktemp -d "${TMPDIR:-/tmp}/old-layout.$$.XXXX")
trap 'rm -rf "$out"' EXIT

"$qxhost" run "$source/Examples/old-layout-scenario.json" --out "$out/run" > "$out/run.log"
mask() { sed -E 's/[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}/UUID/g' "$1"; }
expected='drawing: 9 objects of earlier layouts
show: 0 controls
  alert: Replace the old-version layout on this layer? -- Its old objects are deleted and new controls take their place.
menu item 6 answered 0
show: 7 controls
  kTitle id 4 kStaticText at (0, 0)
  kWidth id 5 kEditRealBox at (100, 0)
  kColour id 6 kColorPopup at (0, -40)
  kHinges id 7 kListBrowser at (0, -80)
  kOpening id 8 kSlider at (0, -160)
  kStyle id 9 kRadioGroup at (0, -200)
  kReset id 10 kPushButton at (100, -200)
  alert: The dialog layout was exported.
menu item 8 answered 0'
diff -u <(echo "$expected") "$out/run.log" || { echo "the run printed something else"; exit 1; }
mask "$out/run/layout.xml" > "$out/layout.xml.masked"
check_golden "$golden" "$out/layout.xml.masked"
if [ -z "${QX_SKIP_TOOL_CHECKS:-}" ]; then xmllint --noout "$out/run/layout.xml"; fi

# name|pattern|drawing (the pattern follows "qxhost: FILE: ")
long=$(head -c 70000 /dev/zero | tr '\0' x)
while IFS='|' read -r name pattern drawing; do
  [ -n "$name" ] || continue
  file="$out/$name.json"
  printf '{"drawing": %s, "steps": [{"menu": 6, "alerts": [1]}]}\n' "$drawing" > "$file"
  status=0
  "$qxhost" run "$file" --out "$out/refused" > "$out/refused.log" 2> "$out/refused.err" || status=$?
  if [ "$status" -ne 1 ] || ! grep -Eq -- "^qxhost: $file: $pattern" "$out/refused.err" || [ -s "$out/refused.log" ]; then
    echo "$name: status $status, stderr: $(cat "$out/refused.err"), stdout: $(cat "$out/refused.log")"
    exit 1
  fi
done <<CASES
not-a-list|"drawing": a list of objects|{"object": "DB5 Check Box"}
not-an-object|drawing object 1: an object is|["DB5 Check Box"]
no-format|drawing object 1: "object" names the format|[{"params": {}}]
unknown-format|drawing object 2: "DB5 Chek Box" is no format of an earlier layout|[{"object": "DB5 Check Box"}, {"object": "DB5 Chek Box"}]
current-kind|drawing object 1: "DialogBuilderControl" is no format|[{"object": "DialogBuilderControl"}]
unknown-key|drawing object 1: an object does not know the key "colour"|[{"object": "DB5 Check Box", "colour": 1}]
text-for-long|drawing object 1 \(DB5 Check Box\), parameter 0: "seven" is not a whole number|[{"object": "DB5 Check Box", "params": {"0": "seven"}}]
fraction-for-long|drawing object 1 \(DB5 Check Box\), parameter 4: 2.5 is not a whole number|[{"object": "DB5 Check Box", "params": {"4": 2.5}}]
long-too-big|drawing object 1 \(DB5 Check Box\), parameter 0: 4294967296 is out of range|[{"object": "DB5 Check Box", "params": {"0": 4294967296}}]
long-too-small|drawing object 1 \(DB5 Edit Text\), parameter 17: -2147483649 is out of range -2147483648 to 2147483647|[{"object": "DB5 Edit Text", "params": {"17": -2147483649}}]
number-for-text|drawing object 1 \(DB5 Check Box\), parameter 1: 7 is not a text|[{"object": "DB5 Check Box", "params": {"1": 7}}]
text-for-flag|drawing object 1 \(DB5 Dialog Window\), parameter 6: "yes" is not true or false|[{"object": "DB5 Dialog Window", "params": {"6": "yes"}}]
slider-value-as-text|drawing object 1 \(DB5 Slider\), parameter 2: "42" is not a whole number|[{"object": "DB5 Slider", "params": {"2": "42"}}]
text-for-real|drawing object 1 \(DB5 Check Box\), parameter 18: "1mm" is not a number|[{"object": "DB5 Check Box", "params": {"18": "1mm"}}]
index-beyond|drawing object 1 \(DB5 Check Box\): parameter "22" is not an index from 0 to 21|[{"object": "DB5 Check Box", "params": {"22": 1}}]
index-negative|drawing object 1 \(DB5 Check Box\): parameter "-1" is not an index|[{"object": "DB5 Check Box", "params": {"-1": 1}}]
index-leading-zero|drawing object 1 \(DB5 Check Box\): parameter "01" is not an index|[{"object": "DB5 Check Box", "params": {"01": "kA"}}]
index-huge|drawing object 1 \(DB5 Check Box\): parameter "99999999999999999999" is not an index|[{"object": "DB5 Check Box", "params": {"99999999999999999999": 1}}]
params-not-object|drawing object 1 \(DB5 Check Box\): "params" is an object|[{"object": "DB5 Check Box", "params": [7]}]
point-not-number|drawing object 1 \(DB5 Check Box\), Y: "north" is not a number|[{"object": "DB5 Check Box", "at": [0, "north"]}]
point-short|drawing object 1 \(DB5 Check Box\): "at" is not a point|[{"object": "DB5 Check Box", "at": [1]}]
texts-too-long|drawing object 1 \(DB5 Check Box\): its texts pass the 64 KB|[{"object": "DB5 Check Box", "params": {"2": "$long"}}]
CASES
echo "old layout checks passed"
