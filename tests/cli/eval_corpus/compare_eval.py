#!/usr/bin/env python3
"""Runs `COMMAND --eval -` over formulas.txt and compares what it prints,
byte for byte, with expected.txt (the Linux build's output): the same values
on every platform. COMMAND is the arguments, or else ROVENDA_TABLE split as
a shell splits words, so that another build runs it too:
    compare_eval.py build/bin/rovenda-table
    ROVENDA_TABLE='wine rovenda-table.exe' compare_eval.py
With --write it stores the output as expected.txt instead."""
import os
import shlex
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
SHOWN = 10  # differing lines printed at most


def main():
    args = sys.argv[1:]
    write = bool(args) and args[0] == "--write"
    if write:
        args = args[1:]
    command = args or shlex.split(os.environ.get("ROVENDA_TABLE", ""))
    if not command:
        sys.exit("usage: compare_eval.py [--write] COMMAND... (or ROVENDA_TABLE='COMMAND')")
    formulas = (HERE / "formulas.txt").read_bytes()
    run = subprocess.run(command + ["--eval", "-"], input=formulas, capture_output=True, timeout=60)
    # Some formulas fail on purpose (exp beyond the doubles, ln 0): exit 1,
    # their messages on standard output in their place, nothing on errors.
    if run.returncode != 1 or run.stderr:
        sys.exit(f"exit {run.returncode}, standard error: {run.stderr[:500]!r}")
    expected_path = HERE / "expected.txt"
    if write:
        expected_path.write_bytes(run.stdout)
        return
    expected = expected_path.read_bytes()
    if run.stdout == expected:
        print(f"{len(formulas.splitlines())} formulas: the same bytes")
        return
    lines = zip(formulas.decode().splitlines(), expected.decode().splitlines(),
                run.stdout.decode(errors="replace").splitlines())
    differing = [(f, e, g) for f, e, g in lines if e != g]
    for f, e, g in differing[:SHOWN]:
        print(f"{f}\n  expected {e}\n  got      {g}")
    sys.exit(f"{len(differing)} values differ (or the output's length or line ends do: "
             f"{len(run.stdout)} bytes, {len(expected)} expected)")


if __name__ == "__main__":
    main()
