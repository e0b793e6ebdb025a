#!/usr/bin/env bash
# Layouts holding controls the dialog builder cannot take as given, through
# `qxhost export`, `qxhost layout` and `qxhost run`: a refusal names the user's
# own file, the line and the control (or, for more controls than IDs, how many
# of each); a notice counts the controls left out or changed first, names as
# many as the host's alert holds by their lines, then how many more, and names
# the file in its advice. What was written (or nothing) is what it says,
# control by control.
# usage: import-notes.sh QXHOST
set -u
qxhost=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/import-notes.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "$1: $2"; failed=1; }

# The notice read against the layout given and the layout written: each counted
# list names, in the file's order and at their lines, the controls the written
# layout lacks (left out) or holds under another ID (changed), as many as it
# names, and counts the rest; the advice names the file. Controls are told apart
# by their names, so a layout naming one twice is left to its row's pattern.
check_notice() { # LAYOUT WRITTEN TEXT ADVICE
  python3 - "$@" <<'EOF'
import re, sys, xml.etree.ElementTree as ET
layout, written, text, advice = sys.argv[1:5]
given = []  # (line, name, id)
for number, line in enumerate(open(layout, encoding="utf-8").read().split("\n"), 1):
    for control in re.findall(r'<Control name="DialogBuilderControl"[^>]*>(.*?)</Control>', line):
        params = {}  # the first of a name counts, as for the import
        for key, value in re.findall(r'<Parameter Name="(\w+)">(.*?)</Parameter>', control):
            params.setdefault(key, value)
        given.append((number, params.get("constName", ""), params.get("id", "")))
names = [name for _, name, _ in given]
if len(set(names)) != len(names):
    sys.exit(0)
held = {}
for control in ET.parse(written).getroot().iter("Control"):
    params = {p.get("Name"): p.text or "" for p in control.iter("Parameter")}
    held[params.get("constName", "")] = params.get("id", "")
left_out = [f'line {n}: "{name}" ({i}), kind ' for n, name, i in given if name not in held]
changed = [f'line {n}: "{name}", ID {i} became {held[name]}' for n, name, i in given
           if name in held and held[name].strip() != i.strip()]
problems = []
sections = text.split(". ") if text != "The dialog layout was imported." else []
def read(expected, one, separator, prefix_only):
    if not expected:
        return
    if not sections:
        problems.append(f"no list of {len(expected)} controls{one}")
        return
    section = sections.pop(0)
    head = f"{len(expected)} control{'' if len(expected) == 1 else 's'}{one}"
    if not section.startswith(head):
        problems.append(f"{section!r} does not start with {head!r}")
        return
    items = section[len(head):].split(separator)
    more = re.fullmatch(r"and (\d+) more", items[-1])
    named = items[:-1] if more else items
    if not named:
        problems.append(f"{section!r} names none")
    for item, want in zip(named, expected):
        if not (item.startswith(want) if prefix_only else item == want):
            problems.append(f"{item!r} where {want!r} was expected")
    if len(named) + (int(more.group(1)) if more else 0) != len(expected):
        problems.append(f"{section!r} names {len(named)} and counts {more.group(1) if more else 0} more of {len(expected)}")
read(left_out, " left out: ", "; ", True)
read(changed, " given a new ID or name: ", "; ", False)
if sections:
    problems.append(f"more than was left out or changed: {sections!r}")
if (left_out or changed) and not advice.endswith(layout):
    problems.append(f"the advice does not name {layout}: {advice!r}")
print("\n".join(problems))
EOF
}

# name | parameters of the second control (its name "kB" unless they give one) | status | the alert:
# a notice's text (a pattern; empty: "The dialog layout was imported."), a refusal's after "FILE" |
# the controls imported, each NAME=ID as the layout written holds it | how many more controls follow
# the three (IDs from 7 up, from 4 again past 32767) | their parameters before those (the first of a
# name counts)
cases=(
  'unknown-kind|<Parameter Name="type">kNoSuchKind</Parameter><Parameter Name="id">5</Parameter>|0|^1 control left out: line 4: "kB" \(5\), kind "kNoSuchKind"$|kA=4 kC=6'
  'ten-unknown-kinds|<Parameter Name="id">5</Parameter>|0|^10 controls left out: line 6: "kN7" \(7\), kind "kNoKind"; line 7: "kN8" \(8\), kind "kNoKind"; .* and [0-9]+ more$|kA=4 kB=5 kC=6|10|<Parameter Name="type">kNoKind</Parameter>'
  'id-of-another|<Parameter Name="id">4</Parameter>|0|^2 controls given a new ID or name: line 4: "kB", ID 4 became 5; line 5: "kC", ID 6 became 7$|kA=4 kB=5 kC=7'
  'twelve-renumbered|<Parameter Name="id">4</Parameter>|0|^12 controls given a new ID or name: line 4: "kB", ID 4 became 5; line 5: "kC", ID 6 became 7; .* and [0-9]+ more$|kA=4 kB=5 kC=7|10'
  'left-out-and-renumbered|<Parameter Name="type">kNoKind</Parameter><Parameter Name="id">5</Parameter>|0|^1 control left out: line 4: "kB" \(5\), kind "kNoKind"\. 3 controls given a new ID or name: line 6: "kN7", ID 6 became 7; |kA=4 kC=6|3|<Parameter Name="id">6</Parameter>'
  'name-of-another|<Parameter Name="constName">kA</Parameter><Parameter Name="id">5</Parameter>|0|^1 control given a new ID or name: line 3: "kA", renamed "kA1"$|kA1=4 kA=5 kC=6'
  'id-between-blanks|<Parameter Name="id"> 5 </Parameter>|0||kA=4 kB=5 kC=6'
  'id-before-a-line-break|<Parameter Name="id">5\n</Parameter>|0||kA=4 kB=5 kC=6'
  'coordinate-no-number|<Parameter Name="id">5</Parameter><Parameter Name="ControlPoint00X">abc</Parameter>|1|, line 4: A parameter value is not one the parameter takes.* "kB", parameter "ControlPoint00X"'
  'negative-id|<Parameter Name="id">-5</Parameter>|1|, line 4: A control ID must be .* "kB", ID "-5"'
  'id-no-number|<Parameter Name="id">abc</Parameter>|1|, line 4: A control ID must be .* "kB", ID "abc"'
  'id-beyond|<Parameter Name="id">40000</Parameter>|1|, line 4: A control ID must be .* "kB", ID "40000"'
  'lacking-character|<Parameter Name="label">中</Parameter><Parameter Name="id">5</Parameter>|1|, line 4: a character the application.s text encoding lacks'
  'every-id-taken|<Parameter Name="id">5</Parameter>|0||kA=4 kB=5 kC=6|32761'
  'more-controls-than-ids|<Parameter Name="id">5</Parameter>|1|: There are more controls than IDs from 4 to 32767.* 32765 controls \(32765 in the file, 0 on the layer\), 32764 IDs$||32762'
)
for row in "${cases[@]}"; do
  IFS='|' read -r name second status said kept more extra <<<"$row"
  layout="$work/$name.xml"
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<DialogBuilder><LayoutData><Name>Notes</Name></LayoutData><Controls>'
    echo '<Control name="DialogBuilderControl" x="0" y="0"><Parameter Name="id">4</Parameter><Parameter Name="constName">kA</Parameter></Control>'
    echo -e "<Control name=\"DialogBuilderControl\" x=\"0\" y=\"-40\">$second<Parameter Name=\"constName\">kB</Parameter></Control>"
    echo '<Control name="DialogBuilderControl" x="0" y="-80"><Parameter Name="id">6</Parameter><Parameter Name="constName">kC</Parameter></Control>'
    for ((i = 7; i < 7 + ${more:-0}; i++)); do
      id=$(((i - 4) % 32764 + 4))
      echo "<Control name=\"DialogBuilderControl\" x=\"0\" y=\"-$((i * 40))\">$extra<Parameter Name=\"id\">$id</Parameter><Parameter Name=\"constName\">kN$i</Parameter></Control>"
    done
    echo '</Controls></DialogBuilder>'
  } >"$layout"
  notice=
  for command in layout export run; do
    case $command in
      export) out="$work/$name-out" && args=(export "$layout" kestrin "$out") && written="$out/$name.kx" ;;
      layout) out="$work/$name-out.xml" && args=(layout "$layout" "$out") && written=$out ;;
      run)
        out="$work/$name-run" && written="$out/written.xml" && args=(run "$work/$name.json" --out "$out")
        printf '{"layout": "%s.xml", "steps": [{"menu": 8, "scripts": [[{"chooser": {"file": "written.xml"}}]]}]}\n' \
          "$name" >"$work/$name.json"
        ;;
    esac
    said_all=$("$qxhost" "${args[@]}" 2>&1)
    actual=$?
    what="$name ($command)"
    [ "$actual" = "$status" ] || fail "$what" "status $actual, expected $status: $said_all"
    # The alert as text and advice: qxhost prints them on two lines, a run on one.
    text=$(sed -n 's/^\(qxhost: [a-z]* \|  \)alert: //p' <<<"$said_all" | head -1)
    advice=$(grep -A1 -m1 '^qxhost: [a-z]* alert: ' <<<"$said_all" | sed -n 2p)
    if [ "$command" = run ]; then
      advice=${text#* -- } && [ "$advice" != "$text" ] || advice=
      text=${text%% -- *}
    fi
    if [ "$status" = 1 ]; then
      # The refusal names the file and, in its text or its advice, the line and the control.
      grep -Eq -- "alert: .*$layout" <<<"$said_all" && grep -Eq -- "(^|alert: .*|-- )$layout$said" <<<"$said_all" ||
        fail "$what" "no alert naming $layout$said: $said_all"
    elif [ -z "$said" ]; then
      # Nothing left out or changed: the import says no more than that it was done.
      [ "$text" = "The dialog layout was imported." ] || fail "$what" "a notice for nothing: $said_all"
    else
      grep -Eq -- "$said" <<<"$text" || fail "$what" "the notice is not /$said/: $text"
      [ ${#text} -le 255 ] && [ ${#advice} -le 255 ] || fail "$what" "the alert passes 255 characters: $said_all"
      [[ "$advice" == *"$layout" ]] || fail "$what" "the advice does not name $layout: $advice"
      # Every path tells the same.
      [ -z "$notice" ] || [ "$notice" = "$text" ] || fail "$what" "another notice than the layout command's: $text"
      notice=$text
    fi
    ! grep -q "qxhost-layout" <<<"$said_all" || fail "$what" "a temporary copy is named: $said_all"
    if [ "$status" = 0 ]; then
      read -ra controls <<<"$kept"
      count=${#controls[@]}
      # The controls after the three are left out when their kind is none.
      [[ "$extra" == *'"type"'* ]] || count=$((count + ${more:-0}))
      imported="imported $count controls" && [ "$command" != run ] || imported="layout $name.xml: $count controls"
      grep -q "$imported" <<<"$said_all" || fail "$what" "not $count controls imported: $said_all"
      if [ "$command" != export ]; then
        # Each control written with the ID the alert says.
        for control in "${controls[@]}"; do
          id=$(xmllint --xpath "string(//Control[Parameter[@Name='constName']='${control%=*}']/Parameter[@Name='id'])" "$written")
          [ "$id" = "${control#*=}" ] || fail "$what" "$written holds ${control%=*} with ID '$id', not ${control#*=}"
        done
        if [ -n "$said" ]; then
          problems=$(check_notice "$layout" "$written" "$text" "$advice")
          [ -z "$problems" ] || fail "$what" "the notice is not what was written: $problems"
        fi
      else
        # A control left out is in no script; a script's constants take the layout's prefix ("kkA").
        for gone in kA kB kC; do
          [[ " $kept " == *" $gone="* ]] || ! grep -Ewq "k?$gone" "$written" || fail "$what" "$written holds $gone"
        done
        grep -Ewq "k?${controls[0]%=*}" "$written" || fail "$what" "$written does not hold ${controls[0]%=*}"
        # No control is linked: the script holds the first alone, and the export's
        # notice counts the others first and names those it names as left out.
        unreached=$(sed -n 's/^qxhost: inform alert: \([0-9]* controls\? no relation reaches .*\)/\1/p' <<<"$said_all")
        if [ "$count" -gt 1 ]; then
          [[ "$unreached" == "$((count - 1)) control"* ]] && [ ${#unreached} -le 255 ] ||
            fail "$what" "no notice counting $((count - 1)) controls left out of the export: $unreached"
          named=$(grep -o '"[^"]*" ([0-9]*)' <<<"$unreached" | sed 's/^"\([^"]*\)".*/\1/')
          [ -n "$named" ] || fail "$what" "the export's notice names none: $unreached"
          shown=$(wc -l <<<"$named")
          [ "$shown" = $((count - 1)) ] || [[ "$unreached" == *", and $((count - 1 - shown)) more" ]] ||
            fail "$what" "the export's notice does not count the $((count - 1 - shown)) it does not name: $unreached"
          # Beside the layout embedded whole, the script creates no control it names.
          for control in $named; do
            ! grep -Eq "^ *Create.*, k$control," "$written" || fail "$what" "$written creates $control, said to be left out"
          done
        fi
      fi
    elif [ -e "$out" ] && [ -n "$(ls -A "$out")" ]; then
      fail "$what" "a refused import still wrote $out"
    fi
  done
done
# The same layout embedded in scripts: the line is the script's.
for kind in kx py; do
  script="$work/embedded.$kind"
  prefix=$([ "$kind" = py ] && echo "# " || true)
  { echo "${prefix}A dialog."; echo "${prefix}{<BEGIN_XML>"; sed "s/^/$prefix/" "$work/id-beyond.xml"; echo "${prefix}<END_XML>}"; } >"$script"
  said_all=$("$qxhost" layout "$script" "$work/embedded-out.xml" 2>&1)
  [ $? = 1 ] || fail "$script" "not refused: $said_all"
  grep -Eq -- "^$script, line 6: A control ID must be .* \"kB\", ID \"40000\"" <<<"$said_all" ||
    fail "$script" "no alert naming $script, line 6: $said_all"
done
[ "$failed" = 0 ] && echo "import notes checks passed"
exit "$failed"
