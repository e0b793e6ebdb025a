#!/usr/bin/env bash
# The method-definition export of `qxhost reference def`: the sample database,
# with and without its German language, against its golden file and our DEF
# grammar (broken inputs, for every kind, are reference-inputs.sh's).
# usage: reference-def.sh QXHOST DEF_GRAMMAR SOURCE_DIR
set -u
qxhost=$1 grammar=$2 source=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/reference-def.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
sample="$source/Examples/Reference"
goldens="$source/Tests/Runner/golden/reference-def"
. "$source/Tests/Runner/golden.sh"
fail() { echo "FAILED: $*"; exit 1; }
snapshot() { (cd "$1" && find . -type f -exec sha1sum {} + | sort); }

for locale in "" de-de; do
  case=${locale:-base}
  db="$work/db-$case" out="$work/out-$case"
  # Its files without the lock file a run opening it in place holds there while it reads.
  mkdir "$db" && cp -r "$sample"/* "$db" && mkdir "$out"
  before=$(snapshot "$db")
  "$qxhost" reference def "$db/Kestrin Reference.xml" "$out" ${locale:+--locale "$locale"} >"$work/log" 2>&1 \
    || { cat "$work/log"; fail "the sample ($case) did not export"; }
  grep -qF "wrote $out/StandardMethodDefs.def" "$work/log" || fail "$case: the file written is not listed"
  # The descriptions are the base language's; their notes follow the active language.
  check_golden "$goldens/StandardMethodDefs${locale:+.$locale}.def.golden" "$out/StandardMethodDefs.def"
  "$grammar" "$out/StandardMethodDefs.def" || fail "$case: breaks the grammar"
  [ "$(snapshot "$db")" = "$before" ] || fail "$case: the database folder changed"
done

# A language the database does not offer is a usage error.
"$qxhost" reference def "$sample/Kestrin Reference.xml" "$work/out-base" --locale xx-xx >"$work/log" 2>&1
[ $? -eq 2 ] || fail "an unknown language is no usage error"

echo "reference def checks passed"
