#!/usr/bin/env python3
"""A manifest of 100 tables of 1,024 values each, in every format in turn
(text, c, mem, vhdl, mif, coe, bin; signed and unsigned, 8 to 24 bits),
made by rovenda-table --manifest: median wall time of a run that writes
every file (none there before), and of a run with nothing changed, which
must leave every file's time as it was.

    manifest_bench.py --table build-release/bin/rovenda-table [--runs 9]
    manifest_bench.py --write FOLDER    # only the manifest, to time by hand
"""
import argparse
import os
import statistics
import sys
import tempfile

from end_to_end import wall_seconds

TABLES, COUNT = 100, 1024
FORMATS = ["text", "c", "mem", "vhdl", "mif", "coe", "bin"]
EXTENSIONS = {"text": "txt", "c": "h", "mem": "mem", "vhdl": "vhd", "mif": "mif", "coe": "coe",
              "bin": "bin"}


def manifest():
    tables = []
    for i in range(TABLES):
        form = FORMATS[i % len(FORMATS)]
        bits = 8 + 4 * (i % 5)
        signed = i % 2 == 0
        lines = ["[[table]]", f'output = "t{i:03}.{EXTENSIONS[form]}"', f"count = {COUNT}",
                 f'formula = "K*sin(X + {i}/10)"' if signed else f'formula = "K*(1 + sin(X*{i % 7 + 1}))/2"']
        if form == "text":
            lines.append("word = true" if bits > 8 else "dec = true")
            lines.append(f"k = {2 ** (15 if bits > 8 else 7) - 1}")
        else:
            lines += [f'format = "{form}"', f"bits = {bits}", f"k = {2 ** (bits - 1) - 1}"]
            if form in ("c", "vhdl"):
                lines.append(f'name = "t{i:03}"')
        if signed:
            lines.append("signed = true")
        tables.append("\n".join(lines) + "\n")
    return "\n".join(tables)


def times_of(folder):
    return {name: os.stat(os.path.join(folder, name)).st_mtime_ns
            for name in os.listdir(folder) if not name.endswith(".toml")}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--table", help="the rovenda-table to time")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--write", metavar="FOLDER", help="only write the manifest into FOLDER")
    args = parser.parse_args()
    if args.write:
        os.makedirs(args.write, exist_ok=True)
        with open(os.path.join(args.write, "tables.toml"), "w") as f:
            f.write(manifest())
        return
    if not args.table:
        parser.error("--table or --write")
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "tables.toml")
        with open(path, "w") as f:
            f.write(manifest())
        command = [args.table, "--manifest", path]
        made = []
        for _ in range(args.runs):
            for name in times_of(folder):
                os.remove(os.path.join(folder, name))
            made.append(wall_seconds(command))
        files = times_of(folder)
        kept = [wall_seconds(command) for _ in range(args.runs)]
        untouched = times_of(folder) == files
    print(f"{TABLES} tables of {COUNT} values, {len(files)} files, median of {args.runs} runs")
    print(f"  every file written:  {statistics.median(made) * 1000:7.1f} ms  (target: under 300 ms)")
    print(f"  nothing changed:     {statistics.median(kept) * 1000:7.1f} ms  (target: under 100 ms)")
    print(f"  every file's time kept: {'yes' if untouched else 'NO'}")
    sys.exit(0 if untouched and len(files) == TABLES else 1)


if __name__ == "__main__":
    main()
