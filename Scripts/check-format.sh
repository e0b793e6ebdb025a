#!/usr/bin/env bash
# Checks C++ sources against the repository's .clang-format.
#   check-format.sh [--tolerant] [--fix] [--all | BASE]
# By default the files changed since BASE (main, or the whole tree when there is
# no such branch) are checked; --all checks every file. Each file that differs
# is named with its differences, and the check fails. --tolerant reports but
# never fails (the tree is not yet formatted as a whole); --fix rewrites the
# files in place instead of reporting.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends clang-format
fi

tolerant=0 fix=0 all=0 base=main
for argument in "$@"; do
  case $argument in
    --tolerant) tolerant=1 ;;
    --fix) fix=1 ;;
    --all) all=1 ;;
    -*) echo "check-format.sh: unknown option $argument" >&2; exit 2 ;;
    *) base=$argument ;;
  esac
done

pattern=('*.cpp' '*.h' '*.cc')
files=()
if [ "$all" = 0 ] && git rev-parse -q --verify "$base^{commit}" >/dev/null; then
  from=$(git merge-base HEAD "$base")
  # Changed and still present: committed since BASE, staged, or not yet staged.
  mapfile -t files < <({ git diff --name-only --diff-filter=d "$from" -- "${pattern[@]}"
                         git ls-files --others --exclude-standard -- "${pattern[@]}"; } | sort -u)
  scope="changed since $base"
else
  mapfile -t files < <(git ls-files -- "${pattern[@]}")
  scope="in the tree"
fi

if [ "$fix" = 1 ]; then
  [ ${#files[@]} -eq 0 ] || printf '%s\0' "${files[@]}" | xargs -0 -n 50 clang-format -i --style=file
  echo "format: ${#files[@]} files $scope formatted"
  exit 0
fi

# One clang-format over all the files finds those that differ; each is then shown.
mapfile -t differ < <([ ${#files[@]} -eq 0 ] || clang-format --dry-run --style=file "${files[@]}" 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
differing=${#differ[@]}
for file in "${differ[@]}"; do
  clang-format --style=file "$file" | diff -u --label "$file" --label "$file (formatted)" "$file" - || true
done
echo "format: $differing of ${#files[@]} files $scope differ from .clang-format"
if [ "$differing" -gt 0 ]; then
  if [ "$all" = 1 ]; then how=--all; else how=$base; fi
  echo "format: to apply it: bash Scripts/check-format.sh --fix $how"
  [ "$tolerant" = 1 ] || exit 1
fi
