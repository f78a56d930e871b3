"""The soak's own checks: each kind of fault is flagged, a script error is not, the cases are
made again byte for byte from their seed, and the scripts press every key."""

import hashlib
import os
import stat
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import monkey_soak  # noqa: E402
import soak_scripts  # noqa: E402

# A stand-in for the bench: behaves as the first word of the file FAKE_MODE in its folder says.
FAKE_BENCH = r'''#!/usr/bin/env python3
import os, signal, sys, time
mode = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "FAKE_MODE")).read().split()[0]
script = sys.argv[sys.argv.index("--script") + 1]
marker = "SOAK PLAN FILE = (not answered)\n"
end = "-- end of Flight Simulator X files/KVVosk_FlightPlans/_temp.pln\n"
plan = '<?xml version="1.0" encoding="UTF-8"?>\n<SimBase.Document>%s</SimBase.Document>\n'
if mode == "ok":
    sys.stdout.write(marker + plan % "EDDF" + end)
elif mode == "control":
    sys.stdout.write(marker + plan % "ED\x01DF" + end)
elif mode == "broken":
    sys.stdout.write(marker + plan % "<Title>" + end)
elif mode == "segv":
    os.kill(os.getpid(), signal.SIGSEGV)
elif mode == "asan":
    sys.stderr.write("==12==ERROR: AddressSanitizer: heap-use-after-free on address 0x6020\n")
    sys.exit(86)
elif mode == "hang":
    time.sleep(30)
elif mode == "warning":
    sys.stderr.write(script + ":4: warning: line key L6 pressed while R5 is pending\n")
elif mode == "script-error":
    sys.stderr.write(script + ":4: warning: line key L6 pressed while R5 is pending\n")
    sys.stderr.write(script + ":7: press: unknown key 'MINUS'\n")
    sys.exit(2)
elif mode == "load-error":
    sys.stderr.write(script + ":1: cannot load the gauge: no Linkage\n")
    sys.exit(2)
elif mode == "expect":
    sys.stderr.write(script + ":9: expected title \"X\", found \"Y\" white\n")
    sys.exit(1)
elif mode == "message":
    sys.stderr.write("mcdu-bench: something the bench did not expect\n")
'''


def tree_digest(root):
    digest = hashlib.sha256()
    for folder, folders, files in sorted(os.walk(root)):
        folders.sort()
        for name in sorted(files + [f for f in folders if os.path.islink(os.path.join(folder, f))]):
            path = os.path.join(folder, name)
            digest.update(os.path.relpath(path, root).encode())
            if os.path.islink(path):
                digest.update(b"link " + os.readlink(path).encode())
            else:
                digest.update(b"mode %o " % stat.S_IMODE(os.lstat(path).st_mode))
                os.chmod(path, 0o644)
                with open(path, "rb") as f:
                    digest.update(f.read())
    return digest.hexdigest()


class SoakChecks(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="soak-test-")
        self.bench = os.path.join(self.folder, "fake-bench")
        with open(self.bench, "w") as f:
            f.write(FAKE_BENCH)
        os.chmod(self.bench, 0o755)

    def tearDown(self):
        monkey_soak.restore_permissions(self.folder)
        monkey_soak.shutil.rmtree(self.folder, ignore_errors=True)

    def run_fake(self, mode):
        with open(os.path.join(self.folder, "FAKE_MODE"), "w") as f:
            f.write(mode)
        # Case 1 runs with a documents folder (every 50th case runs without one).
        return monkey_soak.run_case(self.bench, 7, 1, 3, self.folder)

    def test_each_fault_is_flagged_and_a_script_error_is_not(self):
        expected = {
            "ok": None,
            "control": "malformed plan file",
            "broken": "malformed plan file",
            "segv": "signal",
            "asan": "sanitizer",
            "hang": "hang",
            "warning": None,
            "script-error": None,
            "load-error": "bench error",
            "expect": "bench error",
            "message": "bench error",
        }
        for mode, kind in expected.items():
            case = self.run_fake(mode)
            self.assertEqual(case.problem[0] if case.problem else None, kind, mode)
        self.assertEqual(self.run_fake("control").problem[1], "control bytes in a value")
        self.assertIsNotNone(self.run_fake("script-error").script_error)

    def test_a_case_is_made_again_from_its_seed(self):
        digests = []
        for attempt in range(2):
            root = os.path.join(self.folder, "made-%d" % attempt)
            os.makedirs(root)
            case, documents, _, text = monkey_soak.make_case(11, 3, root)
            digests.append((tree_digest(documents), text, case.keys))
        self.assertEqual(digests[0], digests[1])

    def test_scripts_press_every_key(self):
        self.assertEqual(len(soak_scripts.KEYS), 67)
        pressed = set()
        for number in range(20):
            root = os.path.join(self.folder, "keys-%d" % number)
            os.makedirs(root)
            _, _, _, text = monkey_soak.make_case(5, number, root)
            for line in text.splitlines():
                if line.startswith("press "):
                    pressed.update(line.split()[1:])
        self.assertEqual(pressed, set(soak_scripts.KEYS))

    def test_a_case_without_documents_uses_no_file_command(self):
        # Case 49 of every 50 runs with --documents none, where the bench refuses file commands.
        root = os.path.join(self.folder, "none")
        os.makedirs(root)
        case, _, _, text = monkey_soak.make_case(7, 49, root)
        self.assertTrue(case.documents_none)
        commands = {line.split(" ", 1)[0] for line in text.splitlines()}
        self.assertFalse(commands & {"file", "cat", "remove", "copy"})


if __name__ == "__main__":
    unittest.main()
