"""The commands in tools/ as a user calls them: each answers --help with its usage, and an
argument it does not know with its usage and a refusal."""

import os
import subprocess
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


if __name__ == "__main__":
    unittest.main()
