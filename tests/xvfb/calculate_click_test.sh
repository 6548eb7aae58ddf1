#!/usr/bin/env bash
# The window program on a real X server: started in an empty folder, a click
# on "Расчитать" through XTest writes table.txt with the known default table
# and asks the desktop to open it; the close box ends the program cleanly.
#   calculate_click_test.sh ROVENDA CLOSE_WINDOW EXPECTED_TABLE  (under on_xvfb.sh)
set -euo pipefail
program=$1 expected=$3
export CLOSE_WINDOW=$2
source "$(dirname "$0")/window_session.sh"

mkdir "$scratch/work"
start_program "$program" "$scratch/work"
click_at 52 153  # "Расчитать": the formula box at 5, 76; the button at 10, 65, 75 × 25
table=$scratch/work/table.txt
wait_until 30 "request to open table.txt" opened_contains "file://$table"
cmp "$table" "$expected" || { echo "table.txt differs from the default table"; exit 1; }
close_program
