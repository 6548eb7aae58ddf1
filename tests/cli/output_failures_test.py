#!/usr/bin/env python3
"""rovenda-table itself, where its output is lost: standard output a pipe
whose reader has gone, standard output on a full disk (/dev/full), and an
output file in a folder that does not exist. Each exits 1 with the reason on
standard error, and the program is not killed by the closed pipe.

    output_failures_test.py ROVENDA_TABLE
"""
import os
import subprocess
import sys
import tempfile

program = sys.argv[1]
failures = []


def expect(name, args, stdout, message):
    result = subprocess.run([program, *args], stdout=stdout, stderr=subprocess.PIPE, timeout=60)
    error = result.stderr.decode()
    if result.returncode != 1 or error != message + "\n":
        failures.append(f"{name}: exit {result.returncode}, standard error {error!r}")


reader, writer = os.pipe()
os.close(reader)
expect("closed pipe", ["--output", "-"], writer, "cannot write standard output: Broken pipe")
os.close(writer)

with open("/dev/full", "wb") as full:
    expect("full disk", ["--output", "-"], full, "cannot write standard output: No space left on device")

with tempfile.TemporaryDirectory() as folder:
    target = os.path.join(folder, "missing", "table.txt")
    expect("missing folder", ["--output", target], subprocess.DEVNULL,
           f"cannot write {target}: No such file or directory")

print("\n".join(failures) or "all write failures reported")
sys.exit(1 if failures else 0)
