#!/usr/bin/env bash
# Every export makes the left control dialog item 12605, whatever ID it holds. A
# layout with a left control and another control holding 12605 is refused by
# each of them (Kestrin and Python in every form, C++), status 1, naming both
# controls, nothing written; the same layout with that control at 6 is written
# as the golden holds it, byte for byte but the time stamp.
# usage: export-left-item.sh QXHOST SOURCE_DIR   (QX_UPDATE_GOLDEN=1 rewrites the golden)
set -u
qxhost=$1 source=$2
. "$source/Tests/Runner/golden.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/export-left-item.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "$1: $2"; failed=1; }

# The left push button at 5, then a static text at ID below it.
layout() {
  cat <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<DialogBuilder><LayoutData><Name>Lefty</Name><Title>Title</Title></LayoutData><Controls>
<Control name="DialogBuilderControl" x="0" y="0"><Parameter Name="__UUID">{00000000-0000-4000-8000-000000000000}</Parameter><Parameter Name="__BottomUUID">{00000000-0000-4000-8000-000000000001}</Parameter><Parameter Name="type">kPushButton</Parameter><Parameter Name="id">5</Parameter><Parameter Name="constName">kMore</Parameter><Parameter Name="label">More</Parameter><Parameter Name="helpText">More help</Parameter><Parameter Name="isLeftCtrl">true</Parameter></Control>
<Control name="DialogBuilderControl" x="0" y="-20"><Parameter Name="__UUID">{00000000-0000-4000-8000-000000000001}</Parameter><Parameter Name="type">kStaticText</Parameter><Parameter Name="id">$1</Parameter><Parameter Name="constName">kNote</Parameter><Parameter Name="label">Note</Parameter><Parameter Name="helpText">Note help</Parameter></Control>
</Controls></DialogBuilder>
EOF
}
mkdir -p "$work/taken" "$work/free"
layout 12605 >"$work/taken/Lefty.xml"
layout 6 >"$work/free/Lefty.xml"

refusal='qxhost: critical alert: The left control is always dialog item 12605, which another control holds as its ID: "kMore" (5), "kNote" (12605)'
advice='Give the other control an ID other than 12605 in its Common Settings, then export again.'
transcript="$work/written"
: >"$transcript"
for row in "kestrin plugin" "kestrin legacy" "kestrin self" "python plugin" "python legacy" "python self" "cpp"; do
  read -r kind form <<<"$row"
  formed=() && [ -n "${form:-}" ] && formed=(--form "$form")
  what="$kind ${form:-}"

  out="$work/taken-$kind-${form:-}"
  said=$("$qxhost" export "$work/taken/Lefty.xml" "$kind" "$out" "${formed[@]}" 2>&1)
  status=$?
  [ "$status" = 1 ] || fail "$what" "status $status, not 1: $said"
  grep -qxF "$refusal" <<<"$said" && grep -qxF "$advice" <<<"$said" || fail "$what" "no refusal naming both controls: $said"
  # Only the empty plug-in file qxhost put there for the answer.
  left=$(ls -A "$out" 2>/dev/null)
  if [ "${form:-}" = plugin ]; then
    [ "$left" = Lefty.kxo ] && [ "$(cat "$out/Lefty.kxo")" = '{"lists": []}' ] || fail "$what" "written: $left"
  else
    [ -z "$left" ] || fail "$what" "written: $left"
  fi

  out="$work/free-$kind-${form:-}"
  said=$("$qxhost" export "$work/free/Lefty.xml" "$kind" "$out" "${formed[@]}" 2>&1)
  status=$?
  [ "$status" = 0 ] || fail "$what, nothing at 12605" "status $status: $said"
  for file in $(cd "$out" && ls -A); do
    echo "==== $kind ${form:-} $file" >>"$transcript"
    sed -E 's/generated [0-9]{4}:[0-9]{2}:[0-9]{2}T[0-9:]{8}/generated TIME/' "$out/$file" >>"$transcript"
  done
done
check_golden "$source/Tests/Runner/golden/left-item/written.golden" "$transcript"
[ "$failed" = 0 ] && echo "left item checks passed"
exit "$failed"
