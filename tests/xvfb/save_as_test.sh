#!/usr/bin/env bash
# "Сохранить как…" on a real X server: after a run, a right click on the
# preview opens the table's menu, its first item the save dialog; the file
# typed there is saved as C, and rovenda-table --check finds it to be what
# its recipe makes.
#   save_as_test.sh ROVENDA CLOSE_WINDOW ROVENDA_TABLE  (under on_xvfb.sh)
set -euo pipefail
program=$1 table_program=$3
export CLOSE_WINDOW=$2
source "$(dirname "$0")/window_session.sh"

mkdir "$scratch/work"
start_program "$program" "$scratch/work"
click_at 52 153  # "Расчитать"
wait_until 30 "request to open table.txt" opened_contains "file://$scratch/work/table.txt"

# The menu is a second window of the program's.
menu_is_shown() { (($(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l) > 1)); }
dialog_is_shown() { xdotool search --onlyvisible --name '^Сохранить таблицу$' >/dev/null 2>&1; }
xdotool mousemove --window "$window_id" 200 260 click 3  # the preview: its box at 5, 172
wait_until 30 "table menu" menu_is_shown
xdotool key Down Return
wait_until 30 "save dialog" dialog_is_shown
# No window manager gives the dialog the keyboard: the test does, and waits
# until the server says it has it, so that no key goes elsewhere.
dialog=$(xdotool search --onlyvisible --name '^Сохранить таблицу$' | head -n1)
dialog_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ]; }
xdotool mousemove --window "$dialog" 20 20 windowfocus "$dialog"
wait_until 30 "the keyboard on the save dialog" dialog_has_focus
xdotool type --delay 20 sine.c
xdotool key Return

saved=$scratch/work/sine.c
saved_whole() { [ -s "$saved" ] && ! dialog_is_shown; }
wait_until 30 "saved sine.c" saved_whole
grep -q '^static const uint8_t table\[256\] = {$' "$saved" || { echo "sine.c:"; cat "$saved"; exit 1; }
(cd "$scratch/work" && "$table_program" --check sine.c) || { echo "sine.c fails its check"; exit 1; }
close_program
