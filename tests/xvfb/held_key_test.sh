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
# repeats. Through XTest, to the focused window: a key sent to a window
# (xdotool --window) is never repeated by the server.
hold() {
  xdotool keydown "$1"
  sleep 1.5
  xdotool keyup "$1"
}

click_at 200 107  # the formula field: the formula box at 5, 76; the field at 10, 20, 400 × 21
hold Return
wait_until 30 "request to open table.txt" opened_times 1
xdotool key shift+Tab
hold space
wait_until 30 "second request to open table.txt" opened_times 2
close_program
# The opener runs apart from the program: give one still starting the time
# to note its call.
sleep 1
[ "$(opens)" -eq 2 ] || { echo "held keys made $(opens) runs, not 2:"; cat "$opened_log"; exit 1; }
