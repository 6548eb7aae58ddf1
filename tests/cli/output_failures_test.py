#!/usr/bin/env python3
"""rovenda-table itself, where its output is lost: standard output a pipe
whose reader has gone, standard output on a full disk (/dev/full), and an
output file in a folder that does not exist. Each exits 1 with the reason on
standard error, and the program is not killed by the closed pipe.

A table file that cannot be written whole (a file-size limit) leaves the old
file byte for byte and nothing beside it (signals mid-run:
replaced_files_test.py); a fifo
without a reader is refused at once, and a file the user may not write is
refused, not replaced (run as an ordinary user, tests/cli/ordinary_user.py).

    output_failures_test.py ROVENDA_TABLE
"""
import os
import resource
import signal
import subprocess
import sys
import tempfile
import threading

import ordinary_user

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
    for args in [["--eval", "1+1"], ["--help"], ["--version"], ["--format", "c", "--output", "-"]]:
        expect(f"full disk {args}", args, full, "cannot write standard output: No space left on device")

# A closed descriptor: nothing at all may be written.
for args in [["--eval", "1"], ["--version"], ["--output", "-"]]:
    result = subprocess.run([program, *args], stderr=subprocess.PIPE, timeout=60,
                            preexec_fn=lambda: os.close(1))
    if result.returncode != 1 or result.stderr.decode() != "cannot write standard output: Bad file descriptor\n":
        failures.append(f"closed descriptor {args}: exit {result.returncode}, {result.stderr!r}")

# Formulas from standard input into a reader that goes away: the program
# stops reading and says so, instead of reading on forever.
reader, writer = os.pipe()
run = subprocess.Popen([program, "--eval", "-"], stdin=subprocess.PIPE, stdout=writer,
                       stderr=subprocess.PIPE)
os.close(writer)


def feed():
    try:
        while True:
            run.stdin.write(b"1+1\n" * 1000)
            run.stdin.flush()
    except (BrokenPipeError, ValueError, OSError):
        pass


feeder = threading.Thread(target=feed, daemon=True)
feeder.start()
os.read(reader, 10)
os.close(reader)
if run.wait(timeout=60) != 1 or run.stderr.read().decode() != "cannot write standard output: Broken pipe\n":
    failures.append(f"--eval - into a closed pipe: exit {run.returncode}")

with tempfile.TemporaryDirectory() as folder:
    target = os.path.join(folder, "missing", "table.txt")
    expect("missing folder", ["--output", target], subprocess.DEVNULL,
           f"cannot write {target}: No such file or directory")



def expect_kept(name, folder, target, old):
    with open(target, "rb") as kept:
        if kept.read() != old:
            failures.append(f"{name}: the old file changed")
    beside = sorted(os.listdir(folder))
    if beside != sorted([os.path.basename(target)]):
        failures.append(f"{name}: left beside it: {beside}")


def limited_file_size():
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (10000, 10000))


old = b"precious\n"
with tempfile.TemporaryDirectory() as folder:
    target = os.path.join(folder, "keep.vhd")
    for name, args in [("text", []), ("format", ["--format", "vhdl"])]:
        with open(target, "wb") as f:
            f.write(old)
        result = subprocess.run([program, "--count", "20000", "--output", target, *args],
                                stderr=subprocess.PIPE, preexec_fn=limited_file_size, timeout=60)
        if result.returncode != 1 or result.stderr.decode() != f"cannot write {target}: File too large\n":
            failures.append(f"file-size limit, {name}: exit {result.returncode}, {result.stderr!r}")
        expect_kept(f"file-size limit, {name}", folder, target, old)

with tempfile.TemporaryDirectory() as folder:
    fifo = os.path.join(folder, "fifo")
    os.mkfifo(fifo)
    for args in [[], ["--format", "c"]]:
        expect(f"fifo without a reader {args}", ["--output", fifo, *args], subprocess.DEVNULL,
               f"cannot write {fifo}: No such device or address")

# A report too large for the memory the process may have is refused before
# anything is written, never an abort.
def limited_memory():
    resource.setrlimit(resource.RLIMIT_AS, (2 << 30, 2 << 30))


# A sanitized build cannot start under such a limit (its shadow memory is
# reserved at once); there the case is left out.
starts_limited = subprocess.run([program, "--version"], capture_output=True, timeout=60,
                                preexec_fn=limited_memory).returncode == 0
if starts_limited:
    with tempfile.TemporaryDirectory() as folder:
        target = os.path.join(folder, "table.txt")
        result = subprocess.run([program, "--count", "2000000000", "--report", "json", "--output", target],
                                stderr=subprocess.PIPE, preexec_fn=limited_memory, timeout=60)
        said = "--report: the spectrum of 2000000000 values needs 38291 MiB, more than this process may have\n"
        if result.returncode != 1 or result.stderr.decode() != said or os.listdir(folder):
            failures.append(f"report beyond memory: exit {result.returncode}, {result.stderr!r}")


with ordinary_user.command(program) as (command, folder):
    target = os.path.join(folder, "protected.txt")
    with open(target, "wb") as f:
        f.write(old)
    os.chmod(target, 0o444)
    result = subprocess.run([*command, "--output", target], stderr=subprocess.PIPE, timeout=60)
    if result.returncode != 1 or result.stderr.decode() != f"cannot write {target}: Permission denied\n":
        failures.append(f"protected file: exit {result.returncode}, {result.stderr!r}")
    expect_kept("protected file", folder, target, old)

print("\n".join(failures) or "all write failures reported")
sys.exit(1 if failures else 0)
