"""Random documents folders for the monkey soak.

Every folder is made from one seed alone, so that a case can be made again byte for byte. It
holds the unit's folders with valid and malformed navigation-database files, stored routes and
simulator plans: CR, LF and CR LF line ends, binary lines, numbers that are not numbers, names
with control bytes and XML specials, long lines, folders where files belong, files that cannot be
read and links that lead nowhere.

[SECTION] Texts and numbers
[SECTION] Navigation database
[SECTION] Stored routes
[SECTION] Simulator plans
[SECTION] The folder
"""

import os
import random

FSX = "Flight Simulator X files"
NAV = FSX + "/KVVosk_NavData"
PLANS = FSX + "/KVVosk_FlightPlans"
TEMP_PLAN = PLANS + "/_temp.pln"

# Idents of real airports, so that routes and direct plans between them find their ends.
KNOWN_AIRPORTS = ["EDDF", "EDDM", "EDDS", "EDDN", "EDDK", "KJFK", "LFPG", "EGLL", "LOWW"]
KIND_LETTERS = "afvnix"
TYPE_NAMES = ["APT", "ISEC", "VOR", "NDB", "ILS", "ANY", "RADNAV", "ACFT", "--", "vortac",
              "VORDME", "dme", "intersection", "apt", "Vor", ""]


# ---- [SECTION] Texts and numbers ---------------------------------------------------------------

def letters(rng, count, alphabet="ABCDEFGHIJKLMNOPQRSTUVWXYZ"):
    return "".join(rng.choice(alphabet) for _ in range(count))


def random_bytes(rng, count):
    """Any bytes but LF, so that they stay on one line."""
    return bytes(rng.choice([b for b in range(256) if b != 10]) for _ in range(count))


def odd_text(rng):
    """A name as files may hold it: plain, with XML specials, control or high bytes, or long."""
    choice = rng.random()
    if choice < 0.45:
        return (letters(rng, rng.randint(1, 12), "ABCDEFGHIJKLMNOPQRSTUVWXYZ ") or "X").encode()
    if choice < 0.6:
        return rng.choice([b"A&B", b"<X>", b'"Q"', b"R'S", b"]]>", b"&amp;", b"<!--", b"&#1;"])
    if choice < 0.75:
        return bytes([65, rng.randint(0, 31), 66, rng.randint(0, 31)])
    if choice < 0.85:
        return bytes(rng.randint(128, 255) for _ in range(rng.randint(1, 6))) + b"NAME"
    if choice < 0.95:
        return random_bytes(rng, rng.randint(1, 40)).replace(b"\t", b" ")
    return b"L" * rng.choice([300, 5000, 70000])


def odd_number(rng, low, high, integer=False):
    """A number field: mostly in range, else out of range, not finite or not a number at all."""
    choice = rng.random()
    if choice < 0.7:
        value = rng.uniform(low, high)
        return (str(int(value)) if integer else "%.6f" % value).encode()
    return rng.choice([b"nan", b"NaN", b"inf", b"-inf", b"1e999", b"-1e999", b"1e-400",
                       b"99999999999999999999", b"-2147483649", b"4294967296", b"", b" ", b"abc",
                       b"+5", b"-0", b"0x1A", b".5", b"5.", b"1e", b"--1", b"12.7ft",
                       b"179.9999999", b"-180", b"90.0001", b"1e308", b"-1e308"])


def line_end(rng):
    return rng.choice([b"\n", b"\n", b"\r\n", b"\r"])


def joined_lines(rng, lines):
    """Lines with one kind of line end for the file (sometimes mixed), the last one maybe without."""
    style = rng.random()
    ends = [b"\n"] if style < 0.5 else [b"\r\n"] if style < 0.75 else [b"\r"] if style < 0.85 \
        else [b"\n", b"\r\n", b"\r"]
    out = bytearray()
    if rng.random() < 0.05:
        out += b"\xef\xbb\xbf"
    for i, line in enumerate(lines):
        out += line
        if i < len(lines) - 1 or rng.random() < 0.8:
            out += rng.choice(ends)
    data = bytes(out)
    if rng.random() < 0.03:
        # UTF-16 little-endian, as some editors save text.
        data = b"\xff\xfe" + b"".join(bytes([b, 0]) for b in data)
    return data


# ---- [SECTION] Navigation database -------------------------------------------------------------

def database_line(rng, ident, kind_letter):
    fields = [ident.encode() if isinstance(ident, str) else ident,
              odd_number(rng, -90, 90), odd_number(rng, -180, 180)]
    if kind_letter == "a":
        fields.append(odd_number(rng, -100, 14000, integer=True))
    else:
        fields.append(odd_number(rng, 1900, 1179500, integer=True))
    fields.append(rng.choice([b"ED", b"K6", b"x", b"", b"LF"]))
    fields.append(odd_text(rng))
    choice = rng.random()
    if choice < 0.08:
        fields = fields[:rng.randint(1, 5)]  # too few fields
    elif choice < 0.14:
        fields[rng.randint(1, 4)] = b""  # an empty field stops the cut
    elif choice < 0.18:
        fields.append(odd_text(rng))  # more fields than read
    return b"\t".join(fields)


def database_file(rng, kind_letter, first_letter, idents):
    lines = []
    for _ in range(rng.randint(0, 30)):
        choice = rng.random()
        if choice < 0.75:
            ident = rng.choice(idents) if idents and rng.random() < 0.6 else \
                first_letter + letters(rng, rng.randint(1, 4))
            lines.append(database_line(rng, ident, kind_letter))
        elif choice < 0.85:
            lines.append(random_bytes(rng, rng.randint(0, 120)))
        elif choice < 0.9:
            lines.append(b"")
        else:
            lines.append(database_line(rng, first_letter.lower() + letters(rng, 3), kind_letter))
    if rng.random() < 0.03:
        # A long file saved with CR alone: one line of some hundred KB.
        record = database_line(rng, rng.choice(idents) if idents else first_letter + "XX",
                               kind_letter)
        return (record + b"\r") * rng.randint(2000, 8000)
    return joined_lines(rng, lines)


# ---- [SECTION] Stored routes -------------------------------------------------------------------

def route_section(rng, ident, kind=None):
    lines = [rng.choice([b"[waypoint]"] * 8 + [b"[WayPoint]", b"[WAYPOINT]", b"  [waypoint]",
                                               b"[waypoint] ", b"\t[waypoint]"])]
    keys = [
        b"id=" + (ident.encode() if isinstance(ident, str) else ident),
        b"type=" + (kind or rng.choice(TYPE_NAMES)).encode(),
        b"lat=" + odd_number(rng, -90, 90),
        b"lon=" + odd_number(rng, -180, 180),
        rng.choice([b"alt=1000", b"name=" + odd_text(rng), b"region=ED", b"airway=UN601"]),
    ]
    rng.shuffle(keys)
    for key in keys:
        if rng.random() < 0.93:
            if rng.random() < 0.1:
                key = key.upper()
            lines.append(key)
    if rng.random() < 0.05:
        lines.append(random_bytes(rng, rng.randint(1, 60)))
    if rng.random() < 0.95:
        lines.append(rng.choice([b"freq=0", b"FREQ=1", b"freq=", b"Freq=112.5"]))
    lines.append(b"")
    return lines


def route_file(rng, departure, destination, idents):
    lines = []
    if rng.random() < 0.1:
        lines.append(odd_text(rng))
    count = rng.choice([0, 1, 2, 3, 5, 8, 12, 20, 40]) if rng.random() < 0.97 else 3000
    for i in range(count):
        if i == 0:
            ident, kind = departure, "APT"
        elif i == count - 1:
            ident, kind = destination, "APT"
        else:
            ident = rng.choice(idents) if rng.random() < 0.3 else letters(rng, rng.randint(2, 5))
            kind = None
        if rng.random() < 0.08:
            ident = odd_text(rng)
        lines.extend(route_section(rng, ident, kind if rng.random() < 0.9 else None))
    return joined_lines(rng, lines)


# ---- [SECTION] Simulator plans -----------------------------------------------------------------

def plan_file(rng, departure, destination):
    """A plan as the simulator's planner saves it, sometimes damaged."""
    def position(latitude, longitude):
        return "N%d* %d' %.2f\",E%d* %d' %.2f\",+000364.00" % (
            abs(latitude), 30, 1.5, abs(longitude), 12, 3.25)

    points = [(departure, "Airport")] + [(letters(rng, 5), rng.choice(["Intersection", "VOR",
                                                                        "NDB", "User"]))
                                         for _ in range(rng.randint(0, 6))] + \
        [(destination, "Airport")]
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "",
             '<SimBase.Document Type="AceXML" version="1,0">',
             "    <Descr>AceXML Document</Descr>", "    <FlightPlan.FlightPlan>",
             "        <Title>%s to %s</Title>" % (departure, destination),
             "        <FPType>IFR</FPType>", "        <RouteType>HighAlt</RouteType>",
             "        <CruisingAlt>%d</CruisingAlt>" % rng.choice([33000, 0, -5, 99999]),
             "        <DepartureID>%s</DepartureID>" % departure,
             "        <DestinationID>%s</DestinationID>" % destination]
    for ident, kind in points:
        lines += ['        <ATCWaypoint id="%s">' % ident,
                  "            <ATCWaypointType>%s</ATCWaypointType>" % kind,
                  "            <WorldPosition>%s</WorldPosition>" % position(
                      rng.uniform(0, 89), rng.uniform(0, 179)),
                  "            <ICAO>", "                <ICAOIdent>%s</ICAOIdent>" % ident,
                  "            </ICAO>", "        </ATCWaypoint>"]
    lines += ["    </FlightPlan.FlightPlan>", "</SimBase.Document>"]
    encoded = [line.encode() for line in lines]
    for _ in range(rng.choice([0, 0, 0, 1, 3])):
        at = rng.randrange(len(encoded))
        encoded[at] = rng.choice([random_bytes(rng, 30), b"", encoded[at][: len(encoded[at]) // 2],
                                  b"<ATCWaypoint id=\"" + odd_text(rng) + b"\">"])
    return joined_lines(rng, encoded)


def previous_plan(departure, destination):
    """A well-formed plan file that an earlier run left."""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<SimBase.Document Type="AceXML" '
            'version="1,0">\n    <FlightPlan.FlightPlan>\n        <Title>%s to %s</Title>\n'
            "    </FlightPlan.FlightPlan>\n</SimBase.Document>\n" % (departure, destination)
            ).encode()


# ---- [SECTION] The folder ----------------------------------------------------------------------

class Documents:
    """What make_documents made: the idents worth typing and the special entries."""

    def __init__(self):
        self.airports = []
        self.routes = []  # (departure, destination) of the stored route files
        self.plans = []  # names of the simulator plans, without ".PLN"
        self.special = []  # descriptions of folders, unreadable files and links
        self.previous_plan = None  # bytes of a _temp.pln that was there before the run

    def special_paths(self):
        return [entry.split(": ", 1)[1] for entry in self.special]


def _write(root, relative, data):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.isdir(path) or os.path.islink(path):
        return
    with open(path, "wb") as f:
        f.write(data)


def make_documents(rng, root):
    """Fills the empty folder root; returns what it holds."""
    docs = Documents()
    layout = rng.random()
    if layout < 0.03:
        return docs  # an empty documents folder
    airports = KNOWN_AIRPORTS[:]
    rng.shuffle(airports)
    airports = airports[: rng.randint(2, len(airports))]
    airports += [letters(rng, 4) for _ in range(rng.randint(0, 3))]
    docs.airports = airports

    if layout < 0.05:
        _write(root, FSX, b"a file where the folder belongs\n")
        docs.special.append("file: " + FSX)
        return docs
    os.makedirs(os.path.join(root, FSX), exist_ok=True)

    if rng.random() < 0.04:
        _write(root, NAV, b"not a folder\n")
        docs.special.append("file: " + NAV)
    elif rng.random() < 0.96:
        version = rng.choice([b"2501", b"", b"AIRAC 2412 \r", random_bytes(rng, 20),
                              b"V" * 2000, b"\xef\xbb\xbf1801"])
        _write(root, NAV + "/_version.dat", joined_lines(rng, [version, b"second line"]))
        letters_used = sorted({a[0] for a in airports})
        for kind_letter in KIND_LETTERS:
            for first in letters_used + [letters(rng, 1)]:
                if rng.random() < (0.9 if kind_letter == "a" else 0.4):
                    idents = [a for a in airports if a[0] == first] if kind_letter == "a" else \
                        [first + letters(rng, rng.randint(1, 4)) for _ in range(3)]
                    _write(root, "%s/%s.%s.dat" % (NAV, kind_letter, first),
                           database_file(rng, kind_letter, first, idents))

    if rng.random() < 0.04:
        _write(root, PLANS, b"not a folder\n")
        docs.special.append("file: " + PLANS)
    elif rng.random() < 0.9:
        os.makedirs(os.path.join(root, PLANS), exist_ok=True)
        for _ in range(rng.randint(0, 6)):
            departure, destination = rng.choice(airports), rng.choice(airports)
            name = departure + destination
            if rng.random() < 0.1:
                name = name.lower()
            _write(root, PLANS + "/" + name + rng.choice([".txt", ".txt", ".TXT"]),
                   route_file(rng, departure, destination, airports))
            docs.routes.append((departure, destination))
        if rng.random() < 0.3:
            docs.previous_plan = previous_plan(airports[0], airports[1])
            _write(root, TEMP_PLAN, docs.previous_plan)

    for _ in range(rng.randint(0, 4)):
        departure, destination = rng.choice(airports), rng.choice(airports)
        name = rng.choice(["IFR %s to %s" % (departure, destination), departure + destination,
                           letters(rng, 3)])
        _write(root, FSX + "/" + name + rng.choice([".PLN", ".pln"]),
               plan_file(rng, departure, destination))
        docs.plans.append(name)

    _add_special_entries(rng, root, docs)
    return docs


def _add_special_entries(rng, root, docs):
    """Folders where files belong, files that cannot be read, links that lead nowhere."""
    candidates = [TEMP_PLAN, NAV + "/_version.dat"]
    candidates += ["%s/a.%s.dat" % (NAV, a[0]) for a in docs.airports]
    candidates += ["%s/%s%s.txt" % (PLANS, d, a) for d, a in docs.routes]
    candidates += ["%s/%s.PLN" % (FSX, p) for p in docs.plans]
    for _ in range(rng.choice([0, 0, 1, 1, 2, 3])):
        relative = rng.choice(candidates)
        path = os.path.join(root, relative)
        parent = os.path.dirname(path)
        if not os.path.isdir(parent):
            continue
        kind = rng.choice(["folder", "folder", "unreadable", "dangling", "loop", "read error"])
        if relative == TEMP_PLAN and kind != "folder":
            # The unit writes this file: it never stands for a link that leads out of the folder.
            kind = "folder"
        if os.path.lexists(path):
            if os.path.isdir(path) and not os.path.islink(path):
                continue
            os.remove(path)
        if relative == TEMP_PLAN:
            docs.previous_plan = None
        if kind == "folder":
            os.makedirs(path)
            if rng.random() < 0.5:
                _write(root, relative + "/inside.txt", b"[waypoint]\nid=EDDF\nfreq=0\n")
        elif kind == "unreadable":
            # Unreadable for anyone but root; root reads it, as Windows' administrator would.
            with open(path, "wb") as f:
                f.write(b"[waypoint]\nid=EDDF\nfreq=0\n")
            os.chmod(path, 0)
        elif kind == "dangling":
            os.symlink("no such file", path)
        elif kind == "loop":
            os.symlink(os.path.basename(path), path)
        else:
            # Opens, but every read fails (the process's own memory at address 0).
            os.symlink("/proc/self/mem", path)
        docs.special.append("%s: %s" % (kind, relative))


def restore_permissions(root):
    """Makes every file readable again, so that the folder can be copied and removed."""
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            if not os.path.islink(path):
                try:
                    os.chmod(path, 0o644)
                except OSError:
                    pass


def documents_for(seed, root):
    return make_documents(random.Random("documents %s" % seed), root)
