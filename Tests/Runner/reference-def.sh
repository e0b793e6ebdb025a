#!/usr/bin/env bash
# The method-definition export of `qxhost reference def`: the sample database,
# with and without its German language, against its golden file and our DEF
# grammar; then broken inputs, each ending with status 1, naming the file or
# folder (and the line), and leaving both folders byte for byte as they were.
# usage: reference-def.sh QXHOST DEF_GRAMMAR SOURCE_DIR
set -u
qxhost=$1 grammar=$2 source=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/reference-def.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
sample="$source/Examples/Reference"
goldens="$source/Tests/Runner/reference-golden"
fail() { echo "FAILED: $*"; exit 1; }
snapshot() { (cd "$1" && find . -type f -exec sha1sum {} + | sort); }

for locale in "" de-de; do
  case=${locale:-base}
  db="$work/db-$case" out="$work/out-$case"
  cp -r "$sample" "$db" && mkdir "$out"
  before=$(snapshot "$db")
  "$qxhost" reference def "$db/Kestrin Reference.xml" "$out" ${locale:+--locale "$locale"} >"$work/log" 2>&1 \
    || { cat "$work/log"; fail "the sample ($case) did not export"; }
  grep -qF "wrote $out/StandardMethodDefs.def" "$work/log" || fail "$case: the file written is not listed"
  # The descriptions are the base language's; their notes follow the active language.
  cmp "$goldens/StandardMethodDefs${locale:+.$locale}.def" "$out/StandardMethodDefs.def" || fail "$case: differs from the golden file"
  "$grammar" "$out/StandardMethodDefs.def" || fail "$case: breaks the grammar"
  [ "$(snapshot "$db")" = "$before" ] || fail "$case: the database folder changed"
done

# A language the database does not offer is a usage error.
"$qxhost" reference def "$sample/Kestrin Reference.xml" "$work/out-base" --locale xx-xx >"$work/log" 2>&1
[ $? -eq 2 ] || fail "an unknown language is no usage error"

good=$(cat "$sample/Kestrin Reference.xml")
# name | database | translation beside it (none: -) | what stderr must name
while IFS='|' read -r name database translation named; do
  db="$work/bad-$name" out="$work/bad-out-$name"
  mkdir -p "$db" "$out"
  case $database in
    missing) ;;
    good) printf '%s\n' "$good" >"$db/Kestrin Reference.xml" ;;
    *) printf "$database" >"$db/Kestrin Reference.xml" ;;
  esac
  [ "$translation" = - ] || printf "$translation" >"$db/Kestrin Reference.de-de.xml"
  [ "$name" = read-only-out ] && chmod a-w "$out"
  before_db=$(snapshot "$db") before_out=$(snapshot "$out")
  "$qxhost" reference def "$db/Kestrin Reference.xml" "$out" >"$work/log" 2>&1
  status=$?
  [ $status -eq 1 ] || { cat "$work/log"; fail "$name: status $status, not 1"; }
  eval "expected=\"$named\""
  grep -qF -- "$expected" "$work/log" || { cat "$work/log"; fail "$name: does not name $expected"; }
  [ "$(snapshot "$db")" = "$before_db" ] && [ "$(snapshot "$out")" = "$before_out" ] \
    || fail "$name: a folder changed"
done <<'CASES'
truncated|<?xml version="1.0"?>\n<KestrinReference>\n<Item><Name>A</Na|-|$db/Kestrin Reference.xml, line 3
wrong-root|<?xml version="1.0"?>\n<Reference/>\n|-|$db/Kestrin Reference.xml
truncated-translation|good|<?xml version="1.0"?>\n<KestrinReference locale="de-de">\n<Item><Name>A|$db/Kestrin Reference.de-de.xml, line 3
missing|missing|-|no database file $db/Kestrin Reference.xml
read-only-out|good|-|$out/StandardMethodDefs.def
CASES
echo "reference def checks passed"
