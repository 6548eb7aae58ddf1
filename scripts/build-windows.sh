#!/usr/bin/env bash
# Cross-builds rovenda-table for 64-bit Windows with MinGW-w64 (the preset
# "windows": no Qt, no FFTW, GoogleTest built from Debian's source), runs the
# core and command-line tests under wine, holds the exe to the Linux build
# byte for byte (tests/windows/same_bytes_test.py), and writes
# OUTDIR/rovenda-table-VERSION-win64.zip: the exe, its manual page as text,
# help.txt, README.md and LICENSE. No display is needed; wine keeps its files in build-windows/wine.
#
#   scripts/build-windows.sh OUTDIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 OUTDIR" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --windows
jobs=$(nproc)
build=build-windows
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY

cmake --preset windows >/dev/null
# Wine makes its prefix at its first start, which takes a while: once,
# before the build starts the test programs to list their tests. One wine
# server then serves every start, its services started here with no pipe
# of ours: a server or a service that a program's start left behind would
# hold that program's output pipes open (a caller reading them waits).
[ -f "$WINEPREFIX/system.reg" ] || wineboot --init
wineserver --wait  # for the server that wineboot started, if any
wineserver --persistent
wine cmd /c exit </dev/null >/dev/null 2>&1
trap 'wineserver --kill' EXIT
cmake --build --preset windows -j"$jobs"
# The preset leaves out the tests labelled "posix" and the one that holds
# the engine's trigonometry to the C library's, which MinGW gets wrong for
# huge arguments (sin(1e22)). The stored --eval corpus runs under wine too.
ctest --preset windows -j"$jobs"

# The same commands on the Linux build of the same source.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target rovenda-table rovenda_man_pages -j"$jobs"
python3 tests/windows/same_bytes_test.py build/bin/rovenda-table "wine $build/bin/rovenda-table.exe"
# The manual page as text, for a system without man.
LC_ALL=C.UTF-8 MANWIDTH=80 man -l build/packaging/rovenda-table.1.gz >"$build/rovenda-table.txt"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
python3 - "$out/rovenda-table-$version-win64.zip" "$build/bin/rovenda-table.exe" \
  "$build/rovenda-table.txt" help.txt README.md LICENSE <<'PYTHON'
import os, sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as archive:
    for path in sys.argv[2:]:
        archive.write(path, os.path.basename(path))
PYTHON
echo "wrote $out/rovenda-table-$version-win64.zip"
