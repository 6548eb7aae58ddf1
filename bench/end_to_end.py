#!/usr/bin/env python3
"""End-to-end figures: rovenda-table against three peers writing the same
bytes (a C program, the floor of the job, and the plain Python and NumPy
scripts), wall time and peak memory over several interleaved runs, one
ten-million-value table, and what starting and timing a program costs here
(/bin/true). Standard library only; the interpreter that runs this script
runs both scripts and needs NumPy."""
import argparse
import filecmp
import importlib.util
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = ("peer_table.py", "peer_table_numpy.py")
PEERS = ("C", "Python", "NumPy")


def wall_seconds(argv):
    """Wall seconds of one run of argv, started as a build script starts it."""
    start = time.perf_counter()
    done = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wall = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"failed: {' '.join(argv)}")
    return wall


def peak_mib(argv):
    """Peak resident memory (MiB) of one run of argv, from /usr/bin/time: a
    child forked from this Python process would report Python's own pages as
    its peak. A run of its own, so that the extra program is not timed."""
    with tempfile.NamedTemporaryFile("r") as report:
        done = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] + argv,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if done.returncode != 0:
            sys.exit(f"failed: {' '.join(argv)}")
        return int(report.read().split()[-1]) / 1024.0


def interleaved(commands, runs):
    """Runs the commands in turn, round after round, so that all meet the
    same spells of a shared machine's load; gives the median wall seconds of
    each and its peak memory in one more run."""
    walls = [[] for _ in commands]
    for _ in range(runs):
        for command, result in zip(commands, walls):
            result.append(wall_seconds(command))
    return [(statistics.median(w), peak_mib(command)) for command, w in zip(commands, walls)]


def compare_tables(count, files):
    """Stops unless every peer's file holds exactly the bytes of ours."""
    for name, peer_file in zip(PEERS, files[1:]):
        if not filecmp.cmp(files[0], peer_file, shallow=False):
            sys.exit(f"the {name} table of {count} values differs from ours")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table", required=True, help="path of rovenda-table")
    parser.add_argument("--c-peer", required=True, help="path of the C peer, peer_table")
    parser.add_argument("--runs", type=int, default=5, help="rounds of the interleaved runs")
    parser.add_argument("--big-runs", type=int, default=3, help="runs of the ten-million-value table")
    args = parser.parse_args()
    if importlib.util.find_spec("numpy") is None:
        sys.exit(f"{sys.executable} has no NumPy: run this script with the system's "
                 "python3 (Debian package python3-numpy)")

    with tempfile.TemporaryDirectory() as folder:
        files = [os.path.join(folder, name + ".txt") for name in ("ours", "c", "python", "numpy")]
        print(f"{'median of ' + str(args.runs):<26}{'wall s: ours':>13}"
              + "".join(f"{name:>8}" for name in PEERS)
              + "".join(f"{name + '/ours':>12}" for name in PEERS)
              + f"{'MiB: ours':>11}" + "".join(f"{name:>8}" for name in PEERS))
        for count in (65536, 1000000):
            options = ["--word", "--count", str(count), "--output"]
            programs = [[args.table], [args.c_peer]]
            programs += [[sys.executable, os.path.join(HERE, script)] for script in SCRIPTS]
            commands = [program + options + [path] for program, path in zip(programs, files)]
            (ours, *peers) = interleaved(commands, args.runs)
            compare_tables(count, files)
            print(f"{'--word --count ' + str(count):<26}{ours[0]:>13.3f}"
                  + "".join(f"{peer[0]:>8.3f}" for peer in peers)
                  + "".join(f"{peer[0] / ours[0]:>11.2f}x" for peer in peers)
                  + f"{ours[1]:>11.1f}" + "".join(f"{peer[1]:>8.1f}" for peer in peers))
        # What the quality report and a width of 12 bits add to a run.
        plain = [args.table, "--word", "--count", "1000000", "--output", files[0]]
        variants = (("--report json", plain + ["--report", "json"]),
                    ("--bits 12", [args.table, "--bits", "12"] + plain[2:]))
        (base, *others) = interleaved([plain] + [argv for _, argv in variants], args.runs)
        for (name, _), other in zip(variants, others):
            print(f"{'--word --count 1000000 ' + name:<38}{other[0]:>8.3f} s, "
                  f"{other[0] / base[0]:.2f}x the run without it{other[1]:>10.1f} MiB")
        [big] = interleaved([[args.table, "--count", "10000000", "--output", files[0]]], args.big_runs)
        print(f"{'--count 10000000':<26}{big[0]:>13.3f}{'':>60}{big[1]:>11.1f}")
        # The report of a prime count, whose spectrum comes from a chirp
        # (Bluestein's method), against the nearest even count's, which FFTW
        # transforms itself.
        report = [args.table, "--formula", "K*sin(X)", "--k", "32767", "--word", "--signed",
                  "--report", "json", "--output", files[0], "--count"]
        (even, prime) = interleaved([report + ["10000000"], report + ["9999991"]], args.big_runs)
        for name, run in (("10000000", even), ("9999991", prime)):
            print(f"{'--report json --count ' + name:<38}{run[0]:>8.3f} s, "
                  f"{run[0] / even[0]:.2f}x the even count{run[1]:>12.1f} MiB")
        # Every format against the text table of the same codes, at ten
        # million Word values; C and VHDL in decimal too, whose columns wait
        # for the widest number.
        word = [args.table, "--word", "--count", "10000000", "--output", files[0]]
        shapes = (([], ("c", "mem", "vhdl", "mif", "coe", "bin")),
                  (["--signed", "--dec"], ("c", "vhdl")))
        commands = []
        for shape, names in shapes:
            commands.append(word + shape)
            commands += [word + shape + ["--format", name] for name in names]
        runs = iter(interleaved(commands, args.big_runs))
        for shape, names in shapes:
            text = next(runs)
            print(f"{'--word --count 10000000 ' + ' '.join(shape):<38}{text[0]:>8.3f} s"
                  f"{'':>28}{text[1]:>8.1f} MiB")
            for name in names:
                run = next(runs)
                print(f"{'  --format ' + name:<38}{run[0]:>8.3f} s, "
                      f"{run[0] / text[0]:.2f}x the text table{run[1]:>8.1f} MiB")
        [launch] = interleaved([["/bin/true"]], args.runs)
        print(f"{'/bin/true (the harness)':<26}{launch[0]:>13.3f}")


if __name__ == "__main__":
    main()
