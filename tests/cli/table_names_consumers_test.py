#!/usr/bin/env python3
"""rovenda-table's --name against the compilers that read its files.

    table_names_consumers_test.py ROVENDA_TABLE c|vhdl

c: headers written with sample names that the tool accepts compile and run
beside <stdint.h>, <stddef.h> and <limits.h> as C and as C++, strict and
GNU; and every name that gcc and g++ show those headers to define or
declare is refused with exit status 2.
vhdl: packages written with sample names that the tool accepts (HEX and
DEC) analyse and run with ghdl, VHDL-93 and VHDL-2008, beside a design that
uses ieee.std_logic_1164 and ieee.numeric_std and reads each constant; and
every name that std.standard and ghdl's sources of those two packages
declare is refused with exit status 2.
Exits 1 with the failures on standard error."""
import os
import re
import subprocess
import sys
import tempfile

# No two differ only in case: their headers would share an include guard.
C_ACCEPTED = [
    "table", "sine_8", "Sine", "x", "int8", "Int8_t", "uint8_t_table", "intmax",
    "INT8_MAXIMUM", "INT_MAX2", "size", "ssize", "ptrdiff", "null", "nullptr_table",
    "offset", "char_bit", "wchar", "max_align", "PATH", "Main", "Std", "standard", "final",
    "override", "import", "module", "linux2", "i386x", "signal", "note", "natural", "stdint",
]
VHDL_ACCEPTED = [
    "table", "Sine_8", "x", "class", "int", "main", "uint8_t", "std_logic2", "logic",
    "naturals", "note1", "s", "l", "r", "arg", "size", "count", "numbers", "words", "i",
    "to_x", "rise_edge", "Resized", "time2", "severity_levels", "bits", "c160", "standard",
]
C_COMPILERS = [
    ["gcc", "-x", "c", "-std=c17"], ["gcc", "-x", "c", "-std=gnu17"], ["gcc", "-x", "c", "-std=c2x"],
    ["g++", "-x", "c++", "-std=c++20"], ["g++", "-x", "c++", "-std=gnu++20"],
]
STRICT = ["-pedantic", "-Wall", "-Wextra", "-Werror"]
SYSTEM_HEADERS = "#include <stdint.h>\n#include <stddef.h>\n#include <limits.h>\n"
# The names that the VHDL package makes of NAME.
DERIVED_AFFIXES = ("_pkg", "_type", "_numbers")

failures = []


def run(argv, cwd=None, stdin=None):
    return subprocess.run(argv, cwd=cwd, input=stdin, capture_output=True, encoding="latin-1")


def write_table(tool, path, name, options):
    done = run([tool, "--name", name, "--count", "2", "--output", path] + options)
    if done.returncode != 0:
        failures.append(f"{name}: refused or failed ({done.returncode}): {done.stderr.strip()}")
        return False
    return True


def expect_refused(tool, language, names):
    """Every name is refused with status 2 and a first line naming it."""
    for name in sorted(names):
        done = run([tool, "--format", language, "--name", name, "--output", "-"])
        first = done.stderr.split("\n")[0]
        if done.returncode != 2 or not first.startswith(f'--name: "{name}" '):
            failures.append(f"{language} {name}: status {done.returncode}, {first!r}")


def c_header_names():
    """The macros and type names, without a leading "_", that the three
    headers bring in under each compiler and mode."""
    names = set()
    for compiler in C_COMPILERS:
        macros = run(compiler + ["-dM", "-E", "-"], stdin=SYSTEM_HEADERS).stdout
        names |= set(re.findall(r"^#define (\w+)", macros, re.M))
        code = run(compiler + ["-E", "-P", "-"], stdin=SYSTEM_HEADERS).stdout
        names |= typedef_names(code)
    return {name for name in names if not name.startswith("_")}


def typedef_names(code):
    """The names that the typedefs of preprocessed code declare: the last
    word before the ";" that ends each, outside braces."""
    names = set()
    for start in (m.end() for m in re.finditer(r"\btypedef\b", code)):
        depth, end = 0, start
        while end < len(code) and not (code[end] == ";" and depth == 0):
            depth += {"{": 1, "}": -1}.get(code[end], 0)
            end += 1
        words = re.findall(r"\w+", code[start:end].split("}")[-1])
        if words:
            names.add(words[-1])
    return names


def check_c(tool, folder):
    uses = []
    for i, name in enumerate(C_ACCEPTED):
        # Byte and Word, unsigned and signed, by turns.
        options = [["--word"], ["--signed"], [], ["--word", "--signed"]][i % 4]
        if write_table(tool, os.path.join(folder, name + ".h"), name,
                       ["--format", "c", "--header"] + options):
            uses.append(name)
    program = SYSTEM_HEADERS + "#include <stdio.h>\n"
    program += "".join(f'#include "{name}.h"\n' for name in uses)
    program += "\nint main(void) {\n"
    program += "".join(f'  printf("{name} %d %d\\n", (int)(sizeof {name} / sizeof {name}[0]), '
                       f"(int){name}[0]);\n" for name in uses)
    program += "  return 0;\n}\n"
    with open(os.path.join(folder, "user.c"), "w") as f:
        f.write(program)
    # Value 0 of the default table is K*sin(0)+K, 128, which a signed Byte
    # limits to 127.
    expected = "".join(f"{name} 2 {127 if i % 4 == 1 else 128}\n"
                       for i, name in enumerate(C_ACCEPTED) if name in uses)
    for compiler in C_COMPILERS:
        build = run(compiler + STRICT + ["user.c", "-o", "user"], cwd=folder)
        if build.returncode != 0:
            failures.append(f"{' '.join(compiler)}: {build.stderr[:3000]}")
            continue
        printed = run(["./user"], cwd=folder).stdout
        if printed != expected:
            failures.append(f"{' '.join(compiler)}: printed {printed!r}, expected {expected!r}")
    expect_refused(tool, "c", c_header_names())


def vhdl_user(names, dec):
    """A design in the usual context that reads value 0 and the length of
    each constant, and reports them."""
    uses = "".join(f"use work.{name}_pkg.all;\n" for name in names)
    words = {name: f"{name}(0)" if dec else f"unsigned({name}(0))" for name in names}
    reads = "".join(f'    report "{name} " & integer\'image({name}\'length) & " " & '
                    f"integer'image(to_integer({words[name]}));\n" for name in names)
    return ("library ieee;\nuse ieee.std_logic_1164.all;\nuse ieee.numeric_std.all;\n" + uses +
            "\nentity user is\nend entity user;\n\narchitecture reads of user is\n"
            "  signal clock : std_logic := '0';\nbegin\n  process\n  begin\n"
            "    wait until rising_edge(clock) for 1 ns;\n" + reads +
            "    wait;\n  end process;\nend architecture reads;\n")


def check_vhdl_variant(tool, folder, standard, dec):
    work = os.path.join(folder, f"{standard}-{'dec' if dec else 'hex'}")
    os.mkdir(work)
    names = [name for name in VHDL_ACCEPTED
             if write_table(tool, os.path.join(work, name + ".vhd"), name,
                            ["--format", "vhdl"] + (["--dec"] if dec else []))]
    with open(os.path.join(work, "user.vhd"), "w") as f:
        f.write(vhdl_user(names, dec))
    std = f"--std={standard}"
    files = [name + ".vhd" for name in names] + ["user.vhd"]
    done = run(["ghdl", "-a", std] + files, cwd=work)
    if done.returncode == 0:
        done = run(["ghdl", "--elab-run", std, "user"], cwd=work)
    label = f"ghdl {std}{' --dec' if dec else ''}"
    if done.returncode != 0:
        failures.append(f"{label}: {done.stdout[:3000]}{done.stderr[:3000]}")
        return
    reported = re.findall(r"\(report note\): (.*)", done.stdout + done.stderr)
    expected = [f"{name} 2 128" for name in names]
    if reported != expected:
        failures.append(f"{label}: reported {reported}, expected {expected}")


def vhdl_library_names():
    """What std.standard (as ghdl shows it) and ghdl's sources of
    ieee.std_logic_1164 and ieee.numeric_std declare, lower case."""
    texts = [run(["ghdl", "--disp-standard", "--std=08"]).stdout]
    config = run(["ghdl", "--disp-config"]).stdout
    library = re.search(r"library directory: (.*)", config).group(1).strip()
    for version in ("ieee2008", "ieee/v93"):
        for package in ("std_logic_1164", "numeric_std"):
            with open(os.path.join(library, "src", version, package + ".vhdl"),
                      encoding="latin-1") as f:
                texts.append(f.read())
    names = set()
    for text in texts:
        # Comments go, and character literals such as ';' become alike.
        declarations = re.sub(r"--[^\n]*", "", text).split("package body")[0]
        declarations = re.sub(r"'.'", "'c'", declarations, flags=re.S)
        names |= {m.group(1).lower() for m in re.finditer(
            r"\b(?:function|procedure|type|subtype|constant|alias|attribute)\s+"
            r"([A-Za-z]\w*)", declarations, re.I)}
        for literals in re.findall(r"\btype\s+\w+\s+is\s*\(([^;]*?)\)\s*;", declarations,
                                   re.I | re.S):
            names |= {word.strip().lower() for word in literals.split(",")
                      if re.fullmatch(r"\s*[A-Za-z]\w*\s*", word)}
        for units in re.findall(r"\bunits\b(.*?)\bend\s+units", declarations, re.I | re.S):
            names |= {unit.lower() for unit in re.findall(r"(\w+)\s*[=;]", units)}
    # Upper-case names in ghdl's display are the anonymous universal types.
    return {name for name in names if name not in ("universal_integer", "universal_real")}


def check_vhdl(tool, folder):
    for standard in ("93c", "08"):
        for dec in (False, True):
            check_vhdl_variant(tool, folder, standard, dec)
    names = vhdl_library_names()
    expect_refused(tool, "vhdl", names)
    # NAME_pkg, NAME_type, NAME_numbers and to_NAME_type go unchecked: no
    # name those libraries make visible has that form.
    derived = [name for name in names if name.endswith(DERIVED_AFFIXES)]
    if derived:
        failures.append(f"library names of a derived form: {derived}")


def main():
    tool, language = os.path.abspath(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="rovenda-names-") as folder:
        {"c": check_c, "vhdl": check_vhdl}[language](tool, folder)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
