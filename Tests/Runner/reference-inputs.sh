#!/usr/bin/env bash
# Bad input to every kind of `qxhost reference`: each case ends with status 1,
# names the file or folder (and the line where the format has one), and leaves
# the database's folder and OUT byte for byte as they were. Then the usage
# errors, each with status 2 and the usage named.
# usage: reference-inputs.sh QXHOST SOURCE_DIR
set -u
qxhost=$1 source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/reference-inputs.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
sample="$source/Examples/Reference"
fail() { echo "FAILED: $*"; exit 1; }
# Every folder and file below the work folder with its bytes' sum, in one pass for all cases;
# the runs' logs are left out.
snapshot() { (cd "$work" && { find . -path ./logs -prune -o -type d -print; find . -path ./logs -prune -o -type f -exec sha1sum {} +; } | sort); }
good=$(cat "$sample/Kestrin Reference.xml")
engine="Source/CoreKestrin/Source/Pascal.Execute.Defs.h"

# kind | what a read-only OUT holds and names
kinds='code|'"$engine"'
html|Pages
wiki|kx.wiki.xml
def|StandardMethodDefs.def'

# name | database | translation beside it (none: -) | what the output must name
cases=$(cat <<'CASES'
truncated|<?xml version="1.0"?>\n<KestrinReference>\n<Item><Name>A</Na|-|$db/Kestrin Reference.xml, line 3
unclosed|<?xml version="1.0"?>\n<KestrinReference>\n<Item><Name>A</Name>\n</KestrinReference>\n|-|$db/Kestrin Reference.xml, line 4
wrong-root|<?xml version="1.0"?>\n<Reference/>\n|-|$db/Kestrin Reference.xml
invalid-bytes|<?xml version="1.0" encoding="UTF-8"?>\n<KestrinReference>\n<Item><Name>A\xff\xfe</Name></Item>\n</KestrinReference>\n|-|$db/Kestrin Reference.xml, line 3
control-byte|<?xml version="1.0"?>\n<KestrinReference>\n<Item><Name>A\x01</Name></Item>\n</KestrinReference>\n|-|$db/Kestrin Reference.xml, line 3
empty||-|$db/Kestrin Reference.xml
foreign-characters|<?xml version="1.0" encoding="UTF-8"?>\n<KestrinReference>\n<Item><Name>A\xe4\xb8\xad</Name></Item>\n</KestrinReference>\n|-|$db/Kestrin Reference.xml, line 3
truncated-translation|good|<?xml version="1.0"?>\n<KestrinReference locale="de-de">\n<Item><Name>A|$db/Kestrin Reference.de-de.xml, line 3
foreign-translation|good|<?xml version="1.0" encoding="UTF-8"?>\n<KestrinReference locale="de-de">\n<Item><Name>CreateLine</Name><Description>\xe4\xb8\xad</Description></Item>\n</KestrinReference>\n|$db/Kestrin Reference.de-de.xml, line 3
missing|missing|-|no database file $db/Kestrin Reference.xml
read-only-out|good|-|$out/$readOnly
CASES
)

# Every case's folders first; then one snapshot, the runs side by side, and one snapshot
# after them: a busy machine slows the runs down but changes no result.
mkdir "$work/logs"
plan=()
while IFS='|' read -r kind readOnly; do
  while IFS='|' read -r name database translation named; do
    db="$work/$kind-$name" out="$work/$kind-$name-out"
    mkdir -p "$db" "$out"
    [ "$kind" = code ] && mkdir -p "$out/Source/CoreKestrin/Source" "$out/Source/Core/MacResources"
    case $database in
      missing) ;;
      good) printf '%s\n' "$good" >"$db/Kestrin Reference.xml" ;;
      *) printf "$database" >"$db/Kestrin Reference.xml" ;;
    esac
    [ "$translation" = - ] || printf "$translation" >"$db/Kestrin Reference.de-de.xml"
    if [ "$name" = read-only-out ]; then
      # Older files in the place of the export's own.
      [ "$kind" = html ] || { mkdir -p "$(dirname "$out/$readOnly")" && echo older >"$out/$readOnly"; }
      chmod -R a-w "$out"
    fi
    eval "expected=\"$named\""
    plan+=("$kind|$name|$expected")
  done <<<"$cases"
done <<<"$kinds"
before=$(snapshot)
for row in "${plan[@]}"; do
  IFS='|' read -r kind name _ <<<"$row"
  printf '%s\0' "$kind" "$work/$kind-$name/Kestrin Reference.xml" "$work/$kind-$name-out" "$work/logs/$kind-$name"
done | xargs -0 -n 4 -P "$(nproc)" sh -c \
  'timeout 300 "$0" reference "$1" "$2" "$3" >"$4.log" 2>&1; echo $? >"$4.status"' "$qxhost"
for row in "${plan[@]}"; do
  IFS='|' read -r kind name expected <<<"$row"
  log="$work/logs/$kind-$name.log" status=$(cat "$work/logs/$kind-$name.status")
  [ "$status" -eq 1 ] || { cat "$log"; fail "$kind $name: status $status, not 1"; }
  grep -qF -- "$expected" "$log" || { cat "$log"; fail "$kind $name: does not name $expected"; }
done
changed=$(diff <(echo "$before") <(snapshot) | sed -n 's|^[<>] \([0-9a-f]* *\)\{0,1\}\./\([^/]*\).*|\2|p' | sort -u)
[ -z "$changed" ] || fail "a folder changed: $(echo $changed)"

# Usage errors: status 2, the usage named, nothing made.
db="$sample/Kestrin Reference.xml" out="$work/usage-out"
mkdir "$out"
# arguments | what the message says
while IFS='|' read -r arguments said; do
  eval "set -- $arguments"
  "$qxhost" reference "$@" >"$work/log" 2>&1
  status=$?
  [ $status -eq 2 ] || { cat "$work/log"; fail "reference $arguments: status $status, not 2"; }
  grep -qF -- "$said" "$work/log" && grep -qF "usage: reference code|html|wiki|python|def DB.xml OUT" "$work/log" \
    || { cat "$work/log"; fail "reference $arguments: does not say $said and the usage"; }
  [ -z "$(ls "$out")" ] || fail "reference $arguments: made something in OUT"
done <<'CASES'
|needs a kind
pdf "$db" "$out"|not pdf
code "$db"|needs a database file and an output folder
code "$db" "$out" extra|needs a database file and an output folder
def "$db" "$out" --names A|--names chooses the entries of wiki
wiki "$db" "$out" --names|--names takes one value
wiki "$db" "$out" --locale|--locale takes one value
wiki "$db" "$out" --colour red|takes only --locale and --names
html "$db" "$out" --locale xx-xx|no language of the code xx-xx
CASES
echo "reference input checks passed"
