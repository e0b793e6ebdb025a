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

# name | parameters of the second control | status | what the alert says after "FILE, line N: "
cases=(
  'unknown-kind|<Parameter Name="type">kNoSuchKind</Parameter><Parameter Name="id">5</Parameter>|0|4: "kB" \(5\), kind "kNoSuchKind"'
  'negative-id|<Parameter Name="id">-5</Parameter>|1|4: A control ID must be .* "kB", ID "-5"'
  'id-no-number|<Parameter Name="id">abc</Parameter>|1|4: A control ID must be .* "kB", ID "abc"'
  'id-beyond|<Parameter Name="id">40000</Parameter>|1|4: A control ID must be .* "kB", ID "40000"'
  'lacking-character|<Parameter Name="label">中</Parameter><Parameter Name="id">5</Parameter>|1|4: a character the application.s text encoding lacks'
)
for row in "${cases[@]}"; do
  IFS='|' read -r name second status said <<<"$row"
  layout="$work/$name.xml"
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<DialogBuilder><LayoutData><Name>Notes</Name></LayoutData><Controls>'
    echo '<Control name="DialogBuilderControl" x="0" y="0"><Parameter Name="id">4</Parameter><Parameter Name="constName">kA</Parameter></Control>'
    echo "<Control name=\"DialogBuilderControl\" x=\"0\" y=\"-40\">$second<Parameter Name=\"constName\">kB</Parameter></Control>"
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
    # The alert names the file and, in its text or its advice, the line and the control.
    grep -Eq -- "alert: .*$layout" <<<"$said_all" && grep -Eq -- "(^|alert: .*)$layout, line $said" <<<"$said_all" ||
      fail "$what" "no alert naming $layout, line $said: $said_all"
    ! grep -q "qxhost-layout" <<<"$said_all" || fail "$what" "a temporary copy is named: $said_all"
    if [ "$status" = 0 ]; then
      # The control the alert names is left out; the others are there.
      grep -q "imported 2 controls" <<<"$said_all" || fail "$what" "not 2 controls imported: $said_all"
      # A script's constants take the layout's prefix ("kkA").
      grep -Ewq 'k?kA' "$written" && ! grep -Ewq 'k?kB' "$written" || fail "$what" "$written does not hold kA without kB"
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
