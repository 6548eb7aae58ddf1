#!/usr/bin/env bash
# Builds in Release and prints the benchmark figures: the engine against
# muparser, the command-line twin against a Python script, and the window.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DROVENDA_BUILD_BENCH=ON -DROVENDA_BUILD_UI=ON >/dev/null
cmake --build build-release -j"$(nproc)"
bin=build-release/bin

echo "== engine: one-shot evaluation of the default run's 256 texts"
"$bin"/engine_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

echo "== end to end"
python3 bench/end_to_end.py --table "$bin"/rovenda-table

if [ -x "$bin"/window_bench ]; then
  echo "== window: click to idle"
  QT_QPA_PLATFORM=offscreen "$bin"/window_bench
fi
