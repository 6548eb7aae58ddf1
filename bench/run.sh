#!/usr/bin/env bash
# Builds the benchmarks in Release and prints their figures: the engine
# against muparser, rovenda-table against a C program, a Python and a NumPy
# script, and the window from click to idle. See bench/README.md for what
# each means.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DROVENDA_BUILD_BENCH=ON -DROVENDA_BUILD_UI=ON >/dev/null
cmake --build build-release -j2 --target engine_bench rovenda-table peer_table window_bench
bin=build-release/bin

echo "== engine: the default run's formula at its 256 points, against muparser"
"$bin"/engine_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true

echo "== end to end: rovenda-table against the C peer and the Python and NumPy scripts"
# The system's interpreter, which has NumPy (python3-numpy).
/usr/bin/python3 bench/end_to_end.py --table "$bin"/rovenda-table --c-peer "$bin"/peer_table --runs 9

echo "== manifest: 100 tables of 1,024 values, written and unchanged"
python3 bench/manifest_bench.py --table "$bin"/rovenda-table --runs 9

echo "== window: click to idle"
QT_QPA_PLATFORM=offscreen "$bin"/window_bench

echo "== window against rovenda-table: 10^6 values, in turn"
# The window measures the table's quality for its tooltip after every run,
# so the like-for-like command asks for the report too; the plain one is the
# floor.
QT_QPA_PLATFORM=offscreen "$bin"/window_bench --count 1000000 --against "$PWD/$bin"/rovenda-table \
  -- --report json
QT_QPA_PLATFORM=offscreen "$bin"/window_bench --count 1000000 --against "$PWD/$bin"/rovenda-table

echo "== tables sized to a target: the designs chosen and the runs' times"
bench/sized_tables.sh "$bin"/rovenda-table
