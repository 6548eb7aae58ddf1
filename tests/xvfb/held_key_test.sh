#!/usr/bin/env bash
# A held key on a real X server, whose auto-repeat sends the program a stream
# of releases and presses: Return held in the formula field, then Space held
# on "Расчитать" (Shift+Tab from the field), each make one run, one request
# to open table.txt, however long they are held.
#   held_key_test.sh ROVENDA CLOSE_WINDOW  (under on_xvfb.sh)
set -euo pipefail
program=$1
export CLOSE_WINDOW=$2
source "$(dirname "$0")/window_session.sh"

mkdir "$scratch/work"
start_program "$program" "$scratch/work"
opens() { grep -c . "$opened_log" 2>/dev/null || true; }
opened_times() { [ "$(opens)" -ge "$1" ]; }

# Holds KEY for 1.5 s: past the server's repeat delay (660 ms), some twenty
# repeats.
hold() {
  xdotool keydown --window "$window_id" "$1"
  sleep 1.5
  xdotool keyup --window "$window_id" "$1"
}

click_at 200 107  # the formula field: the formula box at 5, 76; the field at 10, 20, 400 × 21
hold Return
wait_until 30 "request to open table.txt" opened_times 1
xdotool key --window "$window_id" shift+Tab
hold space
wait_until 30 "second request to open table.txt" opened_times 2
close_program  # the close comes after every key the server sent
[ "$(opens)" -eq 2 ] || { echo "held keys made $(opens) runs, not 2:"; cat "$opened_log"; exit 1; }
