"""Random bench scripts for the monkey soak.

A script presses keys at random (every key of the face and the screen, by the names of the key
table), with enough purpose mixed in to get somewhere: the idents of the documents folder typed
and entered, plans loaded, flown and sequenced by the GPS counter. Between the keys it runs
frames, waits and flights, sets simulator variables to values no aircraft has (NaN, infinities,
huge and negative numbers, text in numeric variables), rewrites files of the documents folder and
unloads and reloads the gauge. After each plan action it prints the plan file, for the check of
its XML. Every script is made from one seed alone.

[SECTION] What the sources name: keys and variables
[SECTION] Values
[SECTION] The script
"""

import os
import random
import re

from soak_documents import NAV, PLANS, TEMP_PLAN, database_file, route_file

# The line printed before each look at the plan file (a variable the host does not answer).
PLAN_MARKER = "SOAK PLAN FILE"

REPOSITORY = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


# ---- [SECTION] What the sources name: keys and variables ---------------------------------------

def face_keys():
    """The names of every clickable area of the face, the screen included, in table order."""
    with open(os.path.join(REPOSITORY, "src/display/key_table.h"), encoding="utf-8") as f:
        text = f.read()
    # The table of the clickable areas only, not the keys the face shows without one.
    table = re.search(r"keyDefinitions\{\{(.*?)\}\};", text, re.S)
    names = re.findall(r'^\s*\{"([A-Z0-9]+)",', table.group(1) if table else "", re.M)
    if not names:
        raise RuntimeError("no keys found in src/display/key_table.h")
    return names


def simulator_variables():
    """Every variable the module and the bench name ("A:PLANE ALTITUDE, feet" and the like)."""
    found = set()
    pattern = re.compile(r'"([ABCEKLPZ]:[A-Z0-9 _:]+, *[A-Za-z0-9 /]+)"')
    for top in ("src", "host"):
        for folder, _, files in os.walk(os.path.join(REPOSITORY, top)):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(folder, name), encoding="utf-8",
                              errors="replace") as f:
                        found.update(pattern.findall(f.read()))
    return sorted(found)


KEYS = face_keys()
VARIABLES = simulator_variables()
LINE_KEYS = [k for k in KEYS if re.fullmatch(r"[LR][1-6]", k)]
PAGE_KEYS = [k for k in KEYS if len(k) > 2 and k not in ("SCREEN", "DOT", "SLASH")]
TYPED = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789./"


# ---- [SECTION] Values --------------------------------------------------------------------------

def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def odd_value(rng, name):
    """A value for a variable: usually plausible, often absurd, sometimes text."""
    if name.endswith("String"):
        return quoted(rng.choice(["KVVosk_kv_A320_CFM56", "KVVosk_kv_B737_CFM56-7B", "", "_",
                                  "kv", "KV__", "x_kv_y", "Boeing 747", "KVVosk_kv_" + "A" * 300,
                                  "\x01\x7f\xe9", "kv_A320"]))
    choice = rng.random()
    if choice < 0.5:
        return "%.6g" % rng.uniform(-1000, 40000)
    if choice < 0.85:
        return rng.choice(["nan", "-nan", "inf", "-inf", "1e308", "-1e308", "1e-320",
                           "4294967296", "-2147483649", "2147483647", "-1", "0", "-0",
                           "9.99e99", "123456789012", "0.5", "359.9999", "-90.5", "181"])
    return quoted(rng.choice(["", "abc", "12", "nan", "N50 1.2", "\x01", "1e999"]))


# ---- [SECTION] The script ----------------------------------------------------------------------

class Script:
    """Lines of a bench script with the counts the soak reports."""

    def __init__(self, file_commands=True):
        self.lines = []
        self.keys = 0
        self.loaded = False
        # With no documents folder the bench refuses the file commands (a script error), so a
        # script for such a run leaves them out and goes on with the keys.
        self.file_commands = file_commands

    def add(self, line):
        self.lines.append(line)
        command = line.split(" ", 1)[0]
        if command in ("load", "frame", "press", "type", "wait", "fly"):
            self.loaded = True
        elif command == "unload":
            self.loaded = False

    def press(self, *keys):
        self.add("press " + " ".join(keys))
        self.keys += len(keys)

    def type(self, text):
        self.add("type " + text)
        self.keys += len(text)

    def look_at_plan(self):
        self.add("show " + PLAN_MARKER)
        if self.file_commands:
            self.add("cat " + TEMP_PLAN)

    def text(self):
        return "\n".join(self.lines) + "\n"


def enter_idents(rng, script, docs):
    """F-PLAN with two idents entered: a stored route's, two airports' or anything."""
    if docs.routes and rng.random() < 0.6:
        departure, destination = rng.choice(docs.routes)
    elif docs.airports:
        departure, destination = rng.choice(docs.airports), rng.choice(docs.airports)
    else:
        departure, destination = "EDDF", "EDDM"
    if rng.random() < 0.1:
        departure = "".join(rng.choice(TYPED) for _ in range(rng.randint(1, 6)))
    # FPLAN then ONOFF ends on INIT whether the unit was on or off; then FPLAN shows F-PLAN.
    script.press(*(["FPLAN", "ONOFF", "FPLAN"] if rng.random() < 0.8 else ["FPLAN"]))
    script.type(departure)
    script.press("L1")
    script.add("frame")
    script.type(destination)
    script.press("L2")
    script.add("frame")


def plan_action(rng, script, docs):
    """LOAD STBY, LOAD ACTIVE or DIR ROUTE, the next frames, and a look at the plan file."""
    enter_idents(rng, script, docs)
    script.press(rng.choice(["L3", "L4", "L4", "L5", "L5", "R3"]))
    script.add("frame %d" % rng.randint(1, 3))
    script.add("events")
    script.look_at_plan()


def rewrite_file(rng, script, docs):
    """A file of the documents folder replaced while the unit runs (text lines only). Paths
    that the folder holds as something else than a file are left alone."""
    airports = docs.airports or ["EDDF", "EDDM"]
    if rng.random() < 0.5:
        departure, destination = rng.choice(airports), rng.choice(airports)
        path = "%s/%s%s.txt" % (PLANS, departure, destination)
        data = route_file(rng, departure, destination, airports)
    else:
        first = rng.choice(airports)[0]
        path = "%s/%s.%s.dat" % (NAV, rng.choice("afvni"), first)
        data = database_file(rng, "a", first, [a for a in airports if a[0] == first])
    if any(path == entry or path.startswith(entry + "/") for entry in docs.special_paths()):
        return
    if not script.file_commands:
        return
    # The script carries lines of text: no LF inside, and no line that reads "end".
    lines = [line for line in data.replace(b"\r", b"").split(b"\n")
             if line.strip() != b"end"][:200]
    script.add("file " + path)
    for line in lines:
        script.lines.append(line.decode("latin-1"))
    script.lines.append("end")


def random_action(rng, script, docs):
    roll = rng.random()
    if roll < 0.30:
        script.press(*[rng.choice(KEYS) for _ in range(rng.randint(1, 8))])
    elif roll < 0.40:
        # Now and then the unit is switched on first, so that the page key acts.
        script.press(*(["FPLAN", "ONOFF"] if rng.random() < 0.3 else []) +
                     [rng.choice(PAGE_KEYS)])
    elif roll < 0.52:
        script.press(rng.choice(LINE_KEYS))
    elif roll < 0.60:
        script.type("".join(rng.choice(TYPED) for _ in range(rng.randint(1, 10))))
    elif roll < 0.63:
        script.press("CLR", rng.choice(LINE_KEYS))
        script.add("frame")
        script.press("CLR", rng.choice(LINE_KEYS))
    elif roll < 0.68:
        plan_action(rng, script, docs)
    elif roll < 0.78:
        script.add("frame %d" % rng.randint(1, 20))
    elif roll < 0.82:
        script.add("wait %d" % (rng.randint(0, 3000) if rng.random() < 0.9 else
                                rng.randint(3000, 60000)))
    elif roll < 0.85:
        script.add("fly %d" % (rng.randint(1, 240) if rng.random() < 0.9 else
                               rng.randint(240, 3600)))
    elif roll < 0.88:
        script.add("gps %d" % rng.choice([0, 1, 2, 3, 5, 10, 100, 4294967295,
                                          rng.randint(0, 60)]))
    elif roll < 0.94:
        name = rng.choice(VARIABLES)
        script.add("set %s = %s" % (name, odd_value(rng, name)))
    elif roll < 0.95:
        script.add("unset " + rng.choice(VARIABLES))
    elif roll < 0.96:
        rewrite_file(rng, script, docs)
    elif roll < 0.98:
        script.add(rng.choice(["screen", "events", "show gps", "show " + rng.choice(VARIABLES)]))
    elif roll < 0.99:
        script.look_at_plan()
    elif script.loaded:
        script.add("unload")
        if rng.random() < 0.5:
            script.add("load")
    else:
        script.add("load")


def make_script(rng, docs, actions, file_commands=True):
    script = Script(file_commands)
    # Start-up sees the variables set before the load (the aircraft title among them).
    for _ in range(rng.choice([0, 0, 1, 3])):
        name = rng.choice(VARIABLES)
        script.add("set %s = %s" % (name, odd_value(rng, name)))
    if rng.random() < 0.9:
        script.press("ONOFF")
    for _ in range(actions):
        random_action(rng, script, docs)
    script.look_at_plan()
    return script


def script_for(seed, docs, file_commands=True):
    rng = random.Random("script %s" % seed)
    return make_script(rng, docs, rng.randint(100, 1200), file_commands)
