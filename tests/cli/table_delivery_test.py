#!/usr/bin/env python3
"""rovenda-table's table where it is delivered: --open asks the desktop's
opener (a stand-in xdg-open first on PATH) to open the finished file, once,
by its absolute path, and nothing without --open; a fifo whose reader waits
gets the whole table, as a file would, through more than a pipe's buffer,
and stays a fifo with nothing beside it.

    table_delivery_test.py ROVENDA_TABLE
"""
import os
import select
import stat
import subprocess
import sys
import tempfile
import time

program = os.path.abspath(sys.argv[1])
failures = []

# Notes each call's arguments, one a line after their count, and what the
# file held when it was opened.
OPENER = """#!/bin/sh
here=$(dirname "$0")
printf '%s\\n' "$#" "$@" >>"$here/calls"
cat "$1" >>"$here/seen"
"""


def contents(path):
    with open(path, "rb") as f:
        return f.read()


with tempfile.TemporaryDirectory() as folder:
    opener = os.path.join(folder, "bin")
    os.mkdir(opener)
    with open(os.path.join(opener, "xdg-open"), "w") as f:
        f.write(OPENER)
    os.chmod(os.path.join(opener, "xdg-open"), 0o755)
    environment = dict(os.environ, PATH=opener + os.pathsep + os.environ["PATH"])
    for name, args, output, opened in [("text", ["--open"], "table.txt", True),
                                       ("format", ["--format", "c", "--open"], "table.h", True),
                                       ("without --open", [], "plain.txt", False)]:
        for note in ("calls", "seen"):
            if os.path.exists(os.path.join(opener, note)):
                os.remove(os.path.join(opener, note))
        result = subprocess.run([program, "--output", output, *args], cwd=folder, env=environment,
                                stderr=subprocess.PIPE, timeout=60)
        target = os.path.join(folder, output)
        if result.returncode != 0:
            failures.append(f"--open, {name}: exit {result.returncode}, {result.stderr!r}")
            continue
        calls_file = os.path.join(opener, "calls")
        calls = contents(calls_file).decode().splitlines() if os.path.exists(calls_file) else []
        if calls != (["1", target] if opened else []):
            failures.append(f"--open, {name}: the opener was called with {calls}")
        elif opened and contents(os.path.join(opener, "seen")) != contents(target):
            failures.append(f"--open, {name}: the file was not whole when it was opened")


def received_through(folder, args):
    """What a reader that waits on the fifo in `folder` gets from a run into
    it, and the run's exit status and standard error."""
    reader = os.open(os.path.join(folder, "table"), os.O_RDONLY | os.O_NONBLOCK)
    try:
        run = subprocess.Popen([program, "--output", "table", *args], cwd=folder,
                               stderr=subprocess.PIPE)
        received = bytearray()
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            select.select([reader], [], [], 1)
            try:
                chunk = os.read(reader, 1 << 16)
            except BlockingIOError:  # a writer, nothing written yet
                continue
            if chunk:
                received += chunk
            elif run.poll() is not None:
                break
            else:
                time.sleep(0.01)  # no writer yet
        run.wait(timeout=60)
        return bytes(received), run.returncode, run.stderr.read()
    finally:
        os.close(reader)


# The same command line writes a file in one folder and into a fifo of the
# same name in another (a format's head quotes the command).
with tempfile.TemporaryDirectory() as files, tempfile.TemporaryDirectory() as fifos:
    fifo = os.path.join(fifos, "table")
    os.mkfifo(fifo)
    for name, args in [("text", []), ("format", ["--format", "c"])]:
        args = ["--count", "100000", *args]
        subprocess.run([program, "--output", "table", *args], cwd=files, check=True, timeout=60)
        expected = contents(os.path.join(files, "table"))
        received, status, error = received_through(fifos, args)
        if status != 0 or received != expected:
            failures.append(f"fifo with a reader, {name}: exit {status}, {error!r}, "
                            f"{len(received)} bytes of {len(expected)}")
        if not stat.S_ISFIFO(os.lstat(fifo).st_mode) or os.listdir(fifos) != ["table"]:
            failures.append(f"fifo with a reader, {name}: left {os.listdir(fifos)}")
    # A format whose formula fails after many blocks of values: the reader
    # gets none of it, as a file would not be replaced.
    received, status, error = received_through(
        fifos, ["--format", "mem", "--formula", "ln(90000-X)", "--last-x", "100000",
                "--count", "100000"])
    if status != 1 or received:
        failures.append(f"fifo with a reader, a failing format: exit {status}, {error!r}, "
                        f"{len(received)} bytes")

print("\n".join(failures) or "every table delivered")
sys.exit(1 if failures else 0)
