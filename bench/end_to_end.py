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


def median_of(argv, runs):
    results = [measure(argv) for _ in range(runs)]
    return statistics.median(r[0] for r in results), max(r[1] for r in results)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table", required=True, help="path of rovenda-table")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        ours_file = os.path.join(folder, "ours.txt")
        peer_file = os.path.join(folder, "peer.txt")
        print(f"{'case':<34}{'ours s':>10}{'peer s':>10}{'ratio':>8}{'ours MiB':>10}{'peer MiB':>10}")
        for count in (65536, 1000000):
            ours = median_of([args.table, "--word", "--count", str(count), "--output", ours_file],
                             args.runs)
            peer = median_of([sys.executable, os.path.join(HERE, "peer_table.py"), "--word",
                              "--count", str(count), "--output", peer_file], args.runs)
            if not filecmp.cmp(ours_file, peer_file, shallow=False):
                sys.exit(f"the two tables of {count} values differ")
            print(f"{'--word --count ' + str(count):<34}{ours[0]:>10.3f}{peer[0]:>10.3f}"
                  f"{peer[0] / ours[0]:>7.1f}x{ours[1]:>10.1f}{peer[1]:>10.1f}")
        big = median_of([args.table, "--count", "10000000", "--output", ours_file], 1)
        print(f"{'--count 10000000':<34}{big[0]:>10.3f}{'':>10}{'':>8}{big[1]:>10.1f}")


if __name__ == "__main__":
    main()
