#!/usr/bin/env bash
# The list forms of a layout whose texts the host's string lists cannot number
# as the layout keeps them (a control at ID 32767): the plug-in form numbered
# from the first string ID 11000 is refused, status 1, naming the largest ID,
# the first string ID and one that fits, nothing written; the legacy form, and
# the plug-in form from the first string ID 1, write the help texts into the
# help list and say so. A layout that fits is written without a word. The
# written files then pass export-check.sh's tools. Another dialog's list where
# the help list goes is never written over.
# usage: export-lists.sh QXHOST SOURCE_DIR REZ_GRAMMAR
set -u
qxhost=$1 source=$2 rez=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/export-lists.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "$1: $2"; failed=1; }

# Two controls, IDs 4 and LAST, the second below the first; the texts' list from
# START; more layout data after it.
layout() {
  cat <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<DialogBuilder><LayoutData><Name>Big</Name><Title>Title</Title><StringsStartID>$2</StringsStartID>${3:-}</LayoutData><Controls>
<Control name="DialogBuilderControl" x="0" y="0"><Parameter Name="__UUID">{00000000-0000-4000-8000-000000000000}</Parameter><Parameter Name="__BottomUUID">{00000000-0000-4000-8000-000000000001}</Parameter><Parameter Name="type">kStaticText</Parameter><Parameter Name="id">4</Parameter><Parameter Name="constName">kFirst</Parameter><Parameter Name="label">First</Parameter><Parameter Name="helpText">First help</Parameter></Control>
<Control name="DialogBuilderControl" x="0" y="-20"><Parameter Name="__UUID">{00000000-0000-4000-8000-000000000001}</Parameter><Parameter Name="type">kStaticText</Parameter><Parameter Name="id">$1</Parameter><Parameter Name="constName">kLast</Parameter><Parameter Name="label">Last</Parameter><Parameter Name="helpText">Last help</Parameter></Control>
</Controls></DialogBuilder>
EOF
}
mkdir -p "$work/refused" "$work/moved" "$work/fits"
layout 32767 11000 >"$work/refused/Big.xml"
layout 32767 1 >"$work/moved/Big.xml"
layout 5 11000 >"$work/fits/Big.xml"

refusal="qxhost: critical alert: The labels of controls up to ID 32767 cannot be numbered from the first string ID 11000 within the host's 32767: the last would be 43766."
advice="Lower the first string ID to 1 or less in the layout properties, then export again."
notice="qxhost: inform alert: The help texts of 2 controls are written to a string list of their own (11001): beside the labels they would be numbered past 32767."
for lang in kestrin python; do
  ext=kx && [ "$lang" = python ] && ext=py
  out="$work/refused-$lang"
  said=$("$qxhost" export "$work/refused/Big.xml" "$lang" "$out" --form plugin 2>&1)
  status=$?
  what="$lang plug-in form from 11000"
  [ "$status" = 1 ] || fail "$what" "status $status, not 1: $said"
  grep -qxF "$refusal" <<<"$said" && grep -qxF "$advice" <<<"$said" || fail "$what" "no refusal naming the ID and the first string ID: $said"
  ! grep -q "^qxhost: inform alert: The help texts" <<<"$said" || fail "$what" "told of a help list though refused: $said"
  # Only the empty plug-in file qxhost put there for the answer.
  [ "$(ls -A "$out")" = Big.kxo ] || fail "$what" "written: $(ls -A "$out")"
  [ "$(cat "$out/Big.kxo")" = '{"lists": []}' ] || fail "$what" "the plug-in file changed: $(cat "$out/Big.kxo")"

  for row in "refused legacy Big.r" "moved plugin Big.kxo" "moved legacy Big.r"; do
    read -r from form side <<<"$row"
    out="$work/$from-$lang-$form"
    said=$("$qxhost" export "$work/$from/Big.xml" "$lang" "$out" --form "$form" 2>&1)
    status=$?
    what="$lang $form form of the $from layout"
    [ "$status" = 0 ] || fail "$what" "status $status: $said"
    grep -qxF "$notice" <<<"$said" || fail "$what" "no notice of the help list: $said"
    test -f "$out/Big.$ext" && test -f "$out/$side" || fail "$what" "not written: $(ls -A "$out")"
    grep -q "kHelpStrTableID *= 11001" "$out/Big.$ext" || fail "$what" "the script does not name the help list"
    if [ "$form" = legacy ]; then
      grep -qF "resource 'STR#' (11001, \"Big_HelpStrings\") {" "$out/$side" || fail "$what" "no help list in $side"
    else
      grep -q '"id": *11001' "$out/$side" || fail "$what" "no help list in $side: $(head -c 300 "$out/$side")"
    fi
  done

  out="$work/fits-$lang"
  said=$("$qxhost" export "$work/fits/Big.xml" "$lang" "$out" --form plugin 2>&1)
  status=$?
  [ "$status" = 0 ] || fail "$lang, a layout that fits" "status $status: $said"
  ! grep -q "The help texts" <<<"$said" || fail "$lang, a layout that fits" "told of a help list: $said"
  ! grep -q "kHelpStrTableID" "$out/Big.$ext" || fail "$lang, a layout that fits" "the script names a help list"
done

# A plug-in file holding other dialogs' lists, one at the help list's number
# (11001), beside the dialog's own labels' list. Help texts beside the labels
# leave the others as they were; help texts that take the help list, moved or by
# the setting, refuse the export, naming the list, the file unchanged. Each runs twice.
mkdir -p "$work/beside" "$work/setting"
layout 5 11000 >"$work/beside/Big.xml"
layout 5 11000 "<HelpStrsInTable>true</HelpStrsInTable>" >"$work/setting/Big.xml"
plugIn='{"lists": [{"name": "OtherDialog", "id": 11001, "strings": ["a", "b", "c", "d"]}, {"name": "ThirdDialog", "id": 20000, "strings": ["t"]}, {"name": "Big", "id": 11000, "strings": ["old"]}]}'
# The lists of the file not the dialog's, as the file holds them, then how many are the dialog's own.
lists() {
  python3 -c 'import json, sys
lists = json.load(open(sys.argv[1]))["lists"]
print(json.dumps([l for l in lists if l["name"] not in ("Big", "Big_HelpStrings")], sort_keys=True))
print(sorted(l["name"] for l in lists if l["name"] in ("Big", "Big_HelpStrings")))' "$1"
}
taken="qxhost: critical alert: The help texts need string list 11001, but the plug-in file holds another list there: \"OtherDialog\" in "
for lang in kestrin python; do
  ext=kx && [ "$lang" = python ] && ext=py
  for from in beside moved setting; do
    what="$lang plug-in form, help texts $from, another's list at 11001"
    out="$work/taken-$from-$lang"
    mkdir -p "$out"
    echo "$plugIn" >"$out/Big.kxo"
    cp "$out/Big.kxo" "$work/before.kxo"
    for run in 1 2; do
      said=$("$qxhost" export "$work/$from/Big.xml" "$lang" "$out" --form plugin 2>&1)
      status=$?
      if [ "$from" = beside ]; then
        [ "$status" = 0 ] || fail "$what, run $run" "status $status: $said"
        [ "$(lists "$out/Big.kxo")" = "$(lists "$work/before.kxo" | head -1)"$'\n'"['Big']" ] ||
          fail "$what, run $run" "the lists are not the others' and one of the dialog's: $(lists "$out/Big.kxo")"
      else
        [ "$status" = 1 ] || fail "$what, run $run" "status $status, not 1: $said"
        grep -qF "$taken$out/Big.kxo" <<<"$said" || fail "$what, run $run" "no refusal naming the list: $said"
        cmp -s "$out/Big.kxo" "$work/before.kxo" || fail "$what, run $run" "the plug-in file changed: $(cat "$out/Big.kxo")"
        [ "$(ls -A "$out")" = Big.kxo ] || fail "$what, run $run" "written: $(ls -A "$out")"
      fi
    done
  done
done

# Every form of the layout from the first string ID 1 through the real tools.
checked=$("$source/Tests/Runner/export-check.sh" "$qxhost" "$work/moved/Big.xml" "$source" "$rez" First Last 2>&1)
grep -q "export checks passed" <<<"$checked" || fail "export-check.sh" "$checked"
[ "$failed" = 0 ] && echo "export list checks passed"
exit "$failed"
