#!/usr/bin/env bash
# The three tables sized to a target: for each, the design the search
# chooses (its table bits against the direct table's) and the whole run's
# wall time, the formula's 2^P values and the search included, timed by
# farm-bench. Usage: bench/sized_tables.sh [ROVENDA-TABLE]
set -euo pipefail
table=${1:-build-release/bin/rovenda-table}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {
  local label=$1
  shift
  echo "== $label"
  "$table" "$@" --format c --output "$out/reader.h"
  if command -v farm-bench >/dev/null; then
    farm-bench -n 9 -- "$table" "$@" --format c --output "$out/reader.h" | grep -E "wall|cpu s"
  fi
}

run "sine: 32767*sin(X), 16-bit input, 16-bit signed, linear, 1 LSB" \
  --formula '32767*sin(X)' --word --signed --in-bits 16 --interp linear --max-error 1
run "gamma: 65535*X^2.2, 12-bit input, 16-bit unsigned, quadratic, 1 LSB" \
  --formula '65535*X^2.2' --last-x 1 --word --in-bits 12 --interp quadratic --max-error 1
run "log: 65535*ln(1+X)/ln(2), 16-bit input, 16-bit unsigned, linear, 1 LSB" \
  --formula '65535*ln(1+X)/ln(2)' --last-x 1 --word --in-bits 16 --interp linear --max-error 1
