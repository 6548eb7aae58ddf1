#!/usr/bin/env bash
# The installed window program, started from a folder without help.txt (as
# the desktop entry starts it in the home folder): "Помощь" opens the
# help.txt that `cmake --install` put into share/rovenda.
#   installed_help_test.sh BUILD_FOLDER CLOSE_WINDOW  (under on_xvfb.sh)
set -euo pipefail
build=$1
export CLOSE_WINDOW=$2
source "$(dirname "$0")/window_session.sh"

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || { cat "$scratch/install.log"; exit 1; }
mkdir "$scratch/home"
start_program "$prefix/bin/rovenda" "$scratch/home"
click_at 377 153  # "Помощь": the formula box at 5, 76; the button at 335, 65, 75 × 25
wait_until 30 "request to open the installed help.txt" opened_contains "file://$prefix/share/rovenda/help.txt"
close_program
