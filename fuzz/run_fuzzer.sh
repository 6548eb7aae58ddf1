#!/usr/bin/env bash
# Runs a libFuzzer target for SECONDS on a corpus of its own, seeded from
# SEEDS, with the dictionary DICT and the further options given. Fails on a
# crash (a disagreement aborts), a sanitizer report, a leak or a time-out,
# printing the input that shows it; the input is also kept in the current
# folder for replaying (FUZZER FILE).
# usage: run_fuzzer.sh FUZZER SEEDS DICT SECONDS [OPTION]...
set -u
fuzzer=$1 seeds=$2 dict=$3 seconds=$4
shift 4
name=$(basename "$fuzzer")
corpus=$(mktemp -d "${TMPDIR:-/tmp}/$name-corpus-XXXXXX")
trap 'rm -rf "$corpus"' EXIT
artifacts="$PWD/$name-artifacts"
rm -rf "$artifacts" && mkdir -p "$artifacts"
log="$artifacts/log"

"$fuzzer" "$corpus" "$seeds" -dict="$dict" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if grep -qE 'ERROR: [A-Za-z]*Sanitizer|runtime error:|ERROR: libFuzzer' "$log"; then
  [ "$status" -ne 0 ] || status=1
fi
for input in "$artifacts"/*; do
  [ "$input" = "$log" ] && continue
  echo "$name: the input that shows it, $(stat -c %s "$input") bytes, kept as $input:"
  python3 -c 'import sys; print(repr(open(sys.argv[1], "rb").read()))' "$input"
  echo "replay: $fuzzer $input"
done
exit "$status"
