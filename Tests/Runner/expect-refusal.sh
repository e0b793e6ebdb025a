#!/usr/bin/env bash
# Runs a command that must be refused: passes when it exits with STATUS and its
# standard error matches PATTERN (extended regular expression).
# usage: expect-refusal.sh STATUS PATTERN COMMAND [ARGUMENTS...]
set -u
status=$1 pattern=$2
shift 2
errors=$("$@" 2>&1 >/dev/null)
actual=$?
if [ "$actual" -ne "$status" ]; then
  echo "exit status $actual, expected $status; stderr: $errors"
  exit 1
fi
if ! grep -Eq -- "$pattern" <<<"$errors"; then
  echo "stderr does not match /$pattern/: $errors"
  exit 1
fi
echo "refused as expected: $errors"
