#!/bin/sh
# Runs a GoogleTest program of the Windows build under wine. A test program
# prints at least its filter line before its first test, so a failure with
# no output at all is wine failing to start the program (seen under load),
# not a test: that start is tried once more. Anything else is reported as
# it came.
out=$(mktemp) || exit 1
trap 'rm -f "$out"' EXIT
for attempt in 1 2; do
  wine "$@" >"$out" 2>&1 </dev/null
  status=$?
  [ "$status" -eq 0 ] || [ -s "$out" ] && break
  echo "wine gave no output and status $status; starting the program again" >&2
done
cat "$out"
exit "$status"
