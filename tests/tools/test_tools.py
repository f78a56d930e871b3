"""The commands in tools/ as a user calls them: each answers --help with its usage, and an
argument it does not know with its usage and a refusal; tools/run --documents none runs the bench
in a fresh temporary folder, removed at the end, so that the gauge's relative paths leave the
repository and the caller's folder alone."""

import os
import re
import select
import shutil
import struct
import subprocess
import tempfile
import termios
import time
import fcntl
import unittest

REPOSITORY = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOLS = os.path.join(REPOSITORY, "tools")


def programs():
    """The programs in tools/: its executable files (its folders hold sources)."""
    paths = {name: os.path.join(TOOLS, name) for name in os.listdir(TOOLS)}
    return sorted(n for n, p in paths.items() if os.path.isfile(p) and os.access(p, os.X_OK))


class ToolArguments(unittest.TestCase):
    def test_every_tool_answers_help_and_refuses_an_unknown_argument_with_its_usage(self):
        names = programs()
        self.assertIn("run", names)
        cases = [("--help", 0, "stdout"), ("-h", 0, "stdout"), ("--no-such-option", 2, "stderr")]
        for name in names:
            for argument, code, stream in cases:
                with self.subTest(tool=name, argument=argument):
                    result = subprocess.run(
                        [os.path.join(TOOLS, name), argument],
                        stdin=subprocess.DEVNULL,
                        capture_output=True,
                        text=True,
                        timeout=60,
                    )
                    self.assertEqual(result.returncode, code, result.stdout + result.stderr)
                    self.assertIn("Usage: tools/" + name, getattr(result, stream))


def write_program(path, text):
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, 0o755)


class RunWithoutDocuments(unittest.TestCase):
    """tools/run of a copy of the repository whose build is made and configured (stand-ins answer
    for the installer, the configuration and cmake), with the real bench in its build folder."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tools-run-test-")
        self.repository = os.path.join(self.root, "repository")
        self.caller = os.path.join(self.root, "caller")
        self.temporary = os.path.join(self.root, "tmp")
        stand_ins = os.path.join(self.root, "stand-ins")
        for folder in ("tools", "build/bin"):
            os.makedirs(os.path.join(self.repository, folder))
        for folder in (self.caller, self.temporary, stand_ins):
            os.makedirs(folder)
        shutil.copy2(os.path.join(TOOLS, "run"), os.path.join(self.repository, "tools", "run"))
        for name in ("tools/install-deps", "tools/configure"):
            write_program(os.path.join(self.repository, name), "#!/bin/sh\nexit 0\n")
        write_program(os.path.join(stand_ins, "cmake"), "#!/bin/sh\nexit 0\n")
        os.symlink(os.environ["MCDU_BENCH"], os.path.join(self.repository, "build/bin/mcdu-bench"))
        self.environment = dict(os.environ, TMPDIR=self.temporary, TERM="xterm-256color")
        self.environment["PATH"] = stand_ins + os.pathsep + os.environ["PATH"]
        self.environment.pop("COLORTERM", None)

    def tearDown(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def test_bench_runs_in_a_fresh_temporary_folder_removed_at_the_end(self):
        master, terminal = os.openpty()
        # Wide enough for the heading to name the folder the paths resolve against.
        fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", 40, 200, 0, 0))
        run = subprocess.Popen(
            [os.path.join(self.repository, "tools", "run"), "--documents", "none"],
            cwd=self.caller,
            env=self.environment,
            stdin=terminal,
            stdout=terminal,
            stderr=terminal,
            start_new_session=True,
        )
        os.close(terminal)
        output = b""
        try:
            pattern = re.compile(rb"paths resolve against ([^ )]+)\)")
            found = None
            end = time.monotonic() + 30
            while found is None and time.monotonic() < end and b"page off" not in output:
                if select.select([master], [], [], 0.1)[0]:
                    output += os.read(master, 65536)
                found = pattern.search(output)
            self.assertIsNotNone(found, output.decode(errors="replace"))
            folder = found.group(1).decode()
            self.assertEqual(os.path.dirname(folder), self.temporary)
            self.assertTrue(os.path.isdir(os.path.join(folder, "KVVosk_FlightPlans")))
            os.write(master, b";q")
            end = time.monotonic() + 30
            while run.poll() is None and time.monotonic() < end:
                if select.select([master], [], [], 0.1)[0]:
                    try:
                        output += os.read(master, 65536)
                    except OSError:
                        break
            self.assertEqual(run.wait(timeout=30), 0, output.decode(errors="replace"))
        finally:
            if run.poll() is None:
                run.kill()
                run.wait()
            os.close(master)
        self.assertFalse(os.path.exists(folder))
        self.assertEqual(os.listdir(self.temporary), [])
        self.assertEqual(sorted(os.listdir(self.repository)), ["build", "tools"])
        self.assertEqual(os.listdir(self.caller), [])


if __name__ == "__main__":
    unittest.main()
