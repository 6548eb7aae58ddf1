#!/usr/bin/env bash
# Runs a command on an X server of its own: starts Xvfb on a free display
# (Xvfb picks the number and tells it through -displayfd, so tests running
# side by side never share one), runs the command with DISPLAY set and Qt on
# its xcb platform, stops the server and passes the command's status on.
# Exit 77 (a skip for CTest) when Xvfb is not installed.
#   on_xvfb.sh COMMAND [ARGUMENT...]
set -uo pipefail
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 77; }
state=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$state/display" 2>"$state/xvfb.log" &
server=$!
stop() {
  kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$state"
}
trap stop EXIT

# The server writes its display number once it takes connections.
deadline=$((SECONDS + 30))
until grep -q '^[0-9]' "$state/display" 2>/dev/null; do
  if ! kill -0 "$server" 2>/dev/null || ((SECONDS >= deadline)); then
    echo "Xvfb did not start:"; cat "$state/xvfb.log"; exit 1
  fi
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$state/display")" QT_QPA_PLATFORM=xcb
# and takes a client before the command's first one (a program that finds no
# display aborts). -noreset above keeps this probe from doing harm: without it
# the server resets when the probe, its last client, leaves, and a program
# connecting during the reset finds no display.
until xdotool getdisplaygeometry >/dev/null 2>&1; do
  if ! kill -0 "$server" 2>/dev/null || ((SECONDS >= deadline)); then
    echo "Xvfb on $DISPLAY takes no client:"; cat "$state/xvfb.log"; exit 1
  fi
  sleep 0.05
done
"$@"
