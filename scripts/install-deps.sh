#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need,
# only when one of them is missing. Safe to run again. With --tests it also
# installs the tools that only the tests use: ccache for the repeated
# builds, Ninja for a build of the CMake example, clang with libFuzzer for the fuzzers, the Verilog and VHDL
# simulators that read the exported tables, an X server with XTest clicks for
# the window's tests on a real display, and the checkers of the Debian
# package (lintian, appstreamcli and its compose, desktop-file-validate),
# MPFR for the oracle tests of the elementary functions, and mpmath for
# src/math/make_tables.py.
# With --windows it installs what the Windows build needs: the MinGW-w64
# cross compiler, wine to run its tests, GoogleTest's source to
# cross-build it, and toml++ (header-only: the cross build takes its headers
# as they are, for the manifests). Both may be given.
set -euo pipefail
packages=(cmake g++ make qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
          libmuparser-dev fonts-liberation2 fonts-dejavu-core python3 python3-numpy time
          dpkg-dev libx11-dev libfftw3-dev pkg-config libtomlplusplus-dev qt6-translations-l10n)
for choice in "$@"; do
  case "$choice" in
    --tests) packages+=(ccache ninja-build clang libclang-rt-dev iverilog ghdl xvfb xdotool lintian appstream
                        appstream-compose desktop-file-utils libmpfr-dev python3-mpmath) ;;
    --windows) packages+=(g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev wine wine64 googletest
                          libtomlplusplus-dev) ;;
    *) echo "usage: $0 [--tests] [--windows]" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
