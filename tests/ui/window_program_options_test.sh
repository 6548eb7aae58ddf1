#!/usr/bin/env bash
# The window program's own options, run as a user runs them but with no
# display at all (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM): --help and
# --version print and exit 0 without Qt; they count only as the first
# argument, and a lost standard output is an error, not a death by SIGPIPE.
#   window_program_options_test.sh ROVENDA VERSION
set -uo pipefail
program=$1 version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "$*"; failed=1; }

# Runs the program without a display; sets `status`, `out`, `err`.
run() {
  timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" \
    >"$scratch/out" 2>"$scratch/err"
  status=$?
  out=$(cat "$scratch/out") err=$(cat "$scratch/err")
}

run --help
[ "$status" -eq 0 ] || fail "--help exits $status: $err"
[[ "$out" == "usage: rovenda "* ]] || fail "--help prints: $out"
grep -qF -- "--version" <<<"$out" || fail "--help does not name --version: $out"
[ -z "$err" ] || fail "--help writes to standard error: $err"

run --version
[ "$status" -eq 0 ] || fail "--version exits $status: $err"
[ "$out" = "rovenda $version" ] || fail "--version prints: $out"
[ -z "$err" ] || fail "--version writes to standard error: $err"

# Not the first argument: the window is wanted, which needs a display here.
run /nonexistent --help
grep -q "usage" <<<"$out" && fail "--help as the second argument printed the help"

# The window, or the information box, without a display: one line on
# standard error and status 1 (not Qt's abort), with no display named, or
# with the X platform asked for and no server behind the display named.
no_display() {
  [ "$status" -eq 1 ] || fail "$1: exits $status without a display"
  [ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "$1: not one line on standard error: $err"
  grep -q "^rovenda: no display" <<<"$err" || fail "$1: says: $err"
  [ -z "$out" ] || fail "$1: writes to standard output: $out"
}
run
no_display "no argument"
run /nonexistent --help
no_display "an argument that is no option"
run /ih
no_display "/ih"
# (Xvfb in the other tests takes the lowest free numbers, never this one)
timeout 30 env -u WAYLAND_DISPLAY DISPLAY=:64999 QT_QPA_PLATFORM=xcb "$program" \
  >"$scratch/out" 2>"$scratch/err"
status=$? out=$(cat "$scratch/out") err=$(cat "$scratch/err")
no_display "an X display without a server"

# Standard output a pipe whose reader is gone before the program starts
# (a fifo opened by a reader and a writer, then the reader closed): exit 1
# with a message.
mkfifo "$scratch/pipe"
exec 3<>"$scratch/pipe" 4>"$scratch/pipe" 3<&-
timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help >&4 2>"$scratch/err"
status=$?
exec 4>&-
[ "$status" -eq 1 ] || fail "--help into a closed pipe exits $status (141: killed by SIGPIPE)"
grep -q "cannot write standard output" "$scratch/err" || fail "no message for the lost output"
exit $failed
