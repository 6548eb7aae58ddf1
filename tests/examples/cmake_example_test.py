#!/usr/bin/env python3
"""Builds examples/cmake against this build's CMake package with one
generator, as a project that uses it would: the first build makes the
tables and the program prints their values; a second build has nothing to
do; a changed table in the manifest is made again alone (the other table's
file keeps its time, and what includes it is not compiled again), and the
program prints the new value.

    cmake_example_test.py SOURCE_FOLDER BUILD_FOLDER GENERATOR
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

source, build, generator = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*command, cwd=None):
    done = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(map(str, command))} failed:\n{done.stdout}{done.stderr}")
    return done.stdout + done.stderr


with tempfile.TemporaryDirectory(prefix="rovenda-example-") as scratch:
    project = pathlib.Path(scratch) / "project"
    shutil.copytree(source / "examples" / "cmake", project)
    binary = pathlib.Path(scratch) / "build"
    run("cmake", "-S", project, "-B", binary, "-G", generator, f"-DRovenda_DIR={build / 'cmake'}")
    tables = binary / "rovenda_tables" / "tables_demo"
    demo = binary / "tables_demo"

    first = run("cmake", "--build", binary)
    check("Making the tables of tables.toml" in first, f"the first build made no tables:\n{first}")
    printed = run(demo)
    check(printed == "sine[16] = 127\ngamma[128] = 55\n", f"the program printed {printed!r}")

    second = run("cmake", "--build", binary)
    for work in ("Making the tables", "Building C object", "Linking C executable"):
        check(work not in second, f"the second build did something ({work}):\n{second}")
    if generator == "Ninja":
        check("no work to do" in second, f"ninja found work the second time:\n{second}")

    sine_time = (tables / "sine.h").stat().st_mtime_ns
    manifest = project / "tables.toml"
    manifest.write_text(manifest.read_text().replace('formula = "255*(X/256)^2.2"',
                                                     'formula = "255*(X/256)^2"'))
    third = run("cmake", "--build", binary)
    check(re.search(r"wrote \S*gamma\.h", third) and not re.search(r"wrote \S*sine\.h", third),
          f"not only the changed table was written:\n{third}")
    check((tables / "sine.h").stat().st_mtime_ns == sine_time, "sine.h was touched")
    check("main.c" not in third and "gamma.c" in third,
          f"the build compiled other than what includes the changed table:\n{third}")
    printed = run(demo)
    check(printed == "sine[16] = 127\ngamma[128] = 64\n", f"after the change the program printed {printed!r}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
