#!/usr/bin/env python3
"""rovenda-table --report under a limit on its address space (RLIMIT_AS):
a report the process cannot have is refused before the run, with the memory
its spectrum needs (a prime count's chirp included), and at every limit
around the least the run takes, the run either ends with its report or is
refused: never ended by a failed allocation, in FFTW or elsewhere.

    report_memory_test.py ROVENDA_TABLE
"""
import os
import resource
import subprocess
import sys
import tempfile

program = sys.argv[1]
failures = []
MIB = 1 << 20
REFUSAL = "--report: the spectrum of {} values needs {} MiB, more than this process may have\n"


def run_limited(limit_mib, count, folder):
    """The run of `count` values with a report, its address space limited."""
    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (limit_mib * MIB, limit_mib * MIB))
    target = os.path.join(folder, "table.txt")
    if os.path.exists(target):
        os.remove(target)
    return subprocess.run([program, "--formula", "K*sin(X)", "--k", "32767", "--word", "--signed",
                           "--count", str(count), "--report", "json", "--output", target],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, preexec_fn=limit,
                          timeout=120)


def outcome(result, count):
    """'ran', 'refused', or what else happened."""
    error = result.stderr.decode()
    if result.returncode == 0 and error.startswith(f'{{"values": {count}, '):
        return "ran"
    if result.returncode == 1 and error.startswith(REFUSAL.format(count, "")[:40]):
        return "refused"
    return f"exit {result.returncode}, {error[:200]!r}"


# A sanitized build cannot start under such a limit (its shadow memory is
# reserved at once); there nothing is tried.
starts_limited = subprocess.run([program, "--version"], capture_output=True, timeout=60,
                                preexec_fn=lambda: resource.setrlimit(
                                    resource.RLIMIT_AS, (2 << 30, 2 << 30))).returncode == 0
if not starts_limited:
    print("a sanitized build does not start under a limit on its address space: nothing tried")
    sys.exit(0)

with tempfile.TemporaryDirectory() as folder:
    # The command of the report that found FFTW's abort: a prime count.
    result = run_limited(2929, 100000007, folder)
    said = REFUSAL.format(100000007, 5387)
    if result.returncode != 1 or result.stderr.decode() != said or os.listdir(folder):
        failures.append(f"prime count beyond memory: exit {result.returncode}, {result.stderr!r}")

    # Above the least limit each run takes, MiB by MiB (where the run's own
    # allocations and the transform's meet, a failure shows within a MiB
    # or two): a prime count (the chirp), counts FFTW transforms itself, an
    # even one whose half has a prime factor of 65521 and an odd one (5^8).
    for count in (199999, 262084, 390625):
        low, high = 16, 512  # refused at low, run at high
        if outcome(run_limited(high, count, folder), count) != "ran":
            failures.append(f"{count} values do not run under {high} MiB")
            continue
        while high - low > 1:
            middle = (low + high) // 2
            got = outcome(run_limited(middle, count, folder), count)
            if got not in ("ran", "refused"):
                failures.append(f"{count} values under {middle} MiB: {got}")
                break
            low, high = (low, middle) if got == "ran" else (middle, high)
        for limit in range(high - 2, high + 20):
            got = outcome(run_limited(limit, count, folder), count)
            if got not in ("ran", "refused"):
                failures.append(f"{count} values under {limit} MiB: {got}")

print("\n".join(failures) or "every report ran or was refused")
sys.exit(1 if failures else 0)
