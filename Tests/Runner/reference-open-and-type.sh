#!/usr/bin/env bash
# What the function reference makes of the texts it meets: a script typing
# non-ASCII text into the editor, translation files holding internal entities,
# external ones, and parts the writer leaves out. Each case runs the command on
# a copy of the sample database and its German file, then checks qxhost's
# status, its stderr and the German file.
# usage: reference-open-and-type.sh QXHOST SAMPLE_FOLDER
set -u
qxhost=$1 sample=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/reference-open-and-type.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
german="Kestrin Reference.de-de.xml"

# script TEXT: the editor opens the sample, shows German, types TEXT as the first
# entry's German description and closes with OK.
script() {
  cat <<JSON
[ { "chooser": { "file": "Kestrin Reference.xml" } },
  { "choose": 5, "text": "German - Germany (de-de)" },
  { "set-text": 43, "text": "$1" }, "ok" ]
JSON
}

# The German file with a document type declaring `co` (and `ext`, outside),
# and `REFERENCE` written into LineLength's description.
with_entity() {
  local reference=${1//&/\\&}
  LC_ALL=C sed -e '1a <!DOCTYPE KestrinReference [<!ENTITY co "Firma"><!ENTITY ext SYSTEM "other.xml">]>' \
      -e "s|<Description>Die L.nge der Linie \[\[p:1\]\].</Description>|<Description>Von der $reference geliefert.</Description>|" \
      "$sample/$german"
}

# name | typed text | how the German file is made | status | stderr holds | the German file then holds
cases=$(cat <<'TABLE'
non-ascii|geändert|cat "$sample/$german"|0|answered 0|<Description>geändert</Description>
lacking|Grüße α|cat "$sample/$german"|2|dialog script, step 3, "text": "Grüße α" holds a character the application's text encoding lacks|Erzeugt eine Linie von
entity|Neu.|with_entity '&co;'|0|answered 0|<Description>Von der Firma geliefert.</Description>
external-entity|Neu.|with_entity '&ext;'|1|1 translation file could not be read; its language is left out.|<!ENTITY ext SYSTEM
not-kept|Neu.|sed -e 's#<Name>LineLength</Name>#&<Extra>x</Extra><!-- kept? -->#' "$sample/$german"|0|1 translation file holds parts the editor does not keep|<Description>Neu.</Description>
TABLE
)

while IFS='|' read -r name typed make status pattern holds; do
  dir="$work/$name"
  mkdir "$dir" && cp "$sample/Kestrin Reference.xml" "$dir/"
  eval "$make" > "$dir/$german"
  script "$typed" > "$work/$name.json"
  errors=$("$qxhost" --folder "$dir" --script "$work/$name.json" menu KXFuntionReferenceMenu 2>&1)
  actual=$?
  echo "$errors" > "$work/$name.log"
  [ "$actual" -eq "$status" ] || fail "$name: status $actual, not $status: $errors"
  grep -Fq -- "$pattern" <<<"$errors" || fail "$name: no \"$pattern\" in: $errors"
  grep -Fq -- "$holds" "$dir/$german" || fail "$name: the German file lacks \"$holds\""
  xmllint --noout "$dir/$german" 2>/dev/null || fail "$name: xmllint refuses the German file"
done <<<"$cases"

# The external entity is named with its file and the line of the reference (27 in the sample, and the
# document type line).
grep -Eq "$work/external-entity/$german, line 28: the entity &ext; lies outside" "$work/external-entity.log" \
  || fail "external-entity: the file and line are not named: $(cat "$work/external-entity.log")"
# What the writer leaves out is named on opening, with the file.
grep -Fq "$work/not-kept/$german: <Extra> in <Item>, a comment or processing instruction" "$work/not-kept.log" \
  || fail "not-kept: the parts left out are not named: $(cat "$work/not-kept.log")"
# In a scenario, the text a script cannot type fails its step, named.
echo "{ \"steps\": [ { \"menu\": \"KXFuntionReferenceMenu\", \"scripts\": [ $(cat "$work/lacking.json") ] } ] }" \
  > "$work/lacking-run.json"
errors=$("$qxhost" run "$work/lacking-run.json" --out "$work/lacking" 2>&1)
status=$?
[ "$status" -eq 1 ] && grep -Fq 'step 1: dialog script: dialog script, step 3, "text"' <<<"$errors" \
  || fail "lacking (run): status $status: $errors"

[ "$failures" -eq 0 ] && echo "reference open and type checks passed"
exit "$failures"
