# Golden files for the shell tests, sourced by them: as Tests/Support/Golden.h
# for the unit tests, a golden sits in a golden/ folder beside the test, named
# after its file with ".golden" added, and QX_UPDATE_GOLDEN=1 writes it from
# what the code writes now.
# check_golden GOLDEN ACTUAL: fails the test with the differences.
check_golden() {
  if [ "${QX_UPDATE_GOLDEN:-}" = 1 ]; then
    mkdir -p "$(dirname "$1")" && cp "$2" "$1"
    return 0
  fi
  diff -u "$1" "$2" || { echo "FAILED: $2 differs from its golden $1 (QX_UPDATE_GOLDEN=1 rewrites it)"; exit 1; }
}
