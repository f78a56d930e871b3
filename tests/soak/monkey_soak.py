#!/usr/bin/env python3
"""The monkey soak: random scripts over random documents folders on the sanitizer build.

Each case is one seed: the soak's seed and the case number. From it come a documents folder
(soak_documents.py) and a script (soak_scripts.py), run by `mcdu-bench --script` with a time
limit. A case fails on a sanitizer report, a signal, a hang (the time limit), an exit or message
of the bench that is not a script error, or a plan file written by the unit that an XML parser
rejects. A failing case is saved as its script, its documents folder as it was before the run,
the bench's output and a note of how to run it again.

Usage: monkey_soak.py --bench PATH [--seconds N] [--cases N] [--seed N] [--jobs N]
                      [--findings DIR] [--case N] [--keep-per-kind N]

[SECTION] Running one case
[SECTION] Checks
[SECTION] Findings
[SECTION] The soak
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from soak_documents import TEMP_PLAN, documents_for, restore_permissions  # noqa: E402
from soak_scripts import PLAN_MARKER, script_for  # noqa: E402

# Exit codes the sanitizers are given, apart from the bench's own 0, 1 and 2.
ASAN_EXIT = 86
UBSAN_EXIT = 87
SANITIZER_REPORT = re.compile(
    rb"ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer)|runtime error:|"
    rb"SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer")


# ---- [SECTION] Running one case ----------------------------------------------------------------

class Case:
    def __init__(self, seed, number):
        self.seed = seed
        self.number = number
        self.name = "%d-%d" % (seed, number)
        self.keys = 0
        self.lines = 0
        self.seconds = 0.0
        self.exit_code = None
        self.stdout = b""
        self.stderr = b""
        self.plan_files = 0
        self.problem = None  # (kind, detail) when the case fails
        self.script_error = None
        self.documents_none = False
        self.special = []


def sanitizer_environment():
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = "detect_leaks=1:halt_on_error=1:exitcode=%d:%s" % (
        ASAN_EXIT, env.get("ASAN_OPTIONS", ""))
    env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1:exitcode=%d:%s" % (
        UBSAN_EXIT, env.get("UBSAN_OPTIONS", ""))
    return env


def make_case(seed, number, root):
    """The case's documents folder under root and its script text."""
    case = Case(seed, number)
    documents = os.path.join(root, "documents")
    os.makedirs(documents)
    docs = documents_for(case.name, documents)
    # A few cases run with no documents folder at all.
    case.documents_none = (number % 50) == 49
    script = script_for(case.name, docs, file_commands=not case.documents_none)
    case.keys = script.keys
    case.lines = len(script.lines)
    case.special = docs.special
    return case, documents, docs, script.text()


def run_case(bench, seed, number, timeout, work_root):
    root = tempfile.mkdtemp(prefix="case-", dir=work_root)
    try:
        case, documents, docs, text = make_case(seed, number, root)
        script_path = os.path.join(root, "script.bench")
        with open(script_path, "w", encoding="latin-1", newline="\n") as f:
            f.write(text)
        arguments = [bench, "--script", script_path, "--documents",
                     "none" if case.documents_none else documents]
        started = time.monotonic()
        # The output goes to files, not pipes: a case can print some MB (screens, plan files).
        stdout_path = os.path.join(root, "stdout.txt")
        stderr_path = os.path.join(root, "stderr.txt")
        with open(stdout_path, "wb") as stdout, open(stderr_path, "wb") as stderr:
            process = subprocess.Popen(arguments, stdout=stdout, stderr=stderr, cwd=root,
                                       env=sanitizer_environment())
            try:
                case.exit_code = process.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
                case.exit_code = None
        with open(stdout_path, "rb") as f:
            case.stdout = f.read()
        with open(stderr_path, "rb") as f:
            case.stderr = f.read()
        case.seconds = time.monotonic() - started
        check_case(case, docs, script_path)
        if not case.problem:
            case.stdout = case.stderr = b""  # kept only for a finding
        return case
    finally:
        restore_permissions(root)
        shutil.rmtree(root, ignore_errors=True)


# ---- [SECTION] Checks --------------------------------------------------------------------------

def plan_texts(stdout):
    """The plan file's bytes as each look at it printed them (those that found a file)."""
    marker = (PLAN_MARKER + " = (not answered)\n").encode()
    end = ("-- end of " + TEMP_PLAN).encode()
    texts = []
    for block in stdout.split(marker)[1:]:
        if block.startswith(("-- no file " + TEMP_PLAN).encode()):
            continue
        stop = block.find(end)
        if stop < 0:
            continue
        text = block[:stop]
        # cat adds a line end of its own before the end line when the file has none.
        if block[stop:].startswith(end + b" (no final LF)") and text.endswith(b"\n"):
            text = text[:-1]
        texts.append(text)
    return texts


def xml_problem(text):
    """None for well-formed XML; else a summary that groups one fault, and the parser's
    message with the line it points at."""
    try:
        ElementTree.fromstring(text)
    except ElementTree.ParseError as error:
        line_number, column = error.position
        # XML counts a CR, an LF and a CR LF pair each as one line end.
        lines = re.split(rb"\r\n|\r|\n", text)
        line = lines[line_number - 1] if 0 < line_number <= len(lines) else b""
        detail = "%s: %r" % (error, line[:160])
        controls = sorted({b for b in line if b < 0x20 and b not in (9, 10, 13)})
        if controls:
            return "control bytes in a value", detail
        return str(error).split(":")[0], detail
    return None


def check_case(case, docs, script_path):
    if case.exit_code is None:
        case.problem = ("hang", "no end within the time limit", "")
        return
    # The bench names a script line as "SCRIPT:LINE: ": a warning goes on, an error ends the
    # script with exit 2. Anything else it says is a finding.
    label = re.escape(script_path.encode()) + rb":\d+: "
    warnings = re.compile(rb"^" + label + rb"warning: ")
    said = [line for line in case.stderr.splitlines() if line.strip() and not warnings.match(line)]
    report = SANITIZER_REPORT.search(case.stderr)
    if report or case.exit_code in (ASAN_EXIT, UBSAN_EXIT):
        # The summary line names the fault and where it lies; addresses and process ids vary.
        chosen = next((line for line in said if line.startswith(b"SUMMARY:")), None) or \
            next((line for line in said if SANITIZER_REPORT.search(line)), b"sanitizer exit")
        summary = re.sub(r"0x[0-9a-f]+|==\d+==", "", chosen.decode("latin-1")).strip()
        case.problem = ("sanitizer", summary, b"\n".join(said).decode("latin-1")[:4000])
        return
    if case.exit_code < 0:
        case.problem = ("signal", "signal %d" % -case.exit_code,
                        b"\n".join(said).decode("latin-1")[-2000:])
        return
    script_error = re.compile(rb"^" + label)
    if case.exit_code == 2 and len(said) == 1 and script_error.match(said[0]) and \
            b"cannot load the gauge" not in said[0]:
        case.script_error = said[0].decode("latin-1")
    elif case.exit_code != 0 or said:
        message = b"\n".join(said).decode("latin-1")
        summary = re.sub(r"^\S*:\d+: ", "", message.split("\n")[0] if message else "")
        case.problem = ("bench error", "exit %d: %s" % (case.exit_code, summary[:120]),
                        message[:2000])
        return
    # Every look at the plan file is checked. When a case shows both, a fault other than control
    # bytes in a value is the one reported, so that the commonest fault hides no other.
    problems = []
    for text in plan_texts(case.stdout):
        if docs.previous_plan is not None and text == docs.previous_plan:
            continue  # the file the folder held before the run
        case.plan_files += 1
        problem = xml_problem(text)
        if problem:
            problems.append(problem)
    if problems:
        problems.sort(key=lambda problem: problem[0].startswith("control bytes"))
        summary, detail = problems[0]
        case.problem = ("malformed plan file", summary, detail)


def problem_kind(problem):
    """A short key that groups the findings of one fault: the kind and its summary."""
    return problem[0] + ": " + problem[1]


# ---- [SECTION] Findings ------------------------------------------------------------------------

def save_finding(case, findings, repository):
    """The script, the documents folder as before the run (made again from the seed), the
    bench's output and a note of how to run it again."""
    folder = os.path.join(findings, case.name)
    if os.path.exists(folder):
        restore_permissions(folder)
        shutil.rmtree(folder)
    os.makedirs(folder)
    _, documents, _, text = make_case(case.seed, case.number, folder)
    restore_permissions(documents)  # kept readable: "unreadable" entries are listed below
    with open(os.path.join(folder, "script.bench"), "w", encoding="latin-1", newline="\n") as f:
        f.write(text)
    with open(os.path.join(folder, "stdout.txt"), "wb") as f:
        f.write(case.stdout)
    with open(os.path.join(folder, "stderr.txt"), "wb") as f:
        f.write(case.stderr)
    bench = os.path.join(repository, "build-sanitize", "bin", "mcdu-bench")
    with open(os.path.join(folder, "README.txt"), "w") as f:
        f.write("Soak case %s: %s: %s\n%s\n\n" % (case.name, case.problem[0], case.problem[1],
                                                 case.problem[2]))
        f.write("Run it again (the unit writes into the documents folder: run it on a copy):\n")
        f.write("  cp -a documents /tmp/soak-documents && %s --script script.bench "
                "--documents %s\n" % (bench, "none" if case.documents_none
                                      else "/tmp/soak-documents"))
        f.write("or make the case afresh from its seed:\n  tools/soak --seed %d --case %d\n"
                % (case.seed, case.number))
        if case.special:
            f.write("\nSpecial entries of the documents folder (unreadable ones are saved "
                    "readable):\n")
            for entry in case.special:
                f.write("  %s\n" % entry)
    return folder


# ---- [SECTION] The soak ------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bench", required=True, help="mcdu-bench of the sanitizer build")
    parser.add_argument("--seconds", type=float, default=300.0,
                        help="stop starting cases after this long (default 300)")
    parser.add_argument("--cases", type=int, default=0, help="stop after this many cases")
    parser.add_argument("--seed", type=int, default=None, help="default: from the clock")
    parser.add_argument("--case", type=int, default=None, help="run this one case only")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--timeout", type=float, default=120.0,
                        help="seconds a case may take before it counts as a hang")
    parser.add_argument("--findings", default="soak-findings")
    parser.add_argument("--keep-per-kind", type=int, default=3,
                        help="failing cases saved for each kind of finding")
    options = parser.parse_args()

    repository = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    seed = options.seed if options.seed is not None else int(time.time()) % 1000000
    bench = os.path.abspath(options.bench)
    if not os.access(bench, os.X_OK):
        print("monkey soak: no bench at %s" % bench, file=sys.stderr)
        return 2
    findings = os.path.abspath(options.findings)
    print("monkey soak: seed %d, %s, %d jobs, bench %s" % (
        seed, "case %d" % options.case if options.case is not None else
        "%.0f s" % options.seconds, options.jobs, bench), flush=True)

    work_root = tempfile.mkdtemp(prefix="mcdu-soak-")
    started = time.monotonic()
    totals = {"cases": 0, "keys": 0, "lines": 0, "plans": 0, "script errors": 0, "seconds": 0.0,
              "slowest": 0.0}
    kinds = {}
    saved = []
    numbers = iter([options.case] if options.case is not None else range(10 ** 9))

    def more():
        if options.case is not None:
            return True
        if options.cases and totals["cases"] + len(running) >= options.cases:
            return False
        return time.monotonic() - started < options.seconds

    running = {}
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
            while True:
                while len(running) < options.jobs and more():
                    number = next(numbers, None)
                    if number is None:
                        break
                    running[pool.submit(run_case, bench, seed, number, options.timeout,
                                        work_root)] = number
                if not running:
                    break
                done, _ = concurrent.futures.wait(
                    running, return_when=concurrent.futures.FIRST_COMPLETED)
                for future in done:
                    del running[future]
                    case = future.result()
                    totals["cases"] += 1
                    totals["keys"] += case.keys
                    totals["lines"] += case.lines
                    totals["plans"] += case.plan_files
                    totals["seconds"] += case.seconds
                    totals["slowest"] = max(totals["slowest"], case.seconds)
                    if case.script_error:
                        totals["script errors"] += 1
                        print("script error in case %s (not a finding): %s" % (
                            case.name, case.script_error), flush=True)
                    if case.problem:
                        kind = problem_kind(case.problem)
                        kinds[kind] = kinds.get(kind, 0) + 1
                        if kinds[kind] <= options.keep_per_kind:
                            folder = save_finding(case, findings, repository)
                            saved.append(folder)
                            print("FINDING in case %s: %s\n  saved in %s" % (
                                case.name, kind, folder), flush=True)
                if options.case is not None:
                    break
    finally:
        shutil.rmtree(work_root, ignore_errors=True)

    elapsed = time.monotonic() - started
    print("monkey soak: seed %d: %d scripts, %d keys pressed, %d script lines, %d plan files "
          "checked, %d script errors, in %.0f s (slowest script %.1f s)" % (
              seed, totals["cases"], totals["keys"], totals["lines"], totals["plans"],
              totals["script errors"], elapsed, totals["slowest"]))
    if kinds:
        print("findings by kind (cases):")
        for kind, count in sorted(kinds.items(), key=lambda item: -item[1]):
            print("  %5d  %s" % (count, kind))
        return 1
    print("no findings")
    return 0


if __name__ == "__main__":
    sys.exit(main())
