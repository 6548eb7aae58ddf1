#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under CTest:
# first the normal build (the Qt UI tests offscreen, then again on the xcb
# platform on an X server of their own, Xvfb, with the window program clicked
# through XTest), then everything again built with AddressSanitizer and
# UndefinedBehaviorSanitizer, the window program on Xvfb included (the UI
# tests' xcb repeats only in the normal build); then the two fuzzers, built
# with clang, each run for a minute on its seeds (fuzz/); last rovenda-table
# for Windows, cross-built and tested under wine (scripts/build-windows.sh),
# its zip in build-windows/dist.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh --tests
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# Compiler caching: a second run on the same machine (CI on a fresh clone
# included) compiles only what changed. Paths are hashed relative to the
# clone, so clones in other folders share the cache.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DROVENDA_SANITIZE=ON -DROVENDA_BUILD_UI=ON >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs" -E '^ui_.*_xcb$'

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DROVENDA_BUILD_FUZZ=ON -DROVENDA_BUILD_UI=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target engine_fuzzer schema_fuzzer
ctest --test-dir build-fuzz --output-on-failure -j"$jobs"

./scripts/build-windows.sh build-windows/dist
