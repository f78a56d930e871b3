#!/usr/bin/env python3
"""Writes the large seeds of the file readers' fuzzers: inputs of 65 to 350 KB, each beyond one
block of the readers (64 KiB), with lines at and beyond the bounds a reader keeps (1,024 bytes of
a value, the first bytes of a database line, 20,000 waypoints) and lines longer than a block.

Usage: make_seeds.py FOLDER
writes FOLDER/<target>/<seed> for fuzz_route_file, fuzz_fs_plan_file and fuzz_nav_lines. The
seeds are made afresh at every fuzzing run and always alike; they are not kept in the repository.
"""
import os
import sys

BLOCK = 64 * 1024
VALUE_LIMIT = 1024
PLAN_WAYPOINTS_LIMIT = 20000
# The bytes of a database line the search looks at: six fields of up to a value's length.
NAV_HEAD = 6 * (VALUE_LIMIT + 1)


class Numbers:
    """A fixed sequence of pseudo-random numbers (xorshift32), so that every run gets the same
    seeds."""

    def __init__(self, state=2463534242):
        self.state = state

    def below(self, limit):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x % limit

    def letters(self, count):
        return "".join(chr(ord("A") + self.below(26)) for _ in range(count))

    def degrees(self, limit):
        return (self.below(2 * limit * 10000) - limit * 10000) / 10000.0


# Stored route files: "[waypoint]" sections closed by their "freq=" line.


def route_section(ident, kind, lat, lon, name=None, eol="\n"):
    lines = ["[waypoint]", "id=" + ident, "type=" + kind]
    if name is not None:
        lines.append("name=" + name)
    lines += ["lat=%.6f" % lat, "lon=%.6f" % lon, "alt=0", "freq=0"]
    return eol.join(lines) + eol


def route_seeds(numbers):
    kinds = ["VOR", "VORTAC", "NDB", "ISEC", "ILS", "APT", "intersection"]
    first = route_section("EDDF", "APT", 50.033306, 8.570456, "FRANKFURT MAIN")
    last = route_section("KJFK", "APT", 40.639751, -73.778925)
    middle = "".join(
        route_section(numbers.letters(3 + numbers.below(3)), kinds[numbers.below(len(kinds))],
                      numbers.degrees(80), numbers.degrees(179))
        for _ in range(1200))
    yield "many_sections.txt", first + middle + last

    # CR LF line ends, a byte-order mark, blank lines, blanks before the keys, keys in any case.
    parts = ["\ufeff".encode("utf-8").decode("latin-1")]
    for i in range(1500):
        section = route_section("W%04d" % i, kinds[numbers.below(len(kinds))],
                                numbers.degrees(80), numbers.degrees(179), eol="\r\n")
        if i % 3 == 0:
            section = section.replace("id=", "  ID=").replace("lat=", "\tLat=")
        parts.append(section + ("\r\n" * numbers.below(3)))
    yield "sections_crlf_blank_lines.txt", "".join(parts)

    # Values of the longest length, and lines longer than a block that no key takes.
    long_name = "N" * (BLOCK + 4000)
    parts = [first]
    for i in range(40):
        parts.append(
            route_section(("I%d" % i).ljust(VALUE_LIMIT, "X"), "VOR", numbers.degrees(80),
                          numbers.degrees(179), long_name if i % 10 == 0 else "NAME"))
    parts.append(last)
    yield "long_lines.txt", "".join(parts)

    # One value a byte beyond the bound: the route is not loaded.
    yield "value_beyond_bound.txt", (first + middle +
                                     route_section("K" * (VALUE_LIMIT + 1), "APT", 1.0, 2.0))

    # Sections of only their two lines, as many as a route may hold.
    yield "most_waypoints.txt", "[waypoint]\nfreq=\n" * PLAN_WAYPOINTS_LIMIT


# Simulator plan files: the plan element of an AceXML document, one waypoint block per point.


def plan_header(title="EDDF to KJFK", eol="\n"):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<SimBase.Document Type="AceXML" version="1,0">',
        "    <Descr>AceXML Document</Descr>",
        "    <FlightPlan.FlightPlan>",
        "        <Title>%s</Title>" % title,
        "        <FPType>IFR</FPType>",
        "        <RouteType>HighAlt</RouteType>",
        "        <CruisingAlt>35000</CruisingAlt>",
        "        <DepartureID>EDDF</DepartureID>",
        "        <DestinationID>KJFK</DestinationID>",
        "        <Descr>EDDF, KJFK</Descr>",
        "        <DeparturePosition>25C</DeparturePosition>",
        "        <DepartureName>Frankfurt Main</DepartureName>",
        "        <DestinationName>Kennedy Intl</DestinationName>",
    ]
    return eol.join(lines) + eol


def plan_footer(eol="\n"):
    return eol.join(["    </FlightPlan.FlightPlan>", "</SimBase.Document>"]) + eol


def world_position(numbers):
    lat = numbers.below(80)
    lon = numbers.below(180)
    return 'N%d* %d\' %d.00",%s%d* %d\' %d.00",+%06d.00' % (
        lat, numbers.below(60), numbers.below(60), "EW"[numbers.below(2)], lon,
        numbers.below(60), numbers.below(60), numbers.below(40000))


def plan_waypoint(ident, kind, position, eol="\n", airway=None):
    lines = [
        '        <ATCWaypoint id="%s">' % ident,
        "            <ATCWaypointType>%s</ATCWaypointType>" % kind,
        "            <WorldPosition>%s</WorldPosition>" % position,
    ]
    if airway is not None:
        lines.append("            <ATCAirway>%s</ATCAirway>" % airway)
    lines += [
        "            <ICAO>",
        "                <ICAORegion>ED</ICAORegion>",
        "                <ICAOIdent>%s</ICAOIdent>" % ident,
        "            </ICAO>",
        "        </ATCWaypoint>",
    ]
    return eol.join(lines) + eol


def plan_seeds(numbers):
    kinds = ["Airport", "Intersection", "VOR", "NDB", "User", "ILS"]
    departure = plan_waypoint("EDDF", "Airport", 'N50* 1\' 59.99",E8* 34\' 14.00",+000364.00')
    destination = plan_waypoint("KJFK", "Airport", 'N40* 38\' 23.10",W73* 46\' 44.13",+000013.00')
    middle = "".join(
        plan_waypoint(numbers.letters(3 + numbers.below(3)), kinds[numbers.below(len(kinds))],
                      world_position(numbers), airway="UN%d" % numbers.below(900))
        for _ in range(700))
    yield "many_waypoints.pln", plan_header() + departure + middle + destination + plan_footer()

    # CR LF, a byte-order mark, entities in the values, then blank lines past a block.
    crlf = "".join(
        plan_waypoint("W%03d" % i, kinds[numbers.below(len(kinds))], world_position(numbers),
                      eol="\r\n") for i in range(300))
    yield "crlf_then_blank_lines.pln", ("\ufeff".encode("utf-8").decode("latin-1") +
                                        plan_header("EDDF &amp; KJFK &lt;IFR&gt;", "\r\n") +
                                        departure.replace("\n", "\r\n") + crlf +
                                        destination.replace("\n", "\r\n") + plan_footer("\r\n") +
                                        "\r\n" * (BLOCK + 1000))

    # Values of the longest length, and a line longer than a block that no tag takes.
    longest = "D" * VALUE_LIMIT
    long_line = "        <AppVersionBuild>" + "9" * (BLOCK + 3000) + "</AppVersionBuild>\n"
    yield "long_lines.pln", (plan_header(longest) + long_line + departure +
                             plan_waypoint(longest, "VOR", world_position(numbers)) + middle[:4000] +
                             destination + plan_footer())

    # A title a byte beyond the bound, in a line longer than a block: the plan is not loaded.
    yield "title_beyond_bound.pln", (plan_header("T" * (BLOCK + 500)) + departure + middle +
                                     destination + plan_footer())


# Database lines for fuzz_nav_lines: the waypoint's line (kind, ident, region, position, block
# size, head length), then one match per line, its first byte the kind of its file.


def nav_record(numbers, ident, region, eol="\n"):
    return "%s\t%.6f\t%.6f\t%d\tx\t%s%s" % (ident, numbers.degrees(80), numbers.degrees(179),
                                             1080000 + 500 * numbers.below(200), region, eol)


def nav_seeds(numbers):
    regions = ["K1", "K4", "K6", "ED", "EG", "LF"]
    lines = ["2\tKEN\tK6\t40.1\t-73.2\t64\t16\n"]
    for i in range(3600):
        if i % 18 == 0:
            ident = "KEN"
        elif i % 5 == 0:
            ident = "KE" + numbers.letters(1)
        else:
            ident = "K" + numbers.letters(2)
        lines.append("2" + nav_record(numbers, ident, regions[numbers.below(6)],
                                      "\r\n" if i % 7 == 0 else "\n"))
    yield "many_lines.txt", "".join(lines)

    # Matching lines at and beyond the bytes the search looks at, and a line longer than a block.
    field = "1" * VALUE_LIMIT
    at_head = "KJFK\t" + "\t".join([field] * 5) + "\r\n"
    beyond_head = "KJFK\t1.5\t2.5\t3\tx\t" + "R" * (NAV_HEAD + 100) + "\n"
    other = "KJFKX\t" + "9" * (BLOCK + 2000) + "\n"
    body = "".join("0" + nav_record(numbers, "KJFK" if i % 9 == 0 else "K" + numbers.letters(3),
                                    regions[numbers.below(6)]) for i in range(300))
    yield "long_lines.txt", ("0\tKJFK\tK4\t40.6\t-73.7\t64\t64\n" + "0" + at_head + "0" +
                             beyond_head + "0" + other + body + "0" + at_head)

    # A file saved with CR alone at the line ends: the whole of it is one line.
    one_line = "".join(nav_record(numbers, "EDDF" if i == 0 else "E" + numbers.letters(3), "ED",
                                  "\r") for i in range(2000))
    yield "cr_line_ends.txt", "0\tEDDF\t\t50\t8.5\t7\t5\n0" + one_line


TARGETS = {
    "fuzz_route_file": route_seeds,
    "fuzz_fs_plan_file": plan_seeds,
    "fuzz_nav_lines": nav_seeds,
}


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    for target, seeds in TARGETS.items():
        folder = os.path.join(sys.argv[1], target)
        os.makedirs(folder, exist_ok=True)
        for name, text in seeds(Numbers()):
            data = text.encode("latin-1")
            if len(data) <= BLOCK:
                raise SystemExit("make_seeds.py: %s/%s is not beyond a block" % (target, name))
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
