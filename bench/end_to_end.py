#!/usr/bin/env python3
"""End-to-end figures: rovenda-table against the Python peer script writing
the same bytes, wall time and peak memory (medians over several runs), and
the peak memory of a ten-million-value table. Standard library only."""
import argparse
import filecmp
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def measure(argv):
    """Wall seconds and peak resident memory (MiB) of one run of argv. The
    memory comes from /usr/bin/time: a child forked from this Python process
    would report Python's own pages as its peak."""
    with tempfile.NamedTemporaryFile("r") as report:
        start = time.perf_counter()
        done = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] + argv,
                              stdout=subprocess.DEVNULL)
        wall = time.perf_counter() - start
        if done.returncode != 0:
            sys.exit(f"failed: {' '.join(argv)}")
        return wall, int(report.read().split()[-1]) / 1024.0


def summary(results):
    """Median and shortest wall seconds and the largest peak memory of a
    list of runs. On a shared machine whose speed swings from run to run the
    shortest run is the one that met the fewest neighbours."""
    walls = [r[0] for r in results]
    return statistics.median(walls), min(walls), max(r[1] for r in results)


def interleaved(first, second, runs):
    """Runs the two commands in turn, so that both meet the same spells of a
    shared machine's load; gives the summary of each."""
    a, b = [], []
    for _ in range(runs):
        a.append(measure(first))
        b.append(measure(second))
    return summary(a), summary(b)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table", required=True, help="path of rovenda-table")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        ours_file = os.path.join(folder, "ours.txt")
        peer_file = os.path.join(folder, "peer.txt")
        print(f"{'case':<28}{'median s: ours':>16}{'peer':>8}{'ratio':>8}"
              f"{'min s: ours':>13}{'peer':>8}{'ratio':>8}{'MiB: ours':>11}{'peer':>7}")
        for count in (65536, 1000000):
            ours, peer = interleaved(
                [args.table, "--word", "--count", str(count), "--output", ours_file],
                [sys.executable, os.path.join(HERE, "peer_table.py"), "--word", "--count", str(count),
                 "--output", peer_file],
                args.runs)
            if not filecmp.cmp(ours_file, peer_file, shallow=False):
                sys.exit(f"the two tables of {count} values differ")
            print(f"{'--word --count ' + str(count):<28}{ours[0]:>16.3f}{peer[0]:>8.3f}"
                  f"{peer[0] / ours[0]:>7.1f}x{ours[1]:>13.3f}{peer[1]:>8.3f}{peer[1] / ours[1]:>7.1f}x"
                  f"{ours[2]:>11.1f}{peer[2]:>7.1f}")
        big = summary([measure([args.table, "--count", "10000000", "--output", ours_file])])
        print(f"{'--count 10000000':<28}{big[0]:>16.3f}{'':>29}{'':>15}{big[2]:>11.1f}")


if __name__ == "__main__":
    main()
