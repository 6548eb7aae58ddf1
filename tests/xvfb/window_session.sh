# Shared steps of the tests that drive the window program on an X server
# (run through on_xvfb.sh): a scratch folder, a stand-in for the desktop's
# opener that notes what the program asks to open, starting the program,
# finding its window, clicking, and closing it through its close box.
# Source it; it sets `scratch`, `opened_log`, `program_pid`, `window_id`.

command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 77; }
scratch=$(mktemp -d)
program_pid=
end_session() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap end_session EXIT

# The desktop's opener, replaced: it notes each address it is given.
mkdir "$scratch/bin"
opened_log=$scratch/opened
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$opened_log" >"$scratch/bin/xdg-open"
chmod +x "$scratch/bin/xdg-open"
export PATH="$scratch/bin:$PATH"

# Polls `condition` (a command) every 50 ms until it holds; fails after
# `seconds`, or at once when the program has ended.
wait_until() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if [ -n "$program_pid" ] && ! kill -0 "$program_pid" 2>/dev/null; then
      echo "the program ended while waiting for $what"; show_output; return 1
    fi
    ((SECONDS < deadline)) || { echo "no $what within $seconds s"; show_output; return 1; }
    sleep 0.05
  done
}

show_output() { [ -f "$scratch/output" ] && cat "$scratch/output"; return 0; }

window_is_shown() { window_id=$(xdotool search --onlyvisible --name '^Ровенда$' 2>/dev/null | head -n1) && [ -n "$window_id" ]; }

# Starts PROGRAM in FOLDER and waits for its main window.
start_program() {
  local program folder=$2
  program=$(realpath "$1")
  (cd "$folder" && exec "$program") >"$scratch/output" 2>&1 &
  program_pid=$!
  wait_until 30 "main window" window_is_shown
}

# Clicks the window at X, Y (pixels of its client area).
click_at() { xdotool mousemove --window "$window_id" "$1" "$2" click 1; }

opened_contains() { grep -qxF "$1" "$opened_log" 2>/dev/null; }

program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# Closes the window through its close box and waits for the program to end;
# fails unless it ends with status 0 and without any sanitizer report.
close_program() {
  "$CLOSE_WINDOW" "$window_id" || { echo "cannot send the close message"; return 1; }
  wait_until 60 "end of the program after closing" program_ended
  local status=0
  wait "$program_pid" || status=$?
  program_pid=
  if [ "$status" -ne 0 ] || grep -qE 'Sanitizer|runtime error' "$scratch/output"; then
    echo "the program ended with status $status:"; show_output; return 1
  fi
}
