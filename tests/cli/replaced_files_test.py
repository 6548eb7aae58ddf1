#!/usr/bin/env python3
"""rovenda-table replacing a file that is there already, and its standard
streams, as users meet them: closed standard descriptors, a target owned by
someone else, with other hard links, a mount point or a folder the user may
not write, a disk too small (for a table or for a manifest's tables),
signals mid-run, counts out of range, a lost report, and progress on a
terminal. Each rule is a table of cases.

Runs as root (CI does: it mounts and gives files away) and takes an ordinary
user (nobody, ordinary_user.py) for the cases that need one; a case that
cannot be set up fails, except a bind mount where the machine forbids
mounting, which is said and left out.

    replaced_files_test.py ROVENDA_TABLE
"""
import os
import pty
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time

import ordinary_user

program = os.path.abspath(sys.argv[1])
failures = []
NOBODY = ordinary_user.NOBODY
OLD = b"precious old table\n"


def check(name, condition, detail=""):
    if not condition:
        failures.append(f"{name}: {detail}")


def run(args, **options):
    options.setdefault("stdout", subprocess.PIPE)
    options.setdefault("stderr", subprocess.PIPE)
    return subprocess.run([program, *args], timeout=120, **options)


def write(path, data, mode=0o644):
    with open(path, "wb") as f:
        f.write(data)
    os.chmod(path, mode)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def folder_holds_only(name, folder, names):
    check(name, sorted(os.listdir(folder)) == sorted(names), f"the folder holds {os.listdir(folder)}")


small = ["--count", "64"]
expected = run([*small, "--output", "-"]).stdout

# --- Standard descriptors closed: no file takes their number. ---------------
def made(args):
    """The file a run makes as t.txt in a folder of its own, all streams open."""
    with tempfile.TemporaryDirectory() as folder:
        result = run([*args, "--output", "t.txt"], cwd=folder)
        assert result.returncode == 0, result.stderr
        return read(os.path.join(folder, "t.txt"))


# (closed descriptor, options, what the file must hold or None for no file,
# exit code, standard error or None where it is the closed one)
lost = "cannot write standard output: Bad file descriptor\n"
closed_cases = [
    (1, ["--count", "100000", "--trace"], made(["--count", "100000"]), 1, lost),
    (1, small, made(small), 0, ""),
    (1, ["--format", "c", *small], made(["--format", "c", *small]), 0, ""),
    (1, ["--eval", "1+1"], None, 1, lost),
    (1, ["--version"], None, 1, lost),
    (2, small, made(small), 0, None),
    (2, [*small, "--report", "json"], made(small), 1, None),
    (2, ["--format", "mem", *small], made(["--format", "mem", *small]), 0, None),
    (0, small, made(small), 0, ""),
    (0, ["--format", "mif", *small], made(["--format", "mif", *small]), 0, ""),
    (0, ["--eval", "-"], None, 0, ""),
]
for descriptor, args, table, code, said in closed_cases:
    name = f"descriptor {descriptor} closed, {' '.join(args)}"
    with tempfile.TemporaryDirectory() as folder:
        target = os.path.join(folder, "t.txt")
        write(target, OLD)
        writes = table is not None
        result = run([*args, "--output", "t.txt"] if writes else args, cwd=folder,
                     stdin=None if descriptor == 0 else subprocess.DEVNULL,
                     stdout=None if descriptor == 1 else subprocess.PIPE,
                     stderr=None if descriptor == 2 else subprocess.PIPE,
                     preexec_fn=lambda d=descriptor: os.close(d))
        check(name, result.returncode == code, f"exit {result.returncode}, {result.stderr!r}")
        if said is not None:
            check(name, result.stderr.decode() == said, repr(result.stderr))
        check(name, read(target) == (table if writes else OLD), "the file is not what it should be")
        folder_holds_only(name, folder, ["t.txt"])

# --check with standard output closed still reads and compares its file.
with tempfile.TemporaryDirectory() as folder:
    run(["--format", "c", *small, "--output", "t.h"], cwd=folder)
    result = run(["--check", "t.h"], cwd=folder, stdout=None, preexec_fn=lambda: os.close(1))
    check("descriptor 1 closed, --check", result.returncode == 0, repr(result.stderr))

# --- What a replaced file keeps. ---------------------------------------------
# (owner and group, mode before, mode after): as root, the owner is kept and
# no set-ID bit survives a rewrite.
for owner, before, after in [((NOBODY, NOBODY), 0o4755, 0o755), ((NOBODY, NOBODY), 0o2775, 0o775),
                             ((0, NOBODY), 0o640, 0o640), ((NOBODY, 0), 0o6777, 0o777)]:
    name = f"owner {owner}, mode {before:o}"
    with tempfile.TemporaryDirectory() as folder:
        target = os.path.join(folder, "t.bin")
        write(target, OLD)
        os.chown(target, *owner)
        os.chmod(target, before)
        result = run(["--format", "bin", *small, "--output", target])
        status = os.stat(target)
        check(name, result.returncode == 0, repr(result.stderr))
        check(name, (status.st_uid, status.st_gid) == owner, f"now {status.st_uid}:{status.st_gid}")
        check(name, stat.S_IMODE(status.st_mode) == after, f"now {stat.S_IMODE(status.st_mode):o}")
        check(name, read(target) == run(["--format", "bin", *small, "--output", "-"]).stdout,
              "not the table")
        folder_holds_only(name, folder, ["t.bin"])

# Hard links, files of other owners and folders the user may not write: the
# table is copied in, so every link sees it and the owner stays. (who runs,
# folder mode, file owner, file mode, links)
with ordinary_user.command(program) as (as_nobody, reachable):
    for who, folder_mode, owner, mode, links in [
            ("root", 0o755, 0, 0o644, 2),
            ("root", 0o755, NOBODY, 0o600, 3),
            ("nobody", 0o777, 0, 0o666, 1),
            ("nobody", 0o755, 0, 0o666, 1),
            ("nobody", 0o1777, NOBODY, 0o644, 2)]:
        name = f"{who} writes a {mode:o} file of {owner} with {links} links in a {folder_mode:o} folder"
        folder = tempfile.mkdtemp(dir=reachable)
        target = os.path.join(folder, "t.txt")
        write(target, OLD, mode)
        names = ["t.txt", *[f"link{link}" for link in range(1, links)]]
        for link in names[1:]:
            os.link(target, os.path.join(folder, link))
        os.chown(target, owner, owner)
        os.chmod(folder, folder_mode)
        command = as_nobody if who == "nobody" else [program]
        result = subprocess.run([*command, *small, "--output", target], capture_output=True, timeout=120)
        check(name, result.returncode == 0, repr(result.stderr))
        status = os.stat(target)
        check(name, (status.st_uid, status.st_gid, stat.S_IMODE(status.st_mode)) == (owner, owner, mode),
              f"now {status.st_uid}:{status.st_gid} {stat.S_IMODE(status.st_mode):o}")
        for file in names:
            check(name, read(os.path.join(folder, file)) == expected, f"{file} is not the table")
        folder_holds_only(name, folder, names)
        shutil.rmtree(folder)

# A file that is a mount point cannot be renamed over: it is written in place.
with tempfile.TemporaryDirectory() as folder:
    source, target = os.path.join(folder, "source.txt"), os.path.join(folder, "t.txt")
    write(source, OLD)
    write(target, b"")
    if subprocess.run(["mount", "--bind", source, target], capture_output=True).returncode != 0:
        print("left out: a bind mount (this machine does not let the test mount)")
    else:
        try:
            result = run([*small, "--output", target])
            check("bind mount", result.returncode == 0, repr(result.stderr))
            check("bind mount", read(target) == expected and read(source) == expected, "not the table")
        finally:
            subprocess.run(["umount", target], check=True)
        folder_holds_only("bind mount", folder, ["source.txt", "t.txt"])

# --- A disk too small: 1 MiB of tmpfs. ----------------------------------------
disk = tempfile.mkdtemp(prefix="rovenda-disk-")
mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", disk],
                         capture_output=True).returncode == 0
check("small tmpfs", mounted, "cannot mount one")
if mounted:
    try:
        # (options, links, standard error): refused before the run when the
        # table cannot fit at all, else when the disk runs full; the old file
        # byte for byte in every case, nothing beside it.
        for args, links, said in [
                (["--count", "1000000"], 1, "cannot write {}: the table takes at least 4.9 MiB and "
                                            "its file system has 1.0 MiB free"),
                (["--count", "200000", "--format", "c", "--dec", "--k", "1e6", "--bits", "32"], 1,
                 "cannot write {}: No space left on device"),
                (["--count", "120000"], 2, "cannot write {}: No space left on device")]:
            name = f"full disk {' '.join(args)}, {links} links"
            target = os.path.join(disk, "t.txt")
            write(target, OLD)
            for link in range(1, links):
                os.link(target, os.path.join(disk, f"link{link}"))
            result = run([*args, "--output", target])
            check(name, result.returncode == 1 and result.stderr.decode() == said.format(target) + "\n",
                  f"exit {result.returncode}, {result.stderr!r}")
            check(name, read(target) == OLD, "the old file changed")
            folder_holds_only(name, disk, ["t.txt", *[f"link{link}" for link in range(1, links)]])
            for file in os.listdir(disk):
                os.unlink(os.path.join(disk, file))
        # A manifest whose tables each fit but not all together: refused
        # before its first file, every old file kept.
        manifest = os.path.join(disk, "m.toml")
        with open(manifest, "w") as out:
            for name, count in [("a", 100), ("b", 150000), ("c", 150000)]:
                out.write(f'[[table]]\noutput = "{name}.txt"\ncount = {count}\n')
        for name in "abc":
            write(os.path.join(disk, f"{name}.txt"), OLD)
        result = run(["--manifest", manifest])
        check("full disk manifest", result.returncode == 1 and result.stderr.decode().startswith(
            f"{manifest}:2:10: cannot write {disk}/a.txt: the tables written in its folder take "
            "1.5 MiB and its file system has 1.0 MiB free\n"),
              f"exit {result.returncode}, {result.stderr!r}")
        check("full disk manifest", all(read(os.path.join(disk, f"{name}.txt")) == OLD for name in "abc"),
              "an old file changed")
        folder_holds_only("full disk manifest", disk, ["m.toml", "a.txt", "b.txt", "c.txt"])
    finally:
        subprocess.run(["umount", disk], check=True)
os.rmdir(disk)


# --- Signals mid-run: the old file stays, nothing is left beside it. --------
def under_way(process, folder):
    """Whether the run has its new file open in the folder."""
    try:
        for descriptor in os.listdir(f"/proc/{process.pid}/fd"):
            if os.readlink(f"/proc/{process.pid}/fd/{descriptor}").startswith(folder):
                return True
    except OSError:
        pass
    return False


def no_core_dump():
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


# A format's file is opened after a first run over the values, so its runs
# are shorter.
text_run, format_run = ["--count", "100000000"], ["--count", "10000000", "--format", "c"]
for ending, args in [(signal.SIGINT, text_run), (signal.SIGTERM, text_run), (signal.SIGHUP, text_run),
                 (signal.SIGQUIT, text_run), (signal.SIGALRM, text_run), (signal.SIGUSR1, text_run),
                 (signal.SIGUSR2, text_run), (signal.SIGKILL, text_run),
                 (signal.SIGTERM, format_run), (signal.SIGKILL, format_run)]:
    name = f"{ending.name} {args}"
    with tempfile.TemporaryDirectory() as folder, tempfile.TemporaryDirectory() as elsewhere:
        target = os.path.join(folder, "t.txt")
        write(target, OLD)
        process = subprocess.Popen([program, *args, "--output", target],
                                   cwd=elsewhere, preexec_fn=no_core_dump)
        deadline = time.monotonic() + 30
        while not under_way(process, folder) and time.monotonic() < deadline:
            time.sleep(0.01)
        time.sleep(0.1)  # well into the run
        process.send_signal(ending)
        check(name, process.wait(timeout=60) == -ending, f"exit {process.returncode}")
        check(name, read(target) == OLD, "the old file changed")
        folder_holds_only(name, folder, ["t.txt"])

# --- Counts beyond the count's range are usage errors. -----------------------
for count in ["2147483648", "4294967296", "1000000000000", "000099999999999"]:
    with tempfile.TemporaryDirectory() as folder:
        target = os.path.join(folder, "t.txt")
        write(target, OLD)
        result = run(["--count", count, "--output", target])
        said = f"--count: {count} is more than the largest count, 2147483647\ntry 'rovenda-table --help'\n"
        check(f"count {count}", result.returncode == 2 and result.stderr.decode() == said,
              f"exit {result.returncode}, {result.stderr!r}")
        check(f"count {count}", read(target) == OLD, "the old file changed")

# --- A report that cannot be said is a failure. -------------------------------
for name, error in [("closed", None), ("full", "/dev/full")]:
    with open(error or os.devnull, "wb") as sink:
        result = run(["--count", "100", "--report", "json", "--output", "-"], stdout=subprocess.DEVNULL,
                     stderr=sink, preexec_fn=(lambda: os.close(2)) if error is None else None)
        check(f"report to a {name} standard error", result.returncode == 1, f"exit {result.returncode}")


# --- Progress: on a terminal only, for a run longer than a second. ----------
def progress_shown(terminal):
    """What standard error shows of a run held up for 1.5 s by its reader."""
    with tempfile.TemporaryDirectory() as folder:
        fifo = os.path.join(folder, "fifo")
        os.mkfifo(fifo)
        table = bytearray()

        def slow_reader():
            with open(fifo, "rb") as f:
                time.sleep(1.5)
                while chunk := f.read(65536):
                    table.extend(chunk)

        reader = threading.Thread(target=slow_reader)
        reader.start()
        while not os.path.exists(fifo):
            time.sleep(0.01)
        if terminal:
            main, side = pty.openpty()
            process = subprocess.Popen([program, "--count", "400000", "--output", fifo], stderr=side)
            os.close(side)
            shown = bytearray()
            try:
                while chunk := os.read(main, 4096):
                    shown.extend(chunk)
            except OSError:  # the terminal's other side has closed
                pass
            os.close(main)
        else:
            process = subprocess.Popen([program, "--count", "400000", "--output", fifo],
                                       stderr=subprocess.PIPE)
            shown = process.stderr.read()
        process.wait(timeout=60)
        reader.join()
        check("progress run", process.returncode == 0 and len(table) > 0, f"exit {process.returncode}")
        return shown.decode()


on_terminal = progress_shown(True)
check("progress on a terminal", "%, about " in on_terminal and on_terminal.endswith("\r"),
      repr(on_terminal[-200:]))
check("no progress into a pipe", progress_shown(False) == "", "something was shown")

print("\n".join(failures) or "replaced files keep what they were")
sys.exit(1 if failures else 0)
