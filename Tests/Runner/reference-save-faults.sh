#!/usr/bin/env bash
# The function reference's saves as a careless or hostile folder meets them: an
# edit of the German translation closed with OK, where the file cannot be
# written. Each case must give the critical alert naming the file and the cause,
# keep the old translation and database byte for byte, and end qxhost (menu
# with --script, and run) with status 1; a script that accepts the alert ends
# with 0.
# usage: reference-save-faults.sh QXHOST SAMPLE_FOLDER [full-disk]
# With full-disk only the full disk is played, on a small tmpfs: it needs root
# and a mount, and exits 77 (skipped) without them; without it, every other case.
set -u
qxhost=$1 sample=$(realpath "$2") only=${3:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/reference-save-faults.XXXXXX")
mounted=
cleanup() {
  [ -n "$mounted" ] && umount "$mounted" 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
german="Kestrin Reference.de-de.xml"
database="Kestrin Reference.xml"

cat > "$work/edit.json" <<'JSON'
[ { "chooser": { "file": "Kestrin Reference.xml" } },
  { "choose": 5, "text": "German - Germany (de-de)" },
  { "set-text": 43, "text": "Neu geschrieben." }, "ok" ]
JSON
# The alert after the editor closed, accepted by a script of its own.
echo '[ { "alert": 0 } ]' > "$work/accept.json"

# play CASE FOLDER STATUS PATTERN ARGUMENTS...: qxhost's status and stderr, and both files kept.
play() {
  local name=$1 folder=$2 status=$3 pattern=$4
  shift 4
  local before errors actual
  before=$(cat "$folder/$german" "$folder/$database" 2>/dev/null | sha256sum)
  errors=$("$qxhost" --folder "$folder" "$@" 2>&1)
  actual=$?
  [ "$actual" -eq "$status" ] || fail "$name: status $actual, not $status: $errors"
  grep -Fq -- "$pattern" <<<"$errors" || fail "$name: no \"$pattern\" in: $errors"
  [ "$(cat "$folder/$german" "$folder/$database" 2>/dev/null | sha256sum)" = "$before" ] \
    || fail "$name: a file changed"
}

# name | how the folder is spoilt | the cause the alert gives
cases=$(cat <<'TABLE'
read-only-folder|chmod 555 "$dir"|its folder is read-only
read-only-file|chmod 444 "$dir/$german"|the file is read-only
folder-in-the-way|rm "$dir/$german" && mkdir "$dir/$german"|it is not a regular file
link-out|mv "$dir/$german" "$work/outside-$name.xml" && ln -s "$work/outside-$name.xml" "$dir/$german"|the host does not reach this file
full-disk|fill_disk "$dir"|No space left on device
TABLE
)

# A tmpfs just large enough for the sample, mounted on the case's folder, then
# filled: the save meets a full disk.
fill_disk() {
  local dir=$1
  [ "$(id -u)" -eq 0 ] || return 77
  mkdir "$dir.files" && mv "$dir"/*.xml "$dir.files/" || return 1
  mount -t tmpfs -o size=256k tmpfs "$dir" 2>/dev/null || return 77
  mounted=$dir
  cp -p "$dir.files"/*.xml "$dir/" || return 1
  dd if=/dev/zero of="$dir/filler" bs=4k 2>/dev/null
  return 0
}

while IFS='|' read -r name spoil cause; do
  [ -n "$only" ] && [ "$name" != "$only" ] && continue
  [ -z "$only" ] && [ "$name" = full-disk ] && continue
  dir="$work/$name"
  mkdir "$dir" && cp "$sample/$database" "$sample/$german" "$dir/"
  eval "$spoil"
  spoilt=$?
  [ "$spoilt" -eq 77 ] && { echo "skipped: $name needs root and a tmpfs mount"; exit 77; }
  [ "$spoilt" -eq 0 ] || { fail "$name: the folder could not be prepared"; continue; }
  play "$name (menu)" "$dir" 1 "$dir/$german: $cause" --script "$work/edit.json" menu KXFuntionReferenceMenu
  play "$name (accepted)" "$dir" 0 "could not be saved" \
    --script "$work/edit.json" --script "$work/accept.json" menu KXFuntionReferenceMenu
  cat > "$work/$name.json" <<JSON
{ "steps": [ { "menu": "KXFuntionReferenceMenu", "scripts": [ $(cat "$work/edit.json") ] } ] }
JSON
  play "$name (run)" "$dir" 1 "$german: $cause" run "$work/$name.json" --out "$dir"
done <<<"$cases"

# A folder whose path passes the alert's 255 characters: the count first, the
# path's folders give way, the file's name and the cause stay.
if [ -z "$only" ]; then
  dir="$work/long"
  for level in 1 2 3 4; do dir="$dir/a folder named at length to push the path of the file past what an alert holds $level"; done
  mkdir -p "$dir" && cp "$sample/$database" "$sample/$german" "$dir/" && chmod 444 "$dir/$german"
  play "long folder (menu)" "$dir" 1 "critical alert: 1 translation file could not be saved; its changes are lost." \
    --script "$work/edit.json" menu KXFuntionReferenceMenu
  advice=$("$qxhost" --folder "$dir" --script "$work/edit.json" menu KXFuntionReferenceMenu 2>&1 |
    grep -A1 "critical alert: 1 translation file could not be saved" | sed -n 2p)
  [[ "$advice" == "${dir:0:40}"*"/.../$german: the file is read-only" ]] && [ ${#advice} -le 255 ] ||
    fail "long folder: the advice is not the path cut before the file's name and the cause: $advice"
fi

[ "$failures" -eq 0 ] && echo "reference save fault checks passed"
exit "$failures"
