#!/usr/bin/env bash
# The HTML and MediaWiki exports of `qxhost reference html|wiki` on the sample
# database: pages against their goldens, tidy's message kinds against the
# baseline, no dangling link; the wiki file through xmllint with the titles
# chosen by --names (or by the version rule), both with the German language
# too; an earlier pages folder keeps the user's files and pages; a read-only OUT exits 1
# naming what could not be written, and nothing changes.
# usage: reference-pages.sh QXHOST SOURCE_DIR
set -u
qxhost=$1 source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/reference-pages.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
sample="$source/Examples/Reference"
export_tree="$source/Tests/FunctionReference/Export"
. "$source/Tests/Runner/golden.sh"
fail() { echo "FAILED: $*"; exit 1; }
# Every folder and file with its bytes' sum.
snapshot() { (cd "$1" && { find . -type d; find . -type f -exec sha1sum {} +; } | sort); }
skip_tools=${QX_SKIP_TOOL_CHECKS:-}
db="$work/db"
# Its files without the lock file a run opening it in place holds there while it reads.
mkdir "$db" && cp -r "$sample"/* "$db" && rm -rf "$db/Help"
db_before=$(snapshot "$db")
# run NAME STATUS ARGS...: the command's status must be STATUS; its output is $work/NAME.log.
run() {
  local name=$1 expected=$2
  shift 2
  "$qxhost" reference "$@" >"$work/$name.log" 2>&1
  local status=$?
  [ $status -eq "$expected" ] || { cat "$work/$name.log"; fail "$name: status $status, not $expected"; }
  [ "$(snapshot "$db")" = "$db_before" ] || fail "$name: the database folder changed"
}

# HTML into a copy of the sample's help folder, with and without the German language.
for locale in "" de-de; do
  case=html-${locale:-base} out="$work/help-${locale:-base}"
  cp -r "$sample/Help" "$out"
  run "$case" 0 html "$db/Kestrin Reference.xml" "$out" ${locale:+--locale "$locale"}
  grep -qF "wrote $out/Pages/KXByName.html" "$work/$case.log" || fail "$case: the pages are not listed"
  grep -v "^wrote $out/Pages/[^/]*\.html$\|^made $out/Pages/$" "$work/$case.log" | grep "^wrote \|^made \|^removed " \
    && fail "$case: more than the pages was written"
  [ -z "$locale" ] && for golden in KXByName.html DialogsMessages.html; do
    check_golden "$export_tree/golden/Pages/$golden.golden" "$out/Pages/$golden"
  done
  [ -n "$locale" ] && { grep -qF "<h3>Beschreibung</h3>" "$out/Pages/ObjectsLines.html" \
    || fail "$case: the German sections are missing"; }
  if [ -z "$skip_tools" ]; then
    python3 "$source/Tests/Support/check_html_links.py" "$out" || fail "$case: a link dangles"
    tidy -q -e "$out"/Pages/*.html 2>&1 | sed -n 's/^line [0-9]* column [0-9]* - //p' | sed 's/"[^"]*"/""/g' | sort -u \
      >"$work/kinds"
    grep -v '^#' "$export_tree/tidy-baseline.txt" | sort -u | comm -23 "$work/kinds" - >"$work/new-kinds"
    [ -s "$work/new-kinds" ] && { cat "$work/new-kinds"; fail "$case: tidy says something new"; }
  fi
done

# An earlier export's pages folder: its pages not written again go (they carry
# the generated-file comment), the user's files stay, their own pages too.
out="$work/help-earlier"
cp -r "$sample/Help" "$out" && mkdir "$out/Pages"
echo "mine" >"$out/Pages/notes.txt" && echo "<html><body>my own page</body></html>" >"$out/Pages/Mine.html"
sed 's/Kestrin/Earlier/g' "$export_tree/golden/Pages/KXByName.html.golden" >"$out/Pages/Old.html"
run html-earlier 0 html "$db/Kestrin Reference.xml" "$out"
[ "$(cat "$out/Pages/notes.txt")" = mine ] || fail "html-earlier: the user's file changed"
grep -qF "my own page" "$out/Pages/Mine.html" || fail "html-earlier: the user's own page went"
[ -e "$out/Pages/Old.html" ] && fail "html-earlier: the earlier page stayed"
grep -qF "removed $out/Pages/Old.html" "$work/html-earlier.log" || fail "html-earlier: the removal is not listed"
grep -qF "  Old.html" "$work/html-earlier.log" || fail "html-earlier: the earlier pages' list is not shown"

# MediaWiki: names chosen ignoring case, the version rule, the German titles.
# name | options | the titles the file holds, one per line
while IFS='|' read -r name options titles; do
  out="$work/$name" && mkdir "$out"
  eval "set -- $options"
  run "$name" 0 wiki "$db/Kestrin Reference.xml" "$out" "$@"
  grep -qF "wrote $out/kx.wiki.xml" "$work/$name.log" || fail "$name: the file is not listed"
  [ "$(ls "$out")" = kx.wiki.xml ] || fail "$name: more than the file was written"
  [ -n "$skip_tools" ] || xmllint --noout "$out/kx.wiki.xml" || fail "$name: xmllint refuses the file"
  [ "$(sed -n 's/^ *<title>\(.*\)<\/title>$/\1/p' "$out/kx.wiki.xml" | tr '\n' ' ')" = "$titles" ] \
    || fail "$name: titles $(grep -o '<title>.*</title>' "$out/kx.wiki.xml" | tr '\n' ' ')"
done <<'CASES'
wiki-names|--names "createline, LINELENGTH"|KX:CreateLine KX:LineLength 
wiki-version-rule||
wiki-german|--names CreateLine --locale de-de|KX:CreateLine/de-de 
CASES

# --names belongs to wiki alone.
"$qxhost" reference html "$db/Kestrin Reference.xml" "$work" --names A >"$work/log" 2>&1
[ $? -eq 2 ] && grep -qF "usage: reference" "$work/log" || fail "--names with html is no usage error"

# A read-only OUT: nothing is written, the place is named.
# kind | what OUT holds | what the output names
while IFS='|' read -r kind holds named; do
  out="$work/read-only-$kind-$holds" && cp -r "$sample/Help" "$out"
  [ "$holds" = pages ] && mkdir "$out/Pages" && echo "earlier" >"$out/Pages/KXByName.html"
  chmod -R a-w "$out"
  before=$(snapshot "$out")
  eval "expected=\"$named\""
  run "read-only-$kind-$holds" 1 "$kind" "$db/Kestrin Reference.xml" "$out"
  grep -qF -- "$expected" "$work/read-only-$kind-$holds.log" \
    || { cat "$work/read-only-$kind-$holds.log"; fail "read-only $kind: does not name $expected"; }
  [ "$(snapshot "$out")" = "$before" ] || fail "read-only $kind: OUT changed"
done <<'CASES'
html|help|$out/Pages
html|pages|$out/Pages/KXByName.html
wiki|help|$out/kx.wiki.xml
CASES
echo "reference pages checks passed"
