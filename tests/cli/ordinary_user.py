"""Runs a program as an ordinary user, for what binds only such a user (a
file it may not write): as it is where the tests run as one; as root, as
nobody through setpriv, from a copy of the program in a folder under /tmp,
which nobody reaches wherever the build lies. Raises, never skips, where it
cannot.

    with ordinary_user.command(program) as (command, folder):
        subprocess.run([*command, "--output", os.path.join(folder, "t.txt")])
"""
import contextlib
import os
import shutil
import tempfile

NOBODY = 65534


@contextlib.contextmanager
def command(program):
    """Yields the command that runs `program` as an ordinary user and an
    empty folder that user may write in; both are gone afterwards."""
    with tempfile.TemporaryDirectory(dir="/tmp") as top:
        os.chmod(top, 0o755)
        folder = os.path.join(top, "work")
        os.mkdir(folder)
        os.chmod(folder, 0o777)
        if os.geteuid() != 0:
            yield [program], folder
            return
        setpriv = shutil.which("setpriv")
        if setpriv is None:
            raise RuntimeError("setpriv is missing: nothing can run as an ordinary user")
        copy = os.path.join(top, os.path.basename(program))
        shutil.copy(program, copy)
        os.chmod(copy, 0o755)
        yield [setpriv, f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", copy], folder
