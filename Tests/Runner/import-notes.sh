#!/usr/bin/env bash
# Layouts holding controls the dialog builder cannot take as given, through
# `qxhost export` and `qxhost layout`: the alert names the user's own file, the
# line and the control, and what was written (or nothing) is what it says.
# usage: import-notes.sh QXHOST
set -u
qxhost=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/import-notes.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "$1: $2"; failed=1; }

# name | parameters of the second control (its name "kB" unless they give one) | status | what the
# alert says after "FILE, line " | the controls imported, each NAME=ID as the layout written holds it
cases=(
  'unknown-kind|<Parameter Name="type">kNoSuchKind</Parameter><Parameter Name="id">5</Parameter>|0|4: "kB" \(5\), kind "kNoSuchKind"|kA=4 kC=6'
  'id-of-another|<Parameter Name="id">4</Parameter>|0|4: "kB", ID 4 became 5|kA=4 kB=5 kC=7'
  'name-of-another|<Parameter Name="constName">kA</Parameter><Parameter Name="id">5</Parameter>|0|3: "kA", renamed "kA1"|kA1=4 kA=5 kC=6'
  'id-between-blanks|<Parameter Name="id"> 5 </Parameter>|0||kA=4 kB=5 kC=6'
  'id-before-a-line-break|<Parameter Name="id">5\n</Parameter>|0||kA=4 kB=5 kC=6'
  'coordinate-no-number|<Parameter Name="id">5</Parameter><Parameter Name="ControlPoint00X">abc</Parameter>|1|4: A parameter value is not one the parameter takes.* "kB", parameter "ControlPoint00X"'
  'negative-id|<Parameter Name="id">-5</Parameter>|1|4: A control ID must be .* "kB", ID "-5"'
  'id-no-number|<Parameter Name="id">abc</Parameter>|1|4: A control ID must be .* "kB", ID "abc"'
  'id-beyond|<Parameter Name="id">40000</Parameter>|1|4: A control ID must be .* "kB", ID "40000"'
  'lacking-character|<Parameter Name="label">中</Parameter><Parameter Name="id">5</Parameter>|1|4: a character the application.s text encoding lacks'
)
for row in "${cases[@]}"; do
  IFS='|' read -r name second status said kept <<<"$row"
  layout="$work/$name.xml"
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<DialogBuilder><LayoutData><Name>Notes</Name></LayoutData><Controls>'
    echo '<Control name="DialogBuilderControl" x="0" y="0"><Parameter Name="id">4</Parameter><Parameter Name="constName">kA</Parameter></Control>'
    echo -e "<Control name=\"DialogBuilderControl\" x=\"0\" y=\"-40\">$second<Parameter Name=\"constName\">kB</Parameter></Control>"
    echo '<Control name="DialogBuilderControl" x="0" y="-80"><Parameter Name="id">6</Parameter><Parameter Name="constName">kC</Parameter></Control>'
    echo '</Controls></DialogBuilder>'
  } >"$layout"
  for command in export layout; do
    case $command in
      export) out="$work/$name-out" && args=(export "$layout" kestrin "$out") && written="$out/$name.kx" ;;
      layout) out="$work/$name-out.xml" && args=(layout "$layout" "$out") && written=$out ;;
    esac
    said_all=$("$qxhost" "${args[@]}" 2>&1)
    actual=$?
    what="$name ($command)"
    [ "$actual" = "$status" ] || fail "$what" "status $actual, expected $status: $said_all"
    if [ -n "$said" ]; then
      # The alert names the file and, in its text or its advice, the line and the control.
      grep -Eq -- "alert: .*$layout" <<<"$said_all" && grep -Eq -- "(^|alert: .*)$layout, line $said" <<<"$said_all" ||
        fail "$what" "no alert naming $layout, line $said: $said_all"
    else
      # Nothing left out or changed: the import says no more than that it was done.
      grep -q "alert: The dialog layout was imported\.$" <<<"$said_all" || fail "$what" "a notice for nothing: $said_all"
    fi
    ! grep -q "qxhost-layout" <<<"$said_all" || fail "$what" "a temporary copy is named: $said_all"
    if [ "$status" = 0 ]; then
      read -ra controls <<<"$kept"
      grep -q "imported ${#controls[@]} controls" <<<"$said_all" || fail "$what" "not ${#controls[@]} controls imported: $said_all"
      if [ "$command" = layout ]; then
        # Each control written with the ID the alert says.
        for control in "${controls[@]}"; do
          id=$(xmllint --xpath "string(//Control[Parameter[@Name='constName']='${control%=*}']/Parameter[@Name='id'])" "$written")
          [ "$id" = "${control#*=}" ] || fail "$what" "$written holds ${control%=*} with ID '$id', not ${control#*=}"
        done
      else
        # A control left out is in no script; a script's constants take the layout's prefix ("kkA").
        for gone in kA kB kC; do
          [[ " $kept " == *" $gone="* ]] || ! grep -Ewq "k?$gone" "$written" || fail "$what" "$written holds $gone"
        done
        grep -Ewq "k?${controls[0]%=*}" "$written" || fail "$what" "$written does not hold ${controls[0]%=*}"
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
