#!/usr/bin/env bash
# A drawing of the dialog builder's previous version converted through the menu:
# the example scenario places the old objects, converts them and exports the
# layout, whose controls (ids, names, kinds, texts) are compared with a golden
# (UUIDs masked). Then old controls converted beside the layer's own, whose
# renumbering the conversion tells; then drawings the runner must refuse, each
# naming the scenario file, the object and the parameter, with no step played.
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

# Old controls converted on a layer holding controls of its own (kN, N their IDs):
# an old control keeps its ID and the layer's at or above it move up. Every
# control so renumbered is counted in a notice after the conversion and named
# with the IDs it had and has, as many as the alert holds, then how many more;
# checked control by control against what the layer shows before and after.
# name|the layer's IDs, first and last|the old controls' IDs|the notice (a pattern; empty: read
# against the layer alone)
while IFS='|' read -r name first last old pattern; do
  [ -n "$name" ] || continue
  {
    echo '<DialogBuilder><LayoutData><Name>Beside</Name></LayoutData><Controls>'
    for ((i = first; i <= last; i++)); do
      echo "<Control name=\"DialogBuilderControl\" x=\"0\" y=\"-$((i * 40))\"><Parameter Name=\"id\">$i</Parameter><Parameter Name=\"constName\">k$i</Parameter></Control>"
    done
    echo '</Controls></DialogBuilder>'
  } > "$out/$name.xml"
  drawing=$(n=0; for id in $old; do n=$((n + 1)); printf '{"object": "DB5 Check Box", "at": [200, %d], "params": {"0": %d, "1": "kOld%d"}},' "$((n * 40))" "$id" "$n"; done)
  printf '{"layout": "%s.xml", "drawing": [%s], "steps": [{"show": true}, {"menu": 6, "alerts": [1]}, {"show": true}]}\n' \
    "$name" "${drawing%,}" > "$out/$name.json"
  "$qxhost" run "$out/$name.json" > "$out/$name.log" 2>&1 || { echo "$name: the conversion failed: $(cat "$out/$name.log")"; exit 1; }
  notice=$(sed -n 's/^  alert: \([0-9]* controls\? given a new ID or name: .*\) -- .*/\1/p' "$out/$name.log")
  [ -z "$pattern" ] || grep -Eq -- "$pattern" <<<"$notice" || { echo "$name: the notice is not /$pattern/: $notice"; exit 1; }
  problems=$(python3 - "$out/$name.log" "$old" <<'PY'
import re, sys
log, old = open(sys.argv[1]).read(), [int(i) for i in sys.argv[2].split()]
shows = [dict(re.findall(r"^  (\S+) id (-?\d+) ", part, re.M)) for part in log.split("show: ")[1:]]
before, after = shows[0], shows[1]
# The layer's own first, then the converted ones, each in layer order.
changed = [f'"{n}", ID {i} became {after[n]}' for n, i in before.items() if after[n] != i]
changed += [f'"kOld{n}", ID {i} became {after[f"kOld{n}"]}' for n, i in enumerate(old, 1)
            if int(after[f"kOld{n}"]) != i]
notice = re.search(r"^  alert: (\d+ controls? given a new ID or name: .*?)(?: -- (.*))?$", log, re.M)
problems = []
if not changed:
    problems += ["a notice for nothing"] if notice else []
elif not notice:
    problems.append(f"no notice of {len(changed)} controls renumbered")
else:
    text = notice.group(1)
    head = f"{len(changed)} control{'' if len(changed) == 1 else 's'} given a new ID or name: "
    if len(text) > 255:
        problems.append("the notice passes 255 characters")
    if not text.startswith(head):
        problems.append(f"{text!r} does not start with {head!r}")
    items = text[len(head):].split("; ")
    more = re.fullmatch(r"and (\d+) more", items[-1])
    named = items[:-1] if more else items
    if not named or named != changed[:len(named)]:
        problems.append(f"it names {named!r} where {changed[:len(named)]!r} were renumbered")
    if len(named) + (int(more.group(1)) if more else 0) != len(changed):
        problems.append(f"it names {len(named)} and counts {more.group(1) if more else 0} more of {len(changed)}")
print("\n".join(problems))
PY
)
  [ -z "$problems" ] || { echo "$name: $problems"; exit 1; }
done <<CASES
one-clash|4|6|5|^2 controls given a new ID or name: "k5", ID 5 became 6; "k6", ID 6 became 7$
above-them-all|4|6|7|
two-old-on-one-id|4|6|5 5|
more-than-the-alert-names|4|60|4|^57 controls given a new ID or name: "k4", ID 4 became 5; .*; and [0-9]+ more$
CASES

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
