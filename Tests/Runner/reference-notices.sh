#!/usr/bin/env bash
# The editor's notices on opening a database through every kind of `qxhost
# reference`: each is printed, a line of the notice a line of the output, and
# leaves the export its own status (0 here: every file written).
# usage: reference-notices.sh QXHOST SOURCE_DIR
set -u
qxhost=$1 source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/reference-notices.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
clean="$source/Tests/Runner/reference-clean/Kestrin Reference.xml"

# case | entries added to the clean database | translation beside it (none: -) | patterns of whole
# lines the output holds, ";"-separated | languages of translations beside it holding an element the
# editor does not keep
cases=$(cat <<'CASES'
case-twins|<Item><Name>Foo</Name><Type>Procedure</Type></Item><Item><Name>FOO</Name><Type>Procedure</Type></Item><Item><Name>Bar</Name><Type>Procedure</Type></Item><Item><Name>BAR</Name><Type>Procedure</Type></Item><Item><Name>Twin</Name><Type>Procedure</Type></Item><Item><Name>TWIN</Name><Type>Procedure</Type></Item><Item><Name>Twin</Name><Type>Procedure</Type></Item>|-|alert: Entries whose names differ only in letter case.* -- Bar, BAR;Foo, FOO;Twin, TWIN
translation-extras||<?xml version="1.0"?>\n<!-- kept by hand -->\n<KestrinReference locale="de-de">\n<Info><Description>Beschreibung</Description><Unknown>x</Unknown></Info>\n<Item><Name>CreateLine</Name><Description>Erzeugt.</Description></Item>\n</KestrinReference>\n|alert: 1 translation file holds parts the editor does not keep.*/Kestrin Reference.de-de.xml: <Unknown> in <Info>, a comment.*
many-translations-in-a-folder-named-at-length-so-that-its-path-gives-way-in-an-alert-so-that-its-path-gives-way-in-an-alert-so-that-its-path-gives-way-in-an-alert-||-|alert: 12 translation files hold parts the editor does not keep: they are left out when the file is saved. -- /.*/\.\.\./Kestrin Reference\...-..\.xml: <Extra> in <KestrinReference>;and 1[01] more|ar-ae ar-bh ar-dz ar-eg ar-iq ar-jo ar-kw ar-lb ar-ly ar-ma ar-om ar-qa
CASES
)
while IFS='|' read -r name entries translation said extra; do
  db="$work/$name"
  mkdir "$db"
  sed "s|^<KestrinReference>\$|&$entries|" "$clean" >"$db/Kestrin Reference.xml"
  [ "$translation" = - ] || printf "$translation" >"$db/Kestrin Reference.de-de.xml"
  for code in $extra; do
    printf '<?xml version="1.0"?>\n<KestrinReference locale="%s"><Extra/></KestrinReference>\n' "$code" \
      >"$db/Kestrin Reference.$code.xml"
  done
  for kind in code html wiki def; do
    out="$work/$name-$kind" log="$work/$name-$kind.log"
    mkdir -p "$out"
    [ $kind = code ] && mkdir -p "$out"/Source/CoreKestrin/Source "$out"/Source/Core/MacResources "$out"/Source/SDKLib/Include
    "$qxhost" reference $kind "$db/Kestrin Reference.xml" "$out" >"$log" 2>&1
    status=$?
    [ $status -eq 0 ] || { cat "$log"; fail "$name $kind: status $status, not 0"; }
    grep -q "^wrote " "$log" || { cat "$log"; fail "$name $kind: wrote nothing"; }
    IFS=';' read -ra lines <<<"$said"
    for line in "${lines[@]}"; do
      grep -qx -- "$line" "$log" || { cat "$log"; fail "$name $kind: no line $line"; }
    done
    # Each alert within the host's 255 characters, its text and its advice.
    ! awk '/^alert: / { n = split(substr($0, 8), p, " -- "); for (i = 1; i <= n; i++) if (length(p[i]) > 255) bad = 1 }
      END { exit !bad }' "$log" || { cat "$log"; fail "$name $kind: an alert passes 255 characters"; }
  done
done <<<"$cases"
echo "reference notice checks passed"
