#!/usr/bin/env python3
"""Two builds of rovenda-table, run on the same commands in folders of their
own, must leave the same bytes: exit code, standard output, standard error
and every file the run writes or leaves. Made for the Linux build against
the Windows exe under wine, but any two command prefixes will do:

    same_bytes_test.py 'build/bin/rovenda-table' 'wine build-windows/bin/rovenda-table.exe'

The cases are about the run, the files and the streams; the engine's values
at hard arguments are held across builds by tests/cli/eval_corpus.
"""
import os
import shlex
import subprocess
import sys
import tempfile

# Each case: steps run one after the other in the same folder, each step its
# arguments and, optionally, what it reads on standard input; or a dict of
# files (name: bytes) that a step writes into the folder first, such as a
# manifest.
SINE = ["--formula", "K*sin(X)", "--first-x", "0", "--last-x", "2*pi", "--count", "40"]
CASES = {
    "default table": [[]],
    "text table, every markup option": [[
        "--formula", "K*cos(X) - X", "--count", "100", "--k", "30000", "--signed", "--word",
        "--dec", "--prefix", "0x", "--separator", ";", "--per-line", "7"]],
    "failure mid-run": [["--formula", "1/(X-3)", "--first-x", "0", "--last-x", "10",
                         "--count", "11"]],
    "failure mid-run, old table kept": [[], ["--formula", "ln(X-5)", "--last-x", "9",
                                             "--count", "10", "--output", "table.txt"]],
    "standard output": [["--output", "-", "--count", "50", "--per-line", "9"]],
    "failure on standard output": [["--output", "-", "--formula", "sqrt(3-X)", "--count", "8",
                                    "--last-x", "7"]],
    "trace": [["--trace", "--count", "12", "--formula", "K*exp(-X)", "--last-x", "3"]],
    "count read as the window reads it": [["--count", "1e3", "--output", "-"]],
    "non-ASCII output path": [["--output", "таблица.txt", "--count", "33"]],
    "non-ASCII texts": [["--output", "-", "--count", "5", "--prefix", "№ ", "--separator", "; "],
                        ["--formula", "синус(X)", "--output", "-"]],
    "non-ASCII path, format c": [["--format", "c", "--output", "таблица.h", *SINE]],
    "missing folder": [["--output", os.path.join("missing", "table.txt")]],
    "usage error": [["--bogus"]],
    "missing value": [["--count"]],
    "bad name": [["--format", "c", "--name", "uint32_t"]],
    "report not asked": [["--report", "yaml"]],
    "help": [["--help"]],
    "version": [["--version"]],
    "eval": [["--eval", "128*sin(pi/2) + 128"], ["--eval", "(1+2"],
             ["--eval", "X*2", "--arg", "21"], ["--eval", "-"]],
    "eval from standard input": [(["--eval", "-"], b"1+1\n2^10\nsqrt(2)\n(\n7 div 2\n")],
    "check a recipe": [["--format", "mem", "--output", "t.mem", *SINE], ["--check", "t.mem"]],
    "check a stale file": [["--format", "mif", "--output", "t.mif", *SINE],
                           ["--format", "mif", "--output", "t.mif", "--count", "41",
                            "--formula", "K*sin(X)"], ["--check", "t.mif"]],
    "check without recipe": [["--format", "bin", "--output", "t.bin"], ["--check", "t.bin"]],
    "format failure leaves no file": [["--format", "coe", "--output", "t.coe",
                                       "--formula", "1/(X-2)", "--count", "9", "--last-x", "8"]],
}
MANIFEST = '''[[table]]
output = "sine.h"
format = "c"
header = true
name = "sine"
formula = "K*sin(X)"
k = 2047
bits = 12
signed = true
count = 40

[[table]]
output = "таблицы/ramp.vhd"
format = "vhdl"
name = "ramp"
formula = "X"
last-x = 40
count = "40"
word = true
dec = true

[[table]]
output = "таблицы/table.txt"
count = 100
prefix = "0x"
separator = ";"
per-line = 7

[[table]]
output = "gain.bin"
format = "bin"
formula = "K*exp(-X)"
k = 65535
bits = 16
count = 33
'''.encode()
CASES["manifest: every table, again unchanged, checked, stale"] = [
    {"in/tables.toml": MANIFEST, "in/таблицы/.keep": b""},
    ["--manifest", "in/tables.toml", "--depfile", "in/tables.d"],
    ["--manifest", "in/tables.toml", "--depfile", "in/tables.d"],
    ["--check", "in/tables.toml"],
    {"in/tables.toml": MANIFEST.replace(b"k = 2047", b"k = 2000").replace(b"count = 33", b"count = 34")},
    ["--check", "in/tables.toml"],
    ["--manifest", "in/tables.toml"]]
CASES["manifest problems: keys, types, a shared file, a formula, TOML"] = [
    {"bad.toml": b'[[table]]\noutput = "a.h"\ncont = 3\nsigned = "yes"\n'
                 b'[[table]]\noutput = "./a.h"\n',
     "formula.toml": b'[[table]]\noutput = "a.txt"\nformula = "ln(X-2)"\n',
     "syntax.toml": b'[[table]\n'},
    ["--manifest", "bad.toml"], ["--manifest", "formula.toml"], ["--manifest", "syntax.toml"],
    ["--manifest", "missing.toml"]]
for name, extra in {"c": ["--header", "--name", "sine"], "mem": [], "vhdl": ["--name", "sine"],
                    "mif": [], "coe": [], "bin": []}.items():
    for bits in [["--bits", "12", "--signed"], ["--word", "--dec"], ["--bits", "32"]]:
        if name == "vhdl" and bits == ["--bits", "32"]:
            bits = ["--bits", "31"]
        CASES[f"format {name} {' '.join(bits)}"] = [
            ["--format", name, "--output", f"t.{name}", *SINE, "--k", "2047", *bits, *extra],
            ["--format", name, "--output", "-", *SINE, "--k", "2047", *bits, *extra]]
CASES["codes: rounding, overflow, fraction"] = [[
    "--output", "-", *SINE, "--bits", "16", "--signed", "--frac", "15", "--k", "1",
    "--round", "away", "--overflow", "wrap"]]


def files_of(folder):
    found = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = f.read()
    return found


def run_case(prefix, steps):
    seen = []
    with tempfile.TemporaryDirectory() as folder:
        for step in steps:
            if isinstance(step, dict):
                for name, content in step.items():
                    os.makedirs(os.path.join(folder, os.path.dirname(name)), exist_ok=True)
                    with open(os.path.join(folder, name), "wb") as f:
                        f.write(content)
                continue
            args, stdin = step if isinstance(step, tuple) else (step, b"")
            result = subprocess.run([*prefix, *args], cwd=folder, input=stdin,
                                    capture_output=True, timeout=120)
            seen.append((result.returncode, result.stdout, result.stderr))
        return seen, files_of(folder)


def first_difference(a, b):
    at = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
    return f"at byte {at}: {a[max(0, at - 20):at + 20]!r} against {b[max(0, at - 20):at + 20]!r}"


def compare(name, steps, reference, other):
    (ref_steps, ref_files), (other_steps, other_files) = run_case(reference, steps), run_case(other, steps)
    faults = []
    for number, (r, o) in enumerate(zip(ref_steps, other_steps)):
        for what, x, y in zip(["exit code", "standard output", "standard error"], r, o):
            if x != y:
                detail = f"{x} against {y}" if what == "exit code" else first_difference(x, y)
                faults.append(f"{name}, step {number + 1}: {what} differs {detail}")
    if sorted(ref_files) != sorted(other_files):
        faults.append(f"{name}: files {sorted(ref_files)} against {sorted(other_files)}")
    for path in sorted(set(ref_files) & set(other_files)):
        if ref_files[path] != other_files[path]:
            faults.append(f"{name}: {path} differs {first_difference(ref_files[path], other_files[path])}")
    return faults


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    # The runs start in folders of their own: programs named by a relative
    # path are named absolutely.
    reference, other = ([os.path.abspath(word) if os.path.exists(word) else word
                         for word in shlex.split(prefix)] for prefix in sys.argv[1:])
    same = 0
    for name, steps in CASES.items():
        faults = compare(name, steps, reference, other)
        for fault in faults:
            print(fault)
        same += not faults
    print(f"{same} of {len(CASES)} cases the same")
    sys.exit(0 if same == len(CASES) else 1)


if __name__ == "__main__":
    main()
