#!/usr/bin/env bash
# The dialog builder's and the SDK tools' generators through qxhost, each
# meeting a target it may not replace: a read-only file, a folder in the way, a
# symbolic link, a missing folder. A set's fault is put on each of its files in
# turn. Every row must end with status 1, a message naming the file and the
# cause, every target of the set (and what a link points at) byte for byte as
# before, and no scratch file beside them.
# usage: generator-write-faults.sh QXHOST MODULE LAYOUT.xml SOURCE_DIR
set -u
qxhost=$1 module=$2 layout=$(realpath "$3") source=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/generator-write-faults.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# Each generator is run into the folder OUT, its choosers answered in SUB (a
# folder inside OUT, or OUT itself when empty); files_of names its set.
run_generator() {
  local generator=$1 out=$2 sub=$3
  case $generator in
  kestrin) "$qxhost" export "$layout" kestrin "$out" --form self ;;
  python) "$qxhost" export "$layout" python "$out" --form self ;;
  kestrin-plugin) "$qxhost" export "$layout" kestrin "$out" --form plugin ;;
  python-plugin) "$qxhost" export "$layout" python "$out" --form plugin ;;
  legacy) "$qxhost" export "$layout" kestrin "$out" --form legacy ;;
  cpp) "$qxhost" export "$layout" cpp "$out" ;;
  layout) "$qxhost" layout "$layout" "$out/${sub:+$sub/}layout.xml" ;;
  layout-menu | test-script)
    sed "s|@SUB@|${sub:+$sub/}|" "$work/$generator.json" >"$out/../scenario.json"
    "$qxhost" run "$out/../scenario.json" --out "$out"
    ;;
  sdk-wiki | sdk-dotnet)
    cp "$source/Tests/SDKFunctionReference/Fixtures/ISampleInterfaces.h" "$out/"
    sed "s|@SUB@|${sub:+$sub/}|" "$work/$generator.json" >"$out/../script.json"
    "$qxhost" --module "$module" --folder "$out" --script "$out/../script.json" menu SDKFuntionReferenceMenu
    ;;
  esac
}
files_of() {
  case $1 in
  kestrin) echo layout.kx ;;
  python) echo layout.py ;;
  kestrin-plugin) echo layout.kx layout.kxo ;;
  python-plugin) echo layout.py layout.kxo ;;
  legacy) echo layout.kx layout.r ;;
  cpp) echo layout.cpp layout.h ;;
  layout | layout-menu) echo layout.xml ;;
  test-script) echo scratch/_DialogBuilder6Test.kx ;;
  sdk-wiki) echo sdk.wiki.xml ;;
  sdk-dotnet) echo INamed.cs INamedProxy_Def.cpp INamedProxy.cpp INamedProxy.h ;;
  esac
}
cat >"$work/layout-menu.json" <<JSON
{ "layout": "$layout", "steps": [ { "menu": 8, "scripts": [ [ { "chooser": { "file": "@SUB@layout.xml" } } ] ] } ] }
JSON
cat >"$work/test-script.json" <<JSON
{ "layout": "$layout", "steps": [ { "menu": 1 } ] }
JSON
for kind in wiki:12:sdk.wiki.xml dotnet:14:INamed.cs; do
  IFS=: read -r name button file <<<"$kind"
  cat >"$work/sdk-$name.json" <<JSON
[ { "chooser": { "file": "ISampleInterfaces.h" } },
  { "select": 6, "indexes": [0] },
  { "press": $button }, { "chooser": { "file": "@SUB@$file" } },
  "cancel" ]
JSON
done

# The bytes of every target of a set and of the link's victim, one line each.
state() {
  local out=$1 file
  shift
  for file in "$@" ../victim; do
    if [ -L "$out/$file" ]; then
      echo "$file -> $(readlink "$out/$file")"
    elif [ -d "$out/$file" ]; then
      echo "$file/"
    elif [ -e "$out/$file" ]; then
      echo "$file $(sha1sum <"$out/$file")"
    else echo "$file absent"; fi
  done
}

# fault: readonly, folder, link, or missing (the folder the set is answered
# into is not there; the export command makes its folder, so there a file
# stands in the folder's way, and the test script's folder is the host's own,
# made when missing, so it has no such row).
# The cause each must name, as an extended regular expression.
declare -A cause=(
  [readonly]="read-only|read only|locked"
  [folder]="is a folder|is a directory|not a regular file"
  [link]="symbolic link"
  [missing]="does not exist|no such|not a folder|cannot make the folder"
)

row=0
check() {
  local generator=$1 faulted=$2 fault=$3
  row=$((row + 1))
  local case="$work/case$row" out target file sub=
  mkdir -p "$case"
  echo "victim $row" >"$case/victim"
  out="$case/out"
  read -r -a set <<<"$(files_of "$generator")"
  mkdir -p "$out/scratch"
  # A plug-in file must hold string lists to be one.
  for file in "${set[@]}"; do
    case $file in
    *.kxo) echo "{\"lists\": [{\"name\": \"old\", \"id\": 7, \"strings\": [\"$file\"]}]}" >"$out/$file" ;;
    *) echo "old $file" >"$out/$file" ;;
    esac
  done
  target="$out/$faulted"
  case $fault in
  readonly) chmod 444 "$target" ;;
  folder) rm "$target" && mkdir "$target" && echo "inside" >"$target/kept" ;;
  link) rm "$target" && ln -s "$case/victim" "$target" ;;
  missing)
    case $generator in
    kestrin | python | legacy | cpp | *-plugin)
      rm -rf "$out" && echo "a file" >"$out"
      target=$out
      ;;
    *)
      sub=missing
      target="$out/missing/$faulted"
      ;;
    esac
    ;;
  esac
  local before after output status
  before=$(state "$out" "${set[@]}")
  output=$(run_generator "$generator" "$out" "$sub" 2>&1)
  status=$?
  after=$(state "$out" "${set[@]}")
  [ -e "$out/missing" ] && fail "$generator: the missing folder was made"
  local what="$generator, $fault $faulted"
  [ "$status" -eq 1 ] || fail "$what: status $status, not 1: $output"
  # The file is named as the host knows it: its whole path.
  grep -Fq -- "$target" <<<"$output" || fail "$what: the message names not $target: $output"
  grep -Eiq -- "${cause[$fault]}" <<<"$output" || fail "$what: the message names not the cause: $output"
  [ "$before" = "$after" ] || fail "$what: a target changed: $(diff <(echo "$before") <(echo "$after"))"
  local scratch
  scratch=$(find "$case" -name '.qxwrite-*')
  [ -z "$scratch" ] || fail "$what: scratch left: $scratch"
}

for generator in kestrin python legacy kestrin-plugin python-plugin cpp layout layout-menu test-script sdk-wiki sdk-dotnet; do
  read -r -a set <<<"$(files_of "$generator")"
  for faulted in "${set[@]}"; do
    for fault in readonly folder link; do check "$generator" "$faulted" "$fault"; done
  done
  [ "$generator" = test-script ] || check "$generator" "${set[0]}" missing
done

# A move of the set's own commit failing (QXHOST_FAIL_AT, EIO) after another file
# took its place: status 1, the alert saying which file was replaced and which
# waits; the journal and the waiting file's scratch file stay, and the next export
# into the folder finishes the set first (and says so), leaving no journal or
# scratch file. The commit's moves are the renames at which a kill leaves the journal.
moved=$work/moved
for generator in cpp sdk-dotnet; do
  read -r -a set <<<"$(files_of "$generator")"
  moves=()
  for n in $(seq 1 40); do
    rm -rf "$moved" && mkdir -p "$moved/out"
    QXHOST_KILL_AT=rename:$n run_generator "$generator" "$moved/out" "" >/dev/null 2>&1
    status=$?
    [ "$status" -eq 0 ] && break
    if [ -e "$moved/out/.qxexport.journal" ]; then
      moves+=("$n")
    elif [ "${#moves[@]}" -gt 0 ]; then break; fi
  done
  [ "${#moves[@]}" -eq "${#set[@]}" ] || { fail "$generator: the commit's moves are ${moves[*]}"; continue; }
  for n in "${moves[0]}" "${moves[-1]}"; do
    what="$generator, move $n failing"
    rm -rf "$moved" && mkdir -p "$moved/out"
    output=$(QXHOST_FAIL_AT=rename:$n:EIO run_generator "$generator" "$moved/out" "" 2>&1)
    status=$?
    [ "$status" -eq 1 ] || fail "$what: status $status, not 1: $output"
    waiting=$(cd "$moved/out" && ls -A | grep '^\.qxwrite-' | sed 's/^\.qxwrite-s[0-9]*\.//')
    [ -e "$moved/out/.qxexport.journal" ] && [ "$(wc -w <<<"$waiting")" -eq 1 ] \
      || fail "$what: the journal and one scratch file do not stay: $(ls -A "$moved/out")"
    told=$(grep -F "Replaced: " <<<"$output")
    for file in "${set[@]}"; do [ "$file" = "$waiting" ] || grep -Fq "$file" <<<"$told" || told=; done
    grep -Fq "Files replaced or removed: $((${#set[@]} - 1)). Files waiting to take their places: 1" <<<"$output" \
      && grep -Fq "Waiting: $waiting (Input/output error)" <<<"$output" && [ -n "$told" ] \
      || fail "$what: the alert does not say which files were replaced and which waits: $output"
    output=$(run_generator "$generator" "$moved/out" "" 2>&1)
    status=$?
    [ "$status" -eq 0 ] || fail "$what, then the next export: status $status: $output"
    grep -Fq "finished first: ${#set[@]}" <<<"$output" || fail "$what: the next export does not tell the finish: $output"
    [ -z "$(cd "$moved/out" && ls -A | grep '^\.qx')" ] || fail "$what: left $(ls -A "$moved/out")"
  done
done

[ "$failures" -eq 0 ] && echo "generator write fault checks passed"
exit "$failures"
